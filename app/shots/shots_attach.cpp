// The register's comment window and cost-estimate attachment window, opened for a demo project
// with comments: the comment list with a comment being edited, and a two-page cost-estimate form
// shown in the viewer (attached, not saved: the demo data stays as it is).
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "register/CommentsWindow.h"
#include "register/ProjectRegisterWindow.h"
#include "register/CostEstimateFormsWindow.h"

#include "kit/data/Dataset.h"
#include "kit/pdf/PdfViewer.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

// The listed project with the most comments, else the first one.
int projectWithComments(ProjectRegisterWindow* w)
{
    // best starts at row 0 when any row exists and at -1 for an empty list, so the caller can tell
    // that there is no project. most starts at -1, so row 0 always takes the lead first. Ties keep
    // the earlier row: comment counts 0, 3, 3 give row 1.
    int best = w->ProjectListQr->rowCount() > 0 ? 0 : -1;
    int most = -1;
    for (int r = 0; r < w->ProjectListQr->rowCount(); ++r) {
        // Each row is clicked so that CommentQr follows the selected project. This leaves the last
        // row selected, which is why callers click the returned row again.
        w->projectsGrid->clickRow(r);
        if (w->CommentQr->rowCount() > most) {
            most = w->CommentQr->rowCount();
            best = r;
        }
    }
    return best;
}

// A cost-estimate form of two pages with Thai text, as a scanned form would be attached.
QString makeDemoPdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("แบบ ปร.4"));
    // At 300 dpi the viewport is in device pixels, so every size below is a fraction of the page's
    // width or height rather than a fixed number.
    writer.setResolution(300);
    QPainter p(&writer);
    const QRect page = p.viewport();
    // The margin is a twelfth of the page width and is used on the left, right and top.
    const int margin = page.width() / 12;
    for (int n = 1; n <= 2; ++n) {
        if (n > 1)
            writer.newPage();
        QFont title(QStringLiteral("Noto Sans Thai"));
        title.setPixelSize(page.width() / 44);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRect(margin, margin, page.width() - 2 * margin, page.height() / 14), Qt::AlignCenter,
                   QStringLiteral("แบบแสดงรายการ ปริมาณงาน และราคา (แบบ ปร.4) แผ่นที่ %1/2").arg(n));
        QFont body(QStringLiteral("Noto Sans Thai"));
        body.setPixelSize(page.width() / 48);
        p.setFont(body);
        const int top = margin + page.height() / 12;
        const int rowHeight = page.height() / 28;
        const QStringList items{QStringLiteral("งานดินขุดและถมบดอัดแน่น"), QStringLiteral("งานคอนกรีตเสริมเหล็ก"),
                                QStringLiteral("งานรางระบายน้ำ คสล."), QStringLiteral("งานไฟฟ้าแสงสว่าง"),
                                QStringLiteral("งานปลูกหญ้าและไม้ประดับ")};
        // The box is tall enough for a header row plus one row per item: with five items it spans
        // six rowHeights.
        p.drawRect(QRect(margin, top, page.width() - 2 * margin, rowHeight * (items.size() + 1)));
        p.drawText(QRect(margin + 20, top, page.width(), rowHeight), Qt::AlignVCenter,
                   QStringLiteral("ลำดับ     รายการ                                          จำนวน     หน่วย     ราคา (บาท)"));
        for (int i = 0; i < items.size(); ++i) {
            const int y = top + rowHeight * (i + 1);
            p.drawLine(margin, y, page.width() - margin, y);
            p.drawText(QRect(margin + 20, y, page.width() - 2 * margin, rowHeight), Qt::AlignVCenter,
                       QStringLiteral("%1.        %2").arg(i + 1).arg(items[i]));
            // The amount is right-aligned 20 pixels inside the right margin and formatted with the
            // locale's grouping through %L1. Its value is 125000 × (item number + page number):
            // item 1 on page 2 gives 375000.
            p.drawText(QRect(margin, y, page.width() - 2 * margin - 20, rowHeight), Qt::AlignVCenter | Qt::AlignRight,
                       QStringLiteral("%L1").arg(125000 * (i + 1 + n)));
        }
    }
    // Ending the painter finishes the PDF before the path is returned, so the file is complete
    // when it is attached.
    p.end();
    return path;
}

