/*
 * Lays a report out into pages once, in the constructor, and then draws, exports or searches any
 * page from that fixed layout. Bands are referred to by their index in m_bands; paginate walks the
 * main rows, places each band at a y position in millimetres, and records computed values, split
 * growing texts and outline entries. visitPage replays one page's placed bands and hands each
 * element, its box in millimetres and its text to a visitor; renderPage, pageText and find are
 * such visitors. Growing texts are broken into lines once by flowOf, so every output shows the
 * same lines on the same pages.
 */
#include "kit/report/ReportDocument.h"

#include "kit/data/Errors.h"
#include "kit/report/ReportFormat.h"
#include "kit/format/DateFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPaintDevice>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kit::report {

namespace {

constexpr double kEpsilon = 0.001;   // mm: rounding of band heights that add up to the page

// The first band slots; after them m_bands holds the group headers, the group footers, the detail
// bands, then the list headers and list-empty bands, and paginate's headerSlot, footerSlot and
// detailSlot rely on exactly that order.
enum BandSlot { PageHeaderSlot = 0, PageFooterSlot, SummarySlot, GroupSlots };

// A computed value of a band: a sum's accumulator or a running number's counter.
struct ValueSlot {
    // true: an index into the sums' totals; false: an index into the running-number counters,
    // where G stands for the whole report.
    bool isSum;
    int index;
};

// The sums the layout asks for, each a field with the group that restarts it.
struct SumSpec {
    QString field;
    int group;   // -1: the whole report
};

} // namespace

ReportDocument::ReportDocument(Layout layout, std::shared_ptr<const RowSource> rows, QDateTime printedAt)
    : ReportDocument(std::move(layout), std::move(rows), Lists(), std::move(printedAt))
{
}

ReportDocument::ReportDocument(Layout layout, std::shared_ptr<const RowSource> rows, Lists lists, QDateTime printedAt)
    : m_layout(std::move(layout)), m_rows(std::move(rows)), m_printedAt(std::move(printedAt))
{
    // m_bands holds pointers into m_layout's own containers, so they stay valid only while those
    // containers are not changed.
    m_bands << &m_layout.pageHeader << &m_layout.pageFooter << &m_layout.summary;
    for (const Band& b : m_layout.groupHeaders)
        m_bands << &b;
    for (const Band& b : m_layout.groupFooters)
        m_bands << &b;
    for (const Band& b : m_layout.details)
        m_bands << &b;
    // List header and list-empty bands get their slots only after every detail band, and are found
    // later through slotOf.
    for (const Band& b : m_layout.details) {
        if (b.listHeader)
            m_bands << b.listHeader.get();
        if (b.listEmpty)
            m_bands << b.listEmpty.get();
        // Each list name is checked and stored once, however many detail bands use it; a name the
        // caller did not supply throws a kit::Error naming the layout file and the list.
        if (!b.list.isEmpty() && !m_listIndex.contains(b.list)) {
            const auto rowsOfList = lists.value(b.list);
            if (!rowsOfList)
                throw kit::Error(QStringLiteral("แบบรายงาน %1 ใช้รายการ \"%2\" ที่โปรแกรมไม่ได้ส่งมาให้").arg(m_layout.filePath, b.list));
            m_listIndex.insert(b.list, int(m_lists.size()));
            m_lists << rowsOfList;
        }
    }
    for (const Band* band : m_bands)
        for (const Element& e : band->elements)
            if (e.kind == ElementKind::Picture)
                picture(e.picture);   // a missing picture is reported before anything is printed
    // Pagination runs last, once every band and list is known; an error thrown from it leaves no
    // document.
    paginate();
}

// Loads each picture path once and keeps it in m_pictures, filled from this const method, so later
// calls with the same path return the kept image. A path that is not a file, or a file QImage
// cannot read, throws a kit::Error.
const QImage& ReportDocument::picture(const QString& path) const
{
    auto it = m_pictures.find(path);
    if (it == m_pictures.end()) {
        if (!QFileInfo(path).isFile())
            throw kit::Error(QStringLiteral("ไม่พบรูปภาพ %1 ที่แบบรายงานใช้ กรุณาแจ้งผู้ดูแลระบบ")
                                 .arg(QDir::toNativeSeparators(path)));
        QImage image(path);
        if (image.isNull())
            throw kit::Error(QStringLiteral("อ่านรูปภาพ %1 ที่แบบรายงานใช้ไม่ได้ (ไฟล์อาจเสียหาย) กรุณาแจ้งผู้ดูแลระบบ")
                                 .arg(QDir::toNativeSeparators(path)));
        it = m_pictures.insert(path, image);
    }
    return *it;
}

