#pragma once
// A banded report layout as read from a JSON layout file (the format is described in
// kit/report/README.md). Positions and sizes are millimetres; x from the left edge of the
// printable area, y from the top of the band.
#include <QColor>
#include <QHash>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QVector>
#include <memory>

namespace kit::report {

enum class ElementKind {
    Text,        // static text
    Field,       // a field of the current row, in format
    Sum,         // sum of a field over the rows of a group (reset) or the whole report
    RowNumber,   // running number of the row within a group (or the report)
    PrintDate,   // the date and time the document was made, in format
    PageNumber,  // text with %1 = page number, %2 = page count
    Line,        // from (x, y) to (x + w, y + h), solid, dotted or double
    Box,         // a framed rectangle
    Picture,     // an image file stretched over its rectangle
};

enum class LineStyle { Solid, Dotted, Double };

struct Element {
    ElementKind kind = ElementKind::Text;
    double x = 0, y = 0, w = 0, h = 0;
    QString text;        // Text, PageNumber
    QString field;       // Field, Sum
    QString format;      // number format "#,0;-#,0", or a date format for dates and PrintDate
    int group = -1;      // Sum, RowNumber: index of the group that resets it; -1 = the whole report
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;   // wrapped at word boundaries and cut at the box's lower edge
    QFont font;
    QColor color = Qt::black;
    LineStyle lineStyle = LineStyle::Solid;
    double lineWidth = 0.2;  // mm
    QString picture;     // Picture: absolute path of the image file
    QHash<QString, QString> values;   // Field: the text printed for a value (codes as words)
    bool grow = false;   // Text, Field: the band grows to hold the whole wrapped text (one per band)
    bool repeat = false; // printed again above the text a growing band continues on the next page
    QString continued;   // appended to a repeated element's text on the pages it continues on
};

enum class BandKind { PageHeader, GroupHeader, GroupFooter, Detail, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    int group = -1;          // GroupHeader, GroupFooter
    double height = 0;       // mm; a band that is absent has height 0 and no elements
    bool present = false;
    QVector<Element> elements;
    int growing = -1;        // index of the element that makes the band grow; -1: fixed height
    bool keepWithNext = false;   // Detail: starts on a new page unless the next band can start beside it
    // A list (Detail only): the band prints once per row of the named list instead of once per
    // row; `link` names a field the list's rows share with the row (empty: every row of the list).
    QString list;
    QString link;
    std::shared_ptr<Band> listHeader;   // before the list's rows, again on every page they continue on
    std::shared_ptr<Band> listEmpty;    // instead of the rows when the list has none
};

struct Group {
    QString name;
    QString field;           // a new group starts when this field's value changes (or an outer group's)
    bool keepTogether = false;
    QString outlineField;    // the field whose text names the group in the preview's outline
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};   // mm: left, top, right, bottom
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QString documentName;

    QSizeF sizeMm() const;               // the sheet as oriented
    double printableWidth() const { return sizeMm().width() - margins.left() - margins.right(); }
};

struct Layout {
    QString name;
    QString filePath;        // where it was read from
    PageSetup page;
    QVector<Group> groups;   // outermost first
    Band pageHeader, pageFooter, summary;
    QVector<Band> details;   // printed in this order for every row
    QVector<Band> groupHeaders, groupFooters;   // one per group (possibly absent)
};

// Reads a layout file. Throws kit::Error naming the file and the fault when it cannot be read or
// is not a valid layout. Picture paths are resolved against the layout file's folder.
Layout loadLayout(const QString& path);
Layout parseLayout(const QByteArray& json, const QString& baseDir, const QString& pathForMessages);

// The layout file `fileName` in the folder "Report" beside the running program, or, when there is
// none, in the installation's share/velmora/Report beside the program's bin folder.
QString reportFilePath(const QString& fileName);

} // namespace kit::report
