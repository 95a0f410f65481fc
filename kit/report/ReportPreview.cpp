/*
 * Shows a report document in a modal dialog with a toolbar, an outline tree and a scrolling page
 * view. Every change of page, zoom or search hits ends in refreshPage. It renders the current page
 * at screen dpi times the zoom and hands that image, with the hit rectangles converted from mm to
 * pixels, to PageView. Outline items and search hits give a page and a y position in mm, and
 * scrollToMm turns that into a scroll offset using the same scale. showReport builds the document
 * from a layout file and rows and runs the dialog.
 */
#include "kit/report/ReportPreview.h"

#include "kit/report/ReportOutput.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Modal.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kit::report {

namespace {
// Item data roles for outline entries: the page index from 0, and the y position in mm where the
// entry starts.
constexpr int kPageRole = Qt::UserRole;
constexpr int kYRole = Qt::UserRole + 1;
}

// One page drawn at the preview's zoom, with the search hits marked.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void setPage(const QImage& image, const QVector<QRectF>& marks)
    {
        m_image = image;
        m_marks = marks;
        // The fixed size equal to the image lets the scroll area scroll over the whole rendered
        // page.
        setFixedSize(image.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_image);
        p.setPen(QPen(QColor(230, 120, 0), 2));
        p.setBrush(QColor(255, 230, 0, 90));
        // The marks are already in widget pixels, computed by refreshPage at the current zoom.
        for (const QRectF& r : m_marks)
            p.drawRect(r);
    }

