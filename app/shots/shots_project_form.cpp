// The printed project form of the demo project with the longest section 1.1: its first two PDF
// pages rendered by pdftoppm, as the office prints them.
#include "app/shots/Shots.h"

#include "reports/ProjectForm.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/report/ReportLayout.h"
#include "kit/report/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void formPage(const QString& outDir, int page, const QString& name)
{
    QObject owner;
    // The query picks the project with the longest a1 text among those with a period, with proj_id
    // breaking ties. The same project is therefore chosen on every run over the same data.
    kit::Dataset* q = kit::makeDataset(&owner, QStringLiteral("FormProjectQr"),
                                       QStringLiteral("SELECT proj_id, main_year_id FROM regist_project_new "
                                                      "WHERE main_year_id IS NOT NULL ORDER BY CHAR_LENGTH(a1) DESC, proj_id LIMIT 1"));
    q->open();
    // An empty result throws kit::Error instead of rendering a form for no project.
    if (q->isEmpty())
        throw kit::Error(QStringLiteral("the demo database has no project"));
    const auto document = reports::projectFormDocument(
        kit::report::reportFilePath(reports::projectFormLayoutName()), q->asInteger(QStringLiteral("proj_id")),
        q->asInteger(QStringLiteral("main_year_id")));
    // The temporary directory, with the PDF and the PNG in it, is removed when formPage returns,
    // after the copy.
    QTemporaryDir temp;
    const QString pdf = temp.filePath(QStringLiteral("form.pdf"));
    kit::report::writePdf(*document, pdf);
    const QString stem = temp.filePath(QStringLiteral("page"));
    // The page is clamped to the page count, so asking for page 2 of a one-page form renders page
    // 1 again.
    const QString number = QString::number(std::min(page, document->pageCount()));
    // -f and -l with the same number render one page, and -singlefile writes it as stem plus
    // ".png" with no page suffix, the file copied below. A non-zero exit status throws.
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                      QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                      QStringLiteral("-singlefile"), pdf, stem})
        != 0)
        throw kit::Error(QStringLiteral("pdftoppm could not render the project form"));
    const QString target = QDir(outDir).filePath(name);
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(target);
    if (!QFile::copy(stem + QStringLiteral(".png"), target))
        throw kit::Error(QStringLiteral("cannot write %1").arg(target));
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("project_form_pdf.png"), [](const QString& outDir) { formPage(outDir, 1, QStringLiteral("project_form_pdf.png")); }},
    {QStringLiteral("project_form_pdf_2.png"), [](const QString& outDir) { formPage(outDir, 2, QStringLiteral("project_form_pdf_2.png")); }},
});
