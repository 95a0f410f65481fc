/*
 * Draws a report document onto either a PDF file or a printer, page by page. Both paths use
 * fullSheet so the device covers the whole sheet with no margins, and documentTitle for the file
 * or job name. The document itself draws each page, including the layout's margins. setUpPrinter
 * is meant to run before the print dialog, and printDocument after it, because printDocument reads
 * the page range the user chose.
 */
#include "kit/report/ReportOutput.h"

#include "kit/data/Errors.h"
#include "kit/report/ReportDocument.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kit::report {

namespace {

QPageLayout fullSheet(const PageSetup& setup)
{
    // The layout's margins are drawn by the document itself, so the device gets the whole sheet.
    return QPageLayout(QPageSize(setup.paper), setup.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString documentTitle(const ReportDocument& document)
{
    const Layout& l = document.layout();
    // An empty documentName falls back to the layout's name.
    return !l.page.documentName.isEmpty() ? l.page.documentName : l.name;
}

} // namespace

void writePdf(const ReportDocument& document, const QString& fileName, const std::function<void(int)>& progress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw kit::Error(QStringLiteral("ไม่สามารถบันทึกไฟล์ %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setTitle(documentTitle(document));
        writer.setCreator(QStringLiteral("VelmoraProj"));
        // The writer uses 600 dots per inch for the sheet.
        writer.setResolution(600);
        writer.setPageLayout(fullSheet(document.layout().page));
        QPainter painter;
        if (!painter.begin(&writer))
            throw kit::Error(QStringLiteral("ไม่สามารถเขียนไฟล์ PDF %1").arg(QDir::toNativeSeparators(fileName)));
        for (int p = 0; p < document.pageCount(); ++p) {
            // The first page comes with the writer, so a new page is started only before the
            // second and later pages.
            if (p > 0)
                writer.newPage();
            document.renderPage(p, painter);
            // progress gets the page index from 0, after that page is drawn.
            if (progress)
                progress(p);
        }
        painter.end();
    }
    if (file.error() != QFileDevice::NoError)
        throw kit::Error(QStringLiteral("ไม่สามารถบันทึกไฟล์ %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

void setUpPrinter(const ReportDocument& document, QPrinter& printer)
{
    const PageSetup& setup = document.layout().page;
    printer.setFullPage(true);
    printer.setPageLayout(fullSheet(setup));
    printer.setDuplex(setup.duplex);
    printer.setDocName(documentTitle(document));
}

void printDocument(const ReportDocument& document, QPrinter& printer)
{
    // Printer page numbers start at 1, and a fromPage or toPage of 0 means no bound was chosen, so
    // the default is every page. For example, a range of 3 to 0 in a 7-page document prints pages
    // 3 to 7.
    int from = 1, to = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw kit::Error(QStringLiteral("ไม่สามารถเริ่มพิมพ์ได้"));
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        // renderPage takes the page index from 0.
        document.renderPage(p - 1, painter);
    }
    painter.end();
}

} // namespace kit::report
