#pragma once
// Writes Excel 97-2003 workbooks (.xls: BIFF8 records in a compound file).
//
//   kit::XlsWriter w;
//   w.addSheet("Projects", {"Id", "Name", "Budget"});
//   w.appendRow({kit::XlsCell::number(1), kit::XlsCell::text(u"..."_s), kit::XlsCell::amount(250000)});
//   w.save("projects.xls");
//
// Rows are encoded as they are appended (about 10-18 bytes a cell), so large exports
// keep little memory. A sheet holds the header row and up to 65,535 data rows; further
// rows continue on new sheets ("Name (2)", ...) that repeat the header row.
#include "kit/xls/XlsCell.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kit {

class XlsWriter {
public:
    static constexpr int MaxRowsPerSheet = 65536;   // the format's row limit
    static constexpr int MaxColumns = 256;           // the format's column limit
    static constexpr int MaxTextLength = 32767;      // characters in one cell

    XlsWriter();
    ~XlsWriter();
    XlsWriter(const XlsWriter&) = delete;
    XlsWriter& operator=(const XlsWriter&) = delete;

    // Starts a sheet; later rows go to it. `header` (may be empty) is its first row and
    // is repeated on continuation sheets. Names are made valid and unique.
    void addSheet(const QString& name, const QStringList& header = {});

    // Appends a data row to the current sheet (a sheet "Sheet1" is started if none was).
    // Throws kit::Error for a row wider than MaxColumns.
    void appendRow(const QList<XlsCell>& cells);

    // Appends `count` rows produced by `source`, which fills the row for index i
    // (the row handed in is cleared before each call).
    void appendRows(qsizetype count, const std::function<void(qsizetype index, QList<XlsCell>& row)>& source);

    int sheetCount() const;
    QStringList sheetNames() const;

    // Writes the workbook, replacing an existing file. Throws kit::Error with a
    // readable text when the file cannot be created or written; an existing file
    // is left as it was in that case.
    void save(const QString& path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kit