namespace {

// Growing texts are broken into lines once, on a device of high resolution, and every output
// draws those same lines: the preview, the printer and the PDF then agree on where a section
// continues on the next page.
constexpr double kMeasureDpi = 1200;

QPaintDevice* measuringDevice()
{
    // One 1×1 image made on first use; only its resolution matters: 1200 / 0.0254 rounds to 47244
    // dots per metre.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return image;
    }();
    return &device;
}

} // namespace

// Returns the index in m_flows of the lines of a band's growing text for one row of one list (list
// -1: the main rows), measuring them on the first call and reusing them on later ones.
int ReportDocument::flowOf(int band, int list, int row)
{
    // The band index takes the bits from 48 up, list + 1 bits 32 to 47 and row + 1 the low 32
    // bits, so -1 becomes 0; keys stay distinct while the band index and list + 1 are below 65536.
    const quint64 key = (quint64(quint32(band)) << 48) ^ (quint64(quint32(list + 1)) << 32) ^ quint64(quint32(row + 1));
    const auto it = m_flowIndex.constFind(key);
    if (it != m_flowIndex.constEnd())
        return *it;
    const Band& b = *m_bands[band];
    const Element& e = b.elements[b.growing];
    const double* none = nullptr;
    // No values are passed, so a sum or running number used as growing text measures as empty;
    // page 0 is given because no page is known yet.
    QString text = elementText(e, sourceOf(list), row, none, 0);
    text.remove(QLatin1Char('\r'));
    QPaintDevice* device = measuringDevice();
    const double pxPerMm = kMeasureDpi / 25.4;
    const QFont font(e.font, device);
    Flow flow;
    if (!text.isEmpty())
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            // A blank paragraph still takes one line of the font's height, so blank lines keep
            // their space.
            if (paragraph.trimmed().isEmpty()) {
                flow.lines << Line{QString(), QFontMetricsF(font, device).height() / pxPerMm};
                continue;
            }
            QTextLayout layout(paragraph, font, device);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (;;) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                // Widths are in measuring pixels: a 50 mm element is about 50 × 47.24 = 2362
                // pixels; at least one pixel, so a zero-width element still yields lines.
                line.setLineWidth(std::max(e.w * pxPerMm, 1.0));
                QString part = paragraph.mid(line.textStart(), line.textLength());
                // Trailing spaces are dropped from each line's text; its height stays that of the
                // laid-out line.
                while (!part.isEmpty() && part.back().isSpace())
                    part.chop(1);
                flow.lines << Line{part, line.height() / pxPerMm};
            }
            layout.endLayout();
        }
    // Line heights are already in millimetres, divided by the same pixels per millimetre used for
    // the width.
    for (const Line& line : flow.lines)
        flow.height += line.height;
    m_flows << flow;
    m_flowIndex.insert(key, int(m_flows.size()) - 1);
    return int(m_flows.size()) - 1;
}

