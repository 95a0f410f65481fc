// The annual budget-year report with the demo data: the window after processing the period with
// the most projects, the preview of the printed summary with its outline, and the summary's first
// PDF page rendered by pdftoppm.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "reports/AnnualReportWindow.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/report/ReportOutput.h"
#include "kit/report/ReportPreview.h"
#include "kit/ui/DbEditors.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Processes the period with the most project rows (the first one when none has any).
void processAPeriodWithProjects(AnnualReportWindow* w)
{
    // best starts at 0 and most at -1, so the first period wins when every period has no rows or
    // an inactive list.
    int best = 0;
    int most = -1;
    for (int i = 0; i < w->txtChkYear->itemCount(); ++i) {
        w->txtChkYear->chooseIndex(i);
        w->processButton->click();
        // An inactive list counts as zero rows. Counts 0, 7, 7 pick index 1, because ties keep the
        // earlier period.
        const int rows = w->ListQr->active() ? w->ListQr->rowCount() : 0;
        if (rows > most) {
            most = rows;
            best = i;
        }
    }
    // The winning period is chosen and processed again, because the loop left the last period
    // loaded.
    w->txtChkYear->chooseIndex(best);
    w->processButton->click();
}

// Opens the window, processes, presses "พิมพ์รายงาน" and hands the preview to `act`.
void withPreview(const std::function<void(kit::report::ReportPreview*)>& act)
{
    // One runner serves both dialogs. The report window is processed and its print button pressed,
    // and any ReportPreview shown modally while this runner is set is passed to act.
    kit::setModalRunner([&](QDialog* dialog) {
        dialog->show();
        shots::settle();
        if (auto* window = qobject_cast<AnnualReportWindow*>(dialog)) {
            processAPeriodWithProjects(window);
            window->printButton->click();
        } else if (auto* preview = qobject_cast<kit::report::ReportPreview*>(dialog)) {
            act(preview);
        }
    });
    // The guard clears the runner when withPreview returns or throws.
    struct Reset {
        ~Reset() { kit::setModalRunner({}); }
    } reset;
    kit::showModal<AnnualReportWindow>(shots::mainWindow());
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("annual_report.png"),
     [](const QString& outDir) {
         // processAPeriodWithProjects has the shape of the preparation callback, so it is passed
         // directly.
         shots::showModalAndGrab<AnnualReportWindow>(shots::mainWindow(), outDir, QStringLiteral("annual_report.png"),
                                                    processAPeriodWithProjects);
     }},
    // The other two tabs: the project details and the budget summary.
    {QStringLiteral("annual_report_details.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<AnnualReportWindow>(shots::mainWindow(), outDir,
                                                    QStringLiteral("annual_report_details.png"), [](AnnualReportWindow* w) {
                                                        processAPeriodWithProjects(w);
                                                        // Processing happens before the tab switch, so the
                                                        // page shown holds the chosen period's rows.
                                                        w->tabs->setCurrentWidget(w->projectsPage);
                                                    });
     }},
    {QStringLiteral("annual_report_summary.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<AnnualReportWindow>(shots::mainWindow(), outDir,
                                                    QStringLiteral("annual_report_summary.png"), [](AnnualReportWindow* w) {
                                                        processAPeriodWithProjects(w);
                                                        w->tabs->setCurrentWidget(w->summaryPage);
                                                    });
     }},
    {QStringLiteral("annual_report_preview.png"),
     [](const QString& outDir) {
         withPreview([&](kit::report::ReportPreview* preview) {
             // The preview is sized, its outline fully expanded and its zoom set to 0.75 before
             // the settle, so the grab shows the final layout.
             preview->resize(shots::maximisedSize());
             preview->outlineTree()->expandAll();
             preview->setZoom(0.75);
             shots::settle();
             shots::grab(preview, outDir, QStringLiteral("annual_report_preview.png"));
         });
     }},
    {QStringLiteral("annual_report_pdf.png"),
     [](const QString& outDir) {
         withPreview([&](kit::report::ReportPreview* preview) {
             // The PDF is written from the preview's document while the preview is still open. The
             // temporary directory is removed when this lambda ends.
             QTemporaryDir temp;
             const QString pdf = temp.filePath(QStringLiteral("Report.pdf"));
             kit::report::writePdf(preview->document(), pdf);
             const QString stem = temp.filePath(QStringLiteral("page"));
             // Only page 1 is rendered, at 110 dpi, and -singlefile names the output stem plus
             // ".png".
             if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                               QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem})
                 != 0)
                 throw kit::Error(QStringLiteral("pdftoppm could not render the summary"));
             const QString target = QDir(outDir).filePath(QStringLiteral("annual_report_pdf.png"));
             // The target is removed first because QFile::copy does not overwrite an existing
             // file.
             QFile::remove(target);
             if (!QFile::copy(stem + QStringLiteral(".png"), target))
                 throw kit::Error(QStringLiteral("cannot write %1").arg(target));
         });
     }},
});