private:
    QImage m_image;
    QVector<QRectF> m_marks;
};

ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget* parent)
    : QDialog(parent), m_document(std::move(document))
{
    setObjectName(QStringLiteral("ReportPreview"));
    const QString name = m_document->layout().page.documentName.isEmpty() ? m_document->layout().name
                                                                           : m_document->layout().page.documentName;
    setWindowTitle(QStringLiteral("ตัวอย่างก่อนพิมพ์ - %1").arg(name));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1200, 800);

    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* first = kit::makeButton(this, QStringLiteral("btnFirst"), QStringLiteral("หน้าแรก"), QString(), 0);
    QPushButton* prior = kit::makeButton(this, QStringLiteral("btnPrior"), QStringLiteral("ก่อนหน้า"), QString(), 0);
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    m_pageBox->setAccessibleName(QStringLiteral("หน้า"));
    // The spin box shows pages from 1, and its range is at least 1 even for a document with no
    // pages.
    m_pageBox->setRange(1, std::max(1, m_document->pageCount()));
    m_pageCount = new QLabel(QStringLiteral("/ %1").arg(m_document->pageCount()), this);
    QPushButton* next = kit::makeButton(this, QStringLiteral("btnNext"), QStringLiteral("ถัดไป"), QString(), 0);
    QPushButton* last = kit::makeButton(this, QStringLiteral("btnLast"), QStringLiteral("หน้าสุดท้าย"), QString(), 0);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    m_zoomBox->setAccessibleName(QStringLiteral("ขนาด"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100%, which matches the default m_zoom of 1.0. This is set before the signals are
    // connected, so no setZoom runs here.
    m_zoomBox->setCurrentIndex(2);
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchEdit->setPlaceholderText(QStringLiteral("ค้นหาข้อความ"));
    searchEdit->setAccessibleName(QStringLiteral("ค้นหาข้อความ"));
    QPushButton* find = kit::makeButton(this, QStringLiteral("btnFind"), QStringLiteral("ค้นหา"), QStringLiteral("search"), 0);
    printButton = kit::makeButton(this, QStringLiteral("btnPrint"), QStringLiteral("พิมพ์"), QStringLiteral("print"), 0);
    pdfButton = kit::makeButton(this, QStringLiteral("btnPdf"), QStringLiteral("บันทึกเป็น PDF"), QStringLiteral("save"), 0);
    QPushButton* close = kit::makeButton(this, QStringLiteral("btnClose"), QStringLiteral("ปิด"), QString(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{first, prior, m_pageBox, m_pageCount, next, last, m_zoomBox})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(searchEdit, 1);
    bar->addWidget(find);
    bar->addSpacing(16);
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addWidget(close);
    root->addLayout(bar);

    auto* split = new QSplitter(this);
    m_outline = new QTreeWidget(split);
    m_outline->setObjectName(QStringLiteral("outline"));
    m_outline->setAccessibleName(QStringLiteral("สารบัญรายงาน"));
    m_outline->setHeaderLabel(QStringLiteral("สารบัญ"));
    m_outline->header()->setStretchLastSection(true);
    m_scroll = new QScrollArea(split);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    split->addWidget(m_outline);
    split->addWidget(m_scroll);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 900});
    root->addWidget(split, 1);

    buildOutline();

    kit::on(first, &QPushButton::clicked, this, [this] { showPage(0); });
    kit::on(prior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    kit::on(next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    kit::on(last, &QPushButton::clicked, this, [this] { showPage(m_document->pageCount() - 1); });
    // The spin box value starts at 1, and showPage takes an index from 0.
    kit::on(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    kit::on(m_zoomBox, &QComboBox::currentIndexChanged, this, [this] { setZoom(m_zoomBox->currentData().toDouble()); });
    kit::on(find, &QPushButton::clicked, this, [this] { findNext(searchEdit->text()); });
    kit::on(searchEdit, &QLineEdit::returnPressed, this, [this] { findNext(searchEdit->text()); });
    kit::on(m_outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { activateOutlineItem(item); });
    kit::on(m_outline, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { activateOutlineItem(item); });
    kit::on(printButton, &QPushButton::clicked, this, &ReportPreview::printReport);
    kit::on(pdfButton, &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    kit::on(close, &QPushButton::clicked, this, &QDialog::accept);

    // Draws page 0 at the start. showPage would not do it, because m_page is already 0.
    refreshPage();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildOutline()
{
    QVector<QTreeWidgetItem*> parents;   // the latest item of each level
    for (const OutlineEntry& entry : m_document->outline()) {
        QTreeWidgetItem* parent = nullptr;
        // The parent is the latest item at the nearest shallower level that still has one. For
        // example, with levels 0, 1, 0, 2, the level-2 entry goes under the second level-0 item,
        // because that item is the only one in parents.
        for (int level = std::min(entry.level, int(parents.size())) - 1; level >= 0 && !parent; --level)
            parent = parents[level];
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_outline);
        item->setText(0, entry.text);
        item->setToolTip(0, QStringLiteral("%1 (หน้า %2)").arg(entry.text).arg(entry.page + 1));
        item->setData(0, kPageRole, entry.page);
        item->setData(0, kYRole, entry.y);
        // Resizing drops the entries for deeper levels, so a later deeper entry cannot attach
        // under an older group. A grown vector fills the new slots with null, which the search
        // above skips.
        parents.resize(entry.level + 1);
        parents[entry.level] = item;
    }
    // The page list comes after all group entries. Each child points to the top (y 0) of its page.
    auto* pages = new QTreeWidgetItem(m_outline);
    pages->setText(0, QStringLiteral("หน้า"));
    pages->setData(0, kPageRole, 0);
    pages->setData(0, kYRole, 0.0);
    for (int p = 0; p < m_document->pageCount(); ++p) {
        auto* item = new QTreeWidgetItem(pages);
        item->setText(0, QStringLiteral("หน้า %1").arg(p + 1));
        item->setData(0, kPageRole, p);
        item->setData(0, kYRole, 0.0);
    }
    m_outline->expandToDepth(0);
}

void ReportPreview::activateOutlineItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    showPage(item->data(0, kPageRole).toInt());
    scrollToMm(item->data(0, kYRole).toDouble());
}

void ReportPreview::showPage(int page)
{
    // Out-of-range requests, such as "previous" on page 0 or "next" on the last page, clamp to the
    // ends. An empty document clamps to 0.
    page = std::clamp(page, 0, std::max(0, m_document->pageCount() - 1));
    // Hits are recomputed only when the page actually changes, so the current highlights survive a
    // repeated call for the same page.
    if (page != m_page) {
        m_page = page;
        m_hits.clear();
        if (!m_searchText.isEmpty())
            m_hits = m_document->find(m_page, m_searchText, Qt::CaseSensitive);
    }
    refreshPage();
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    refreshPage();
}

static double screenDpi(const QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

void ReportPreview::refreshPage()
{
    // Blocks the spin box so that setting its value does not trigger valueChanged and call
    // showPage again.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page + 1);
    if (m_document->pageCount() == 0)
        return;
    // At 96 logical dpi and 100% zoom this gives about 3.78 px per mm, so a 210 mm wide page is
    // about 794 px wide.
    const double dpi = screenDpi(this) * m_zoom;
    const double pxPerMm = dpi / 25.4;
    QVector<QRectF> marks;
    for (const TextHit& hit : m_hits)
        marks << QRectF(hit.box.x() * pxPerMm, hit.box.y() * pxPerMm, hit.box.width() * pxPerMm,
                        std::max(hit.box.height(), 4.0) * pxPerMm);
    m_view->setPage(m_document->pageImage(m_page, dpi), marks);
}

void ReportPreview::scrollToMm(double y)
{
    const double pxPerMm = screenDpi(this) * m_zoom / 25.4;
    // This assumes the page image starts at the top of the scrolled area. The scroll bar clamps
    // values past its range.
    m_scroll->verticalScrollBar()->setValue(int(y * pxPerMm));
}

bool ReportPreview::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    const int count = m_document->pageCount();
    // A new text is looked for from the current page on; the same text again from the next page.
    const int start = text == m_searchText && !m_hits.isEmpty() ? m_page + 1 : m_page;
    // The text is remembered even when nothing is found, so later page changes in showPage look it
    // up on each page shown.
    m_searchText = text;
    for (int i = 0; i < count; ++i) {
        const int page = (start + i) % count;
        QVector<TextHit> hits = m_document->find(page, text, Qt::CaseSensitive);
        if (!hits.isEmpty()) {
            m_page = page;
            m_hits = std::move(hits);
            refreshPage();
            // Scrolls to the first hit on the page that was found.
            scrollToMm(m_hits.first().box.y());
            return true;
        }
    }
    m_hits.clear();
    refreshPage();
    kit::showMessage(QStringLiteral("ไม่พบข้อความ \"%1\"").arg(text));
    return false;
}

QString ReportPreview::defaultPdfPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Report.pdf"));
}

void ReportPreview::saveAsPdf()
{
    const QString file = kit::dialogs().saveFileName(QStringLiteral("บันทึกเป็น PDF"), defaultPdfPath(),
                                                     QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    writePdf(*m_document, file);
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(*m_document, printer);
    QPrintDialog dialog(&printer, this);
    // Limits the dialog's page range to the document's pages, numbered from 1. printDocument then
    // reads the range the user chose from the printer.
    dialog.setMinMax(1, std::max(1, m_document->pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printDocument(*m_document, printer);
}

void showReport(const QString& layoutFile, std::shared_ptr<const RowSource> rows, QWidget* owner)
{
    showReport(layoutFile, std::move(rows), ReportDocument::Lists(), owner);
}

void showReport(const QString& layoutFile, std::shared_ptr<const RowSource> rows, ReportDocument::Lists lists,
                QWidget* owner)
{
    // The document is laid out once, here, and shared with the preview for its lifetime. runModal
    // returns when the dialog closes.
    auto document = std::make_shared<const ReportDocument>(loadLayout(layoutFile), std::move(rows), std::move(lists));
    ReportPreview preview(document, owner);
    kit::runModal(&preview);
}

} // namespace kit::report
