/*
 * Exports a DbGrid to an .xls file. Each column's kind is mapped once to an XlsValueKind.
 * XlsWriter then receives one header row and the grid's visible rows, in order, each value
 * converted by that column's kind. The saved file is handed to the desktop to open. The export is
 * refused before anything is read or written when another program's lock file sits beside the
 * target.
 */
#include "kit/xls/GridExport.h"

#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/xls/CellConversion.h"
#include "kit/xls/XlsWriter.h"
#include "kit/data/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kit {

namespace {

// A number column's cells keep the look of its display format.
XlsValueKind numberKind(const QString& format)
{
    // An empty format counts as Amount. '.' is checked before ',' so a format with both is Money:
    // "#,##0.00" gives Money, "#,##0" gives Amount and "0" gives Number.
    if (format.isEmpty())
        return XlsValueKind::Amount;
    if (format.contains(QLatin1Char('.')))
        return XlsValueKind::Money;
    return format.contains(QLatin1Char(',')) ? XlsValueKind::Amount : XlsValueKind::Number;
}

XlsValueKind valueKindOf(const GridColumn& column)
{
    switch (column.kind) {
    case ColumnKind::Text: return XlsValueKind::Text;
    case ColumnKind::Number: return numberKind(column.format);
    case ColumnKind::Currency: return XlsValueKind::Money;
    case ColumnKind::Date: return XlsValueKind::Date;
    case ColumnKind::Picture: return XlsValueKind::Code;
    case ColumnKind::RowNumber: return XlsValueKind::Amount;
    }
    // Reached only for a kind value outside the enumerators listed above.
    return XlsValueKind::Text;
}

} // namespace

// Only '/' and '\\' are replaced, e.g. prefix "Sales_" and period "3/4" give "Sales_3-4.xls".
QString exportFileName(const QString& prefix, const QString& period)
{
    QString part = period;
    for (QChar& c : part)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('-');
    return prefix + part + QStringLiteral(".xls");
}

void exportGridToXls(const QString& fileName, DbGrid* grid)
{
    const QString path = QDir::current().absoluteFilePath(fileName);
    // LibreOffice keeps a lock file beside a file it has open; replacing the file under it would
    // leave the user looking at the old rows, so the export stops and says why.
    const QFileInfo target(path);
    // The lock name is ".~lock." + file name + "#" in the target's folder. Checking first means
    // nothing is built or written when it exists.
    if (QFileInfo::exists(target.dir().filePath(QStringLiteral(".~lock.") + target.fileName()
                                                + QLatin1Char('#'))))
        throw Error(QStringLiteral("ไฟล์ %1 เปิดอยู่ในโปรแกรมอื่น กรุณาปิดไฟล์นั้นก่อน แล้วส่งออกข้อมูลอีกครั้ง")
                        .arg(target.fileName()));

    // A null grid gives no columns. `kinds` is filled in step with `columns`, so kinds.at(c) in
    // the row callback matches column c.
    const QList<GridColumn> columns = grid ? grid->columns() : QList<GridColumn>();
    QStringList header;
    QList<XlsValueKind> kinds;
    for (const GridColumn& c : columns) {
        header << c.header();
        kinds << valueKindOf(c);
    }
    const bool hasRows = grid && grid->dataset() && grid->dataset()->active();
    // `rows` holds dataset row indices in display order; the callback maps the writer's index i to
    // one of them.
    const QList<int> rows = hasRows ? grid->visibleRowOrder() : QList<int>();

    XlsWriter writer;
    // The sheet is named after the file, e.g. "Sales_3-4" for "Sales_3-4.xls"; XlsWriter cleans
    // and shortens the name.
    writer.addSheet(QFileInfo(fileName).completeBaseName(), header);
    writer.appendRows(rows.size(), [&](qsizetype i, QList<XlsCell>& row) {
        const int datasetRow = rows.at(i);
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row.append(xlsCellFromValue(kinds.at(c), grid->cellValue(datasetRow, c)));
    });
    // save throws kit::Error on failure, so the file is opened only after a successful commit.
    writer.save(path);

    dialogs().openUrl(QUrl::fromLocalFile(path));
}

} // namespace kit