// Places every band of the report on pages in order: group headers and footers around each main
// row, each row's detail bands, list rows under their detail band, then the remaining group
// footers and the summary. Fills m_pages, m_placed, m_values, m_flows and m_outline; y is the
// current position in millimetres from the top of the sheet.
void ReportDocument::paginate()
{
    const Layout& L = m_layout;
    const int G = int(L.groups.size());
    const int D = int(L.details.size());
    const int n = m_rows->rowCount();
    const double sheetHeight = L.page.sizeMm().height();
    // The body lies between page header and page footer: a 297 mm sheet with 10 mm margins, a 20
    // mm header and a 15 mm footer gives a body from 30 to 272 mm, 242 mm high.
    const double bodyTop = L.page.margins.top() + (L.pageHeader.present ? L.pageHeader.height : 0);
    const double bodyBottom = sheetHeight - L.page.margins.bottom() - (L.pageFooter.present ? L.pageFooter.height : 0);
    const double bodyHeight = bodyBottom - bodyTop;
    if (bodyHeight <= 0)
        throw kit::Error(QStringLiteral("แบบรายงาน %1 ไม่ถูกต้อง: หัวและท้ายกระดาษสูงจนไม่เหลือที่พิมพ์").arg(L.filePath));

    auto headerSlot = [&](int g) { return GroupSlots + g; };
    auto footerSlot = [&](int g) { return GroupSlots + G + g; };
    auto detailSlot = [&](int d) { return GroupSlots + 2 * G + d; };
    auto slotOf = [&](const Band* band) { return int(m_bands.indexOf(band)); };

    // The computed values each band carries, and the accumulators behind them.
    QVector<SumSpec> sums;
    // For each band, in element order, the value slot of each sum or running number; placeFixed
    // copies their current values in that order and elementText consumes them in the same order.
    QVector<QVector<ValueSlot>> bandSlots(m_bands.size());
    for (int b = 0; b < m_bands.size(); ++b)
        for (const Element& e : m_bands[b]->elements) {
            if (e.kind == ElementKind::Sum) {
                int index = -1;
                // Sums that ask for the same field and group share one accumulator.
                for (int s = 0; s < sums.size(); ++s)
                    if (sums[s].field == e.field && sums[s].group == e.group)
                        index = s;
                if (index < 0) {
                    index = int(sums.size());
                    sums << SumSpec{e.field, e.group};
                }
                bandSlots[b] << ValueSlot{true, index};
            } else if (e.kind == ElementKind::RowNumber) {
                bandSlots[b] << ValueSlot{false, e.group < 0 ? G : e.group};
            }
        }
    QVector<double> totals(sums.size(), 0.0);
    QVector<double> counters(G + 1, 0.0);   // running numbers per group; the last for the report

    // Where each row starts groups: the outermost group that changes there (G: none changes).
    QVector<qint8> breakLevel(n, qint8(G));
    {
        QStringList previous;
        for (int r = 0; r < n; ++r) {
            QStringList keys;
            for (int g = 0; g < G; ++g) {
                const QVariant v = m_rows->value(r, L.groups[g].field);
                // A null key becomes a marker text so that it differs from an empty text.
                keys << (v.isNull() ? QStringLiteral("\x01null") : v.toString());
            }
            // The first row starts every group.
            if (r == 0) {
                breakLevel[r] = 0;
            } else {
                for (int g = 0; g < G; ++g)
                    if (keys[g] != previous[g]) {
                        breakLevel[r] = qint8(g);
                        break;
                    }
            }
            previous = keys;
        }
    }

    // The rows of a list band under row r: all of the list, or those sharing the link field.
    auto listRows = [&](const Band& band, int r) {
        QVector<int> result;
        const RowSource& list = *m_lists[m_listIndex.value(band.list)];
        // The link field is read by the same name from the main row and from the list rows, and
        // the two are compared as text.
        const QString key = band.link.isEmpty() ? QString() : m_rows->value(r, band.link).toString();
        for (int c = 0; c < list.rowCount(); ++c)
            if (band.link.isEmpty() || list.value(c, band.link).toString() == key)
                result << c;
        return result;
    };
    // Heights: a fixed band's own; a growing band's with all its text; a list's with all its rows.
    auto bandHeight = [&](int slot, int list, int row) {
        const Band& band = *m_bands[slot];
        if (!band.present)
            return 0.0;
        if (band.growing < 0)
            return band.height;
        const Element& g = band.elements[band.growing];
        // A growing band grows by however much its text is taller than its element: a 12 mm band
        // whose 5 mm text box holds 15 mm of lines is 22 mm high.
        return band.height + std::max(0.0, m_flows[flowOf(slot, list, row)].height - g.h);
    };
    auto height = [&](int slot) { return m_bands[slot]->present ? m_bands[slot]->height : 0.0; };
    auto detailHeight = [&](int d, int r) {
        const Band& band = L.details[d];
        if (band.list.isEmpty())
            return bandHeight(detailSlot(d), -1, r);
        // A list detail is its header, then either its empty band or every selected list row; the
        // empty band counts only when no list rows belong to this main row.
        double h = band.listHeader ? band.listHeader->height : 0.0;
        const QVector<int> rows = listRows(band, r);
        if (rows.isEmpty())
            return h + (band.listEmpty ? band.listEmpty->height : 0.0);
        for (int c : rows)
            h += bandHeight(detailSlot(d), m_listIndex.value(band.list), c);
        return h;
    };
    auto rowHeight = [&](int r) {
        double h = 0;
        for (int d = 0; d < D; ++d)
            h += detailHeight(d, r);
        return h;
    };
    // The least of a band that may start a page's rest: a growing band's top with two lines.
    auto startHeight = [&](int slot, int list, int row) {
        const Band& band = *m_bands[slot];
        if (!band.present)
            return 0.0;
        if (band.growing < 0)
            return band.height;
        const Flow& flow = m_flows[flowOf(slot, list, row)];
        // The text's top within the band plus its first two lines (fewer if it has fewer), never
        // more than the whole band.
        double h = band.elements[band.growing].y;
        for (int i = 0; i < std::min<int>(2, int(flow.lines.size())); ++i)
            h += flow.lines[i].height;
        return std::min(h, bandHeight(slot, list, row));
    };
    auto detailStartHeight = [&](int d, int r) {
        const Band& band = L.details[d];
        if (band.list.isEmpty())
            return startHeight(detailSlot(d), -1, r);
        double h = band.listHeader ? band.listHeader->height : 0.0;
        const QVector<int> rows = listRows(band, r);
        if (rows.isEmpty())
            return h + (band.listEmpty ? band.listEmpty->height : 0.0);
        // For a list, only its header and its first row must fit where it starts.
        return h + startHeight(detailSlot(d), m_listIndex.value(band.list), rows.first());
    };

    double y = bodyTop;
    int mainRow = -1;
    const Band* repeatedHeader = nullptr;   // a list's header, printed again on each new page
    auto placeFixed = [&](int slot, int row, int list) {
        Placed p{slot, row, float(y), -1};
        p.list = list;
        // mainRow ties a list row to the main row it belongs under; visitPage uses it for the page
        // footer.
        p.mainRow = list < 0 ? row : mainRow;
        if (list >= 0) {
            // In a list the running number is the row's place in the list.
            QVector<double> numbers;
            for (const Element& e : m_bands[slot]->elements)
                if (e.kind == ElementKind::RowNumber)
                    numbers << double(row + 1);
            if (!numbers.isEmpty()) {
                p.values = int(m_values.size());
                m_values << numbers;
            }
        } else if (!bandSlots[slot].isEmpty()) {
            // Totals and counters are copied as they stand now: a group footer placed before the
            // reset shows the group's sums, a header placed just after it shows zero.
            p.values = int(m_values.size());
            for (const ValueSlot& v : bandSlots[slot])
                m_values << (v.isSum ? totals[v.index] : counters[v.index]);
        }
        m_placed << p;
        return int(m_placed.size()) - 1;
    };
    auto newPage = [&](int row) {
        // A page is the index of its first placed band and the row its page header shows.
        m_pages << Page{int(m_placed.size()), row};
        y = bodyTop;
        // While a list is being placed, its header is repeated at the top of each new page and y
        // moves below it.
        if (repeatedHeader) {
            placeFixed(slotOf(repeatedHeader), mainRow, -1);
            y += repeatedHeader->height;
        }
    };
    auto place = [&](int slot, int row, int list = -1) {
        const Band& band = *m_bands[slot];
        if (!band.present)
            return;
        const double full = bandHeight(slot, list, row);
        const int pageRow = list < 0 ? row : mainRow;   // what the next page's header shows
        // At the top means nothing placed yet below the body top, or below a repeated list header.
        const bool atTop = y <= bodyTop + (repeatedHeader ? repeatedHeader->height : 0) + kEpsilon;
        // Fixed bands are placed whole, moved to a new page when they do not fit and the page is
        // not empty, so a band taller than the body stays where it is. A growing band is placed
        // whole when it fits in the rest of the page, or when the page is still empty here and the
        // band is no taller than the body; otherwise it is split below.
        if (band.growing < 0 || y + full <= bodyBottom + kEpsilon || (atTop && full <= bodyHeight + kEpsilon)) {
            if (y + full > bodyBottom + kEpsilon && !atTop)
                newPage(pageRow);
            const int i = placeFixed(slot, row, list);
            if (band.growing >= 0) {
                m_placed[i].flow = flowOf(slot, list, row);
                m_placed[i].lineCount = int(m_flows[m_placed[i].flow].lines.size());
            }
            y += full;
            return;
        }
        // A growing band longer than the rest of the page: its text continues on the next
        // pages, below its repeated elements (its heading).
        if (!atTop && y + startHeight(slot, list, row) > bodyBottom + kEpsilon)
            newPage(pageRow);
        const Element& g = band.elements[band.growing];
        const int flowIndex = flowOf(slot, list, row);
        const Flow& flow = m_flows[flowIndex];
        bool repeats = false;
        // Whether any element marked repeat lies above the text; only then do later pieces keep
        // room for the text's own offset.
        for (const Element& e : band.elements)
            repeats = repeats || (e.repeat && e.y < g.y);
        // tail is what the band holds below its text, printed after the last line.
        const double tail = std::max(0.0, band.height - (g.y + g.h));
        const int total = int(flow.lines.size());
        int next = 0;
        for (bool first = true;; first = false) {
            // On the first piece, and on later ones that repeat a heading, the text starts at its
            // offset g.y; otherwise at the top of the piece.
            const double offset = first || repeats ? g.y : 0.0;
            double used = 0;
            int end = next;
            // Example: bodyBottom 272, y 250, g.y 4 and 5 mm lines: 254 + 5, + 10 and + 15 fit, +
            // 20 does not, so this piece takes three lines.
            while (end < total && y + offset + used + flow.lines[end].height <= bodyBottom + kEpsilon)
                used += flow.lines[end++].height;
            // If all remaining lines fit but the tail does not, the last line moves to the next
            // page with the tail, as long as one line stays in this piece.
            if (end == total && y + offset + used + tail > bodyBottom + kEpsilon && end - 1 > next)
                used -= flow.lines[--end].height;   // what follows the text goes with its last line
            if (end == next)
                used += flow.lines[end++].height;   // at least one line, however tall
            const int i = placeFixed(slot, row, list);
            Placed& p = m_placed[i];
            p.flow = flowIndex;
            p.firstLine = next;
            p.lineCount = end - next;
            // The piece flags tell visitBand what to draw above and below the lines.
            p.piece = quint8((first ? FirstPiece : 0) | (end == total ? LastPiece : 0));
            y += offset + used + (end == total ? tail : 0.0);
            if (end == total)
                break;
            next = end;
            newPage(pageRow);
        }
    };
    // The height of group g starting at row r with everything inside it, up to more than a page.
    auto groupHeight = [&](int g, int r) {
        double h = rowHeight(r);
        for (int j = g; j < G; ++j)
            h += height(headerSlot(j)) + height(footerSlot(j));
        // Rows belong to the group while their break level is deeper than g; each adds the headers
        // and footers of the groups it starts.
        for (int s = r + 1; s < n && breakLevel[s] > g && h <= bodyHeight + kEpsilon; ++s) {
            for (int j = breakLevel[s]; j < G; ++j)
                h += height(headerSlot(j)) + height(footerSlot(j));
            h += rowHeight(s);
        }
        return h;
    };

    // The first page's header shows row 0, or -1 when there are no rows.
    newPage(n > 0 ? 0 : -1);
    for (int r = 0; r < n; ++r) {
        mainRow = r;
        const int level = breakLevel[r];
        if (level < G) {
            // Closing groups get their footers innermost first, with the previous row's values.
            if (r > 0)
                for (int g = G - 1; g >= level; --g)
                    place(footerSlot(g), r - 1);
            // Sums of groups from level inward restart; report sums (group -1) never do.
            for (int s = 0; s < sums.size(); ++s)
                if (sums[s].group >= level)
                    totals[s] = 0;
            for (int g = level; g < G; ++g)
                counters[g] = 0;
            for (int g = level; g < G; ++g) {
                // A group kept together starts on a new page when it does not fit on this one
                // but would on an empty one; any group keeps its header with its first row.
                double need = D > 0 ? detailStartHeight(0, r) : 0.0;
                for (int j = g; j < G; ++j)
                    need += height(headerSlot(j));
                // keepTogether asks for room for the whole group, but only when the whole group
                // fits on one page; otherwise the plain need stands.
                if (L.groups[g].keepTogether) {
                    const double whole = groupHeight(g, r);
                    if (whole <= bodyHeight + kEpsilon)
                        need = whole;
                }
                // No new page when already at the body top, so a header that cannot fit anywhere
                // is still placed.
                if (y + need > bodyBottom + kEpsilon && y > bodyTop + kEpsilon)
                    newPage(r);
                // An outline entry records the group level, the formatted value, the page index
                // and the y where the header starts.
                if (!L.groups[g].outlineField.isEmpty())
                    m_outline << OutlineEntry{g, formatValue(m_rows->value(r, L.groups[g].outlineField), QString()),
                                              int(m_pages.size()) - 1, y};
                place(headerSlot(g), r);
            }
        }
        // Totals and counters move on after the headers are placed and before the details, so a
        // group's first row shows running number 1 and sums that include its own value.
        for (int s = 0; s < sums.size(); ++s) {
            const QVariant v = m_rows->value(r, sums[s].field);
            // Null values are left out of sums.
            if (!v.isNull())
                totals[s] += v.toDouble();
        }
        for (double& c : counters)
            c += 1;
        for (int d = 0; d < D; ++d) {
            const Band& band = L.details[d];
            // A heading kept with what follows it does not stay alone at the foot of a page.
            if (band.keepWithNext && d + 1 < D && y > bodyTop + kEpsilon
                && y + detailHeight(d, r) + detailStartHeight(d + 1, r) > bodyBottom + kEpsilon
                && detailHeight(d, r) + detailStartHeight(d + 1, r) <= bodyHeight + kEpsilon)
                newPage(r);
            if (band.list.isEmpty()) {
                place(detailSlot(d), r);
                continue;
            }
            const int list = m_listIndex.value(band.list);
            const QVector<int> rows = listRows(band, r);
            // A list band starts on a new page unless its header and first row fit here.
            if (y + detailStartHeight(d, r) > bodyBottom + kEpsilon && y > bodyTop + kEpsilon)
                newPage(r);
            if (band.listHeader)
                place(slotOf(band.listHeader.get()), r);
            if (rows.isEmpty() && band.listEmpty)
                place(slotOf(band.listEmpty.get()), r);
            // The repeated header is in force only while this list's rows are placed.
            repeatedHeader = band.listHeader ? band.listHeader.get() : nullptr;
            for (int c : rows)
                place(detailSlot(d), c, list);
            repeatedHeader = nullptr;
        }
    }
    // Every group still open is closed after the last row.
    if (n > 0)
        for (int g = G - 1; g >= 0; --g)
            place(footerSlot(g), n - 1);
    // The summary comes last, with row -1 when the report has no rows, which gives its fields
    // empty text.
    place(SummarySlot, n - 1);
}

