#pragma once
// A report laid out on pages: the layout's bands placed over the rows, page by page. Making it
// decides where every band goes (a few numbers per band); drawing a page, its text and search
// are done on demand, so the pages themselves are never held in memory.
#include "kit/report/ReportLayout.h"
#include "kit/report/ReportRows.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;

namespace kit::report {

// An entry of the outline: a group's start (level = the group's index) and where it is.
struct OutlineEntry {
    int level = 0;
    QString text;
    int page = 0;      // from 0
    double y = 0;      // mm from the top of the sheet
};

// A text found on a page: its element's box, in mm from the sheet's top left corner.
struct TextHit {
    int page = 0;
    QRectF box;
    QString text;      // the whole text of the element
};

class ReportDocument {
public:
    // The named lists are the rows of the layout's list bands ("list": name).
    using Lists = QHash<QString, std::shared_ptr<const RowSource>>;
    ReportDocument(Layout layout, std::shared_ptr<const RowSource> rows,
                   QDateTime printedAt = QDateTime::currentDateTime());
    ReportDocument(Layout layout, std::shared_ptr<const RowSource> rows, Lists lists,
                   QDateTime printedAt = QDateTime::currentDateTime());

    const Layout& layout() const { return m_layout; }
    int pageCount() const { return int(m_pages.size()); }
    QSizeF pageSizeMm() const { return m_layout.page.sizeMm(); }
    const QVector<OutlineEntry>& outline() const { return m_outline; }

    // Draws a page onto a painter whose device shows the whole sheet (its logical resolution
    // maps millimetres to device pixels); nothing else of the painter's state is assumed.
    void renderPage(int page, QPainter& painter) const;
    // The page drawn on white at dpi dots per inch.
    QImage pageImage(int page, double dpi) const;
    // Every text of the page in printing order, one element per line.
    QString pageText(int page) const;
    // Texts of the page that contain `needle`.
    QVector<TextHit> find(int page, const QString& needle, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

private:
    // One line of a growing text, as it was broken at the element's width.
    struct Line {
        QString text;
        double height;  // mm
    };
    struct Flow {
        QVector<Line> lines;
        double height = 0;   // mm, all lines
    };
    enum Piece : quint8 { FirstPiece = 1, LastPiece = 2, WholeBand = FirstPiece | LastPiece };
    struct Placed {
        int band;       // index into m_bands
        int row;        // the row whose values the band shows (-1: none); a list's row in a list band
        float y;        // mm from the top of the sheet
        int values;     // first of the band's computed values in m_values (-1: none)
        int list = -1;  // the list (index into m_lists) whose row it shows; -1: the report's rows
        int mainRow = -1;    // the report's row being printed
        int flow = -1;       // the growing text (index into m_flows); -1: a band of fixed height
        int firstLine = 0, lineCount = 0;
        quint8 piece = WholeBand;
    };
    struct Page {
        int first;      // first placed band
        int headerRow;  // the row being printed when the page began
    };

    using Visitor = std::function<void(const Element&, const QRectF&, const QString&, bool oneLine)>;
    void paginate();
    int flowOf(int band, int list, int row);
    void visitPage(int page, const Visitor& onElement) const;
    void visitBand(const Band& band, const Placed* placed, int row, double top, const double* values, int page,
                   const Visitor& onElement) const;
    QString elementText(const Element& e, const RowSource* source, int row, const double*& values, int page) const;
    const RowSource* sourceOf(int list) const { return list < 0 ? m_rows.get() : m_lists[list].get(); }
    const QImage& picture(const QString& path) const;

    Layout m_layout;
    std::shared_ptr<const RowSource> m_rows;
    QVector<std::shared_ptr<const RowSource>> m_lists;
    QHash<QString, int> m_listIndex;
    QVector<Flow> m_flows;
    QHash<quint64, int> m_flowIndex;   // (band, list, row) -> m_flows
    QDateTime m_printedAt;
    QVector<const Band*> m_bands;       // every band a placed entry can name
    QVector<Placed> m_placed;
    QVector<double> m_values;           // sums and running numbers of placed bands
    QVector<Page> m_pages;
    QVector<OutlineEntry> m_outline;
    mutable QHash<QString, QImage> m_pictures;
};

} // namespace kit::report