// Opens the register, selects the demo project and hands it to `act` while it is shown.
void withRegister(const std::function<void(ProjectRegisterWindow*)>& act)
{
    // The runner replaces how kit::showModal runs a dialog: it shows the dialog, lets events
    // settle, and calls act only when the dialog is the register, while it is still open. act is
    // captured by reference, and the Reset guard clears the runner before withRegister returns.
    kit::setModalRunner([&](QDialog* dialog) {
        dialog->show();
        shots::settle();
        if (auto* w = qobject_cast<ProjectRegisterWindow*>(dialog))
            act(w);
    });
    // The guard's destructor installs an empty runner even if showModal or act throws, so later
    // shots run their dialogs without this runner.
    struct Reset {
        ~Reset() { kit::setModalRunner({}); }
    } reset;
    kit::showModal<ProjectRegisterWindow>(shots::mainWindow());
}

// The project the register shows, as its commands hand it to the windows they open.
qint64 shownProject(ProjectRegisterWindow* w)
{
    // toLongLong gives 0 when the field text is not a number, and no check is made here, unlike in
    // shownPeriod.
    return w->txtProj_id->text().toLongLong();
}
std::optional<qint64> shownPeriod(ProjectRegisterWindow* w)
{
    bool ok = false;
    // An empty or non-numeric period field yields nullopt rather than 0, so the child window is
    // given no period.
    const qint64 period = w->txtMain_year_id->text().toLongLong(&ok);
    return ok ? std::optional<qint64>(period) : std::nullopt;
}

template <class T>
void grabChild(ProjectRegisterWindow* owner, const QString& outDir, const QString& file,
               const std::function<void(T*)>& handOver, const std::function<void(T*)>& prepare)
{
    const std::unique_ptr<T> window = std::make_unique<T>(owner);
    // The project is handed over before ensureCreated and show, so the window opens already set to
    // it. prepare runs only after a first settle, and the grab follows a longer settle of 150.
    handOver(window.get());
    window->ensureCreated();
    window->show();
    shots::settle();
    prepare(window.get());
    shots::settle(150);
    shots::grab(window.get(), outDir, file);
    // The window is closed here and then destroyed by the unique_ptr when grabChild returns.
    window->close();
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("input-comment.png"),
     [](const QString& outDir) {
         withRegister([&](ProjectRegisterWindow* input) {
             // projectWithComments leaves the grid on the last row, so the chosen row is clicked
             // again before the comment window is fed from the register's fields.
             const int row = projectWithComments(input);
             if (row >= 0)
                 input->projectsGrid->clickRow(row);
             grabChild<CommentsWindow>(input, outDir, QStringLiteral("input-comment.png"),
                                    [&](CommentsWindow* w) {
                                        w->setProject(shownProject(input), shownPeriod(input),
                                                      input->txtCID->text());
                                    },
                                    [](CommentsWindow* w) {
                                        // Double-clicking the first comment opens it for editing;
                                        // this happens only when the list has at least one
                                        // comment.
                                        if (w->CommentQr->rowCount() > 0)
                                            w->commentsGrid->doubleClickRow(0);
                                    });
         });
     }},
    {QStringLiteral("input-pr45.png"),
     [](const QString& outDir) {
         // The temporary directory lives until this lambda ends, so the PDF still exists while the
         // register and the attachment window use it.
         QTemporaryDir files;
         const QString pdf = makeDemoPdf(files.filePath(QStringLiteral("ปร4-ภูมิทัศน์.pdf")));
         withRegister([&](ProjectRegisterWindow* input) {
             const int row = projectWithComments(input);
             if (row >= 0)
                 input->projectsGrid->clickRow(row);
             grabChild<CostEstimateFormsWindow>(
                 input, outDir, QStringLiteral("input-pr45.png"),
                 [&](CostEstimateFormsWindow* w) { w->setProject(shownProject(input), shownPeriod(input)); },
                 [&](CostEstimateFormsWindow* w) {
                 // The window is enlarged before the new document is made, so the viewer is laid
                 // out at the larger size.
                 w->resize(shots::maximisedSize());
                 w->newDocumentButton->click();
                 if (w->txtPR45->itemCount() > 0)
                     w->txtPR45->chooseIndex(0);
                 // The file answer is queued only when the dialogs service is the scripted one,
                 // and it is queued before the attach click, which asks for a file. The command
                 // then receives the demo PDF's path.
                 if (auto* scripted = dynamic_cast<kit::ScriptedDialogs*>(&kit::dialogs()))
                     scripted->fileAnswers.enqueue(pdf);
                 w->attachButton->click();
             });
         });
     }},
});