// Gives an element's text for one row of source; values is advanced past each sum or running
// number it reads, so callers must call it for a band's elements in their order.
QString ReportDocument::elementText(const Element& e, const RowSource* source, int row, const double*& values, int page) const
{
    switch (e.kind) {
    case ElementKind::Text:
        return e.text;
    case ElementKind::Field: {
        if (row < 0)
            return QString();
        const QVariant value = source->value(row, e.field);
        // A value map replaces a field's text by its entry; a null value looks up the empty key,
        // and a value with no entry is formatted normally.
        if (!e.values.isEmpty()) {
            const QString key = value.isNull() ? QString() : value.toString();
            const auto it = e.values.constFind(key);
            if (it != e.values.constEnd())
                return *it;
        }
        return formatValue(value, e.format);
    }
    case ElementKind::Sum:
        // The default "#,0" means grouping and no decimals: 1234.6 shows as "1,235".
        return values ? formatNumber(*values++, e.format.isEmpty() ? QStringLiteral("#,0") : e.format) : QString();
    case ElementKind::RowNumber:
        return values ? QString::number(qint64(*values++)) : QString();
    case ElementKind::PrintDate:
        return kit::dates::format(m_printedAt, e.format);   // the print date in the user's calendar
    case ElementKind::PageNumber:
        // The text holds %1 for the page and %2 for the page count: "Page %1 of %2" on the third
        // of ten pages gives "Page 3 of 10".
        return e.text.arg(page + 1).arg(pageCount());
    default:
        return QString();
    }
}

// Reports each element of one band at its place on the page. A band without a flow reports every
// element at top plus its own y; a growing band reports only the piece recorded in placed.
void ReportDocument::visitBand(const Band& band, const Placed* placed, int row, double top, const double* values,
                               int page, const Visitor& onElement) const
{
    const double left = m_layout.page.margins.left();
    const RowSource* source = sourceOf(placed ? placed->list : -1);
    // Page header and footer come with no Placed and read the main rows.
    if (!placed || placed->flow < 0) {
        for (const Element& e : band.elements)
            onElement(e, QRectF(left + e.x, top + e.y, e.w, e.h), elementText(e, source, row, values, page), false);
        return;
    }
    // A growing band, or the part of it on this page: above its text what prints once (or, on
    // the pages it continues on, the repeated elements), its lines, and below them what follows
    // the text (on the last part only), moved down by as much as the text grew.
    const Element& g = band.elements[band.growing];
    const Flow& flow = m_flows[placed->flow];
    const bool first = placed->piece & FirstPiece;
    const bool last = placed->piece & LastPiece;
    bool repeats = false;
    for (const Element& e : band.elements)
        repeats = repeats || (e.repeat && e.y < g.y);
    const double textTop = top + (first || repeats ? g.y : 0.0);
    double used = 0;
    for (int i = placed->firstLine; i < placed->firstLine + placed->lineCount; ++i)
        used += flow.lines[i].height;
    // A band printed in one piece keeps at least its text box's height, so what lies below does
    // not move up when the text is shorter.
    if (first && last)
        used = std::max(used, g.h);
    for (int index = 0; index < band.elements.size(); ++index) {
        const Element& e = band.elements[index];
        // The text is taken for every element, drawn here or not, so values stays in step with the
        // band's element order.
        QString text = elementText(e, source, row, values, page);
        if (index == band.growing) {
            double y = textTop;
            for (int i = placed->firstLine; i < placed->firstLine + placed->lineCount; ++i) {
                const Line& line = flow.lines[i];
                onElement(e, QRectF(left + e.x, y, e.w, line.height), line.text, true);
                y += line.height;
            }
        } else if (e.y >= g.y + g.h - kEpsilon) {
            if (last)
                onElement(e, QRectF(left + e.x, textTop + used + (e.y - g.y - g.h), e.w, e.h), text, false);
        } else if (first) {
            onElement(e, QRectF(left + e.x, top + e.y, e.w, e.h), text, false);
        } else if (e.repeat && e.y < g.y) {
            if (!text.isEmpty())
                text += e.continued;
            onElement(e, QRectF(left + e.x, top + e.y, e.w, e.h), text, false);
        }
    }
}

// Replays one page: its header band, the bands placed on it, then its footer; a page out of range
// yields nothing.
void ReportDocument::visitPage(int page, const Visitor& onElement) const
{
    if (page < 0 || page >= m_pages.size())
        return;
    const Page& p = m_pages[page];
    // A page's bands run up to the next page's first one, or to the end for the last page.
    const int end = page + 1 < m_pages.size() ? m_pages[page + 1].first : int(m_placed.size());
    if (m_layout.pageHeader.present)
        visitBand(m_layout.pageHeader, nullptr, p.headerRow, m_layout.page.margins.top(), nullptr, page, onElement);
    for (int i = p.first; i < end; ++i) {
        const Placed& placed = m_placed[i];
        visitBand(*m_bands[placed.band], &placed, placed.row, placed.y,
                  placed.values >= 0 ? &m_values[placed.values] : nullptr, page, onElement);
    }
    if (m_layout.pageFooter.present) {
        // The footer shows the main row of the last band on the page, or the header's row on a
        // page with no bands.
        const int lastRow = end > p.first ? m_placed[end - 1].mainRow : p.headerRow;
        const double top = m_layout.page.sizeMm().height() - m_layout.page.margins.bottom() - m_layout.pageFooter.height;
        visitBand(m_layout.pageFooter, nullptr, lastRow, top, nullptr, page, onElement);
    }
}

namespace {

// A pen for lines and boxes with its width in device pixels, never thinner than one pixel.
QPen penFor(const Element& e, double pxPerMm)
{
    QPen pen(e.color);
    pen.setWidthF(std::max(e.lineWidth * pxPerMm, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    if (e.lineStyle == LineStyle::Dotted)
        pen.setStyle(Qt::DotLine);
    return pen;
}

void drawLine(QPainter& painter, const Element& e, const QRectF& r, double pxPerMm)
{
    painter.setPen(penFor(e, pxPerMm));
    const QPointF a = r.topLeft(), b = r.bottomRight();
    if (e.lineStyle != LineStyle::Double) {
        painter.drawLine(a, b);
        return;
    }
    // Two thin rules 0.5 mm apart, the second below (or right of) the first.
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return;
    // The offset is 0.5 mm at right angles to the line and is turned to point down, or right for a
    // vertical line, so the second rule falls below or to the right.
    const QPointF normal(-d.y() / length * 0.5 * pxPerMm, d.x() / length * 0.5 * pxPerMm);
    const QPointF shift = normal.y() < 0 || (normal.y() == 0 && normal.x() < 0) ? -normal : normal;
    painter.drawLine(a, b);
    painter.drawLine(a + shift, b + shift);
}

// Text wrapped at word boundaries inside its box; lines that do not fit above the box's lower
// edge are left out, so the box never grows.
void drawWrapped(QPainter& painter, const Element& e, const QRectF& box, const QString& text)
{
    const QFont font(e.font, painter.device());
    QTextLayout layout(text, font, painter.device());
    QTextOption option(e.align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    QVector<int> fitting;
    double y = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        // Half a pixel of tolerance lets through a line that ends on the box's lower edge.
        if (y + line.height() > box.height() + 0.5)
            break;
        fitting << i;
        y += line.height();
    }
    layout.endLayout();
    painter.setPen(e.color);
    // Lines are drawn relative to the box's top left and aligned only horizontally.
    for (int i : fitting)
        layout.lineAt(i).draw(&painter, box.topLeft());
}

// A single-line text cut to what its box holds: the whole text when it fits, else its first
// line as the text would wrap at the box's width (at a word boundary, or anywhere when the first
// word alone is wider), so that a long name ends at its frame instead of running over the
// columns beside it or off the page.
QString fittingLine(const QFont& font, QPaintDevice* device, double width, const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Width is in device pixels; with newlines turned into spaces the text measures as one line.
    if (QFontMetricsF(font, device).horizontalAdvance(line) <= width)
        return line;
    QTextLayout layout(line, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    int length = 0;
    if (first.isValid()) {
        first.setLineWidth(std::max(width, 0.0));
        length = first.textLength();
    }
    layout.endLayout();
    // A box narrower than one letter keeps nothing rather than a letter that sticks out.
    if (first.isValid() && first.naturalTextWidth() > width + 0.5)
        length = 0;
    // Trailing spaces where the line broke are dropped.
    while (length > 0 && line.at(length - 1).isSpace())
        --length;
    return line.left(length);
}

} // namespace

// Draws one page onto painter; millimetres are scaled by the device's logical resolution, so the
// same layout serves a screen, a printer or an image. The painter's state is restored afterwards.
void ReportDocument::renderPage(int page, QPainter& painter) const
{
    QPaintDevice* device = painter.device();
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setBrush(Qt::NoBrush);
    visitPage(page, [&](const Element& e, const QRectF& mm, const QString& text, bool oneLine) {
        const QRectF r(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
        switch (e.kind) {
        case ElementKind::Line:
            // Line widths use the horizontal scale in both directions.
            drawLine(painter, e, r, sx);
            break;
        case ElementKind::Box:
            painter.setPen(penFor(e, sx));
            painter.drawRect(r);
            break;
        case ElementKind::Picture:
            painter.drawImage(r, picture(e.picture));
            break;
        default:
            if (text.isEmpty())
                break;
            if (oneLine) {   // a line of a growing text, broken when the pages were laid out
                painter.setFont(QFont(e.font, device));
                painter.setPen(e.color);
                painter.drawText(r, int(e.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
            } else if (e.wrap) {
                drawWrapped(painter, e, r, text);
            } else {
                const QFont font(e.font, device);
                painter.setFont(font);
                painter.setPen(e.color);
                // Single-line texts use the element's full alignment, vertical too, and are cut to
                // the box by fittingLine.
                painter.drawText(r, int(e.align) | Qt::TextDontClip | Qt::TextSingleLine,
                                 fittingLine(font, device, r.width(), text));
            }
            break;
        }
    });
    painter.restore();
}

// Renders a page into a white image: A4's 210 mm at 150 dpi is 1240 pixels wide. The resolution
// set on the image is what renderPage reads back to scale millimetres.
QImage ReportDocument::pageImage(int page, double dpi) const
{
    const QSizeF mm = pageSizeMm();
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(page, painter);
    return image;
}

// The texts of a page in the order visitPage reports them, one per line; a growing text gives one
// entry per laid-out line, and empty texts are skipped.
QString ReportDocument::pageText(int page) const
{
    QStringList lines;
    visitPage(page, [&](const Element&, const QRectF&, const QString& text, bool) {
        if (!text.isEmpty())
            lines << text;
    });
    return lines.join(QLatin1Char('\n'));
}

// Each element text containing needle gives one hit, with its box in millimetres; an empty needle
// finds nothing.
QVector<TextHit> ReportDocument::find(int page, const QString& needle, Qt::CaseSensitivity cs) const
{
    QVector<TextHit> hits;
    if (needle.isEmpty())
        return hits;
    visitPage(page, [&](const Element&, const QRectF& box, const QString& text, bool) {
        if (text.contains(needle, cs))
            hits << TextHit{page, box, text};
    });
    return hits;
}

} // namespace kit::report
