#pragma once
// Reads a written .xls file back through an independent reader (python3-xlrd)
// and gives its sheets and cells to the tests.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class XlsReadBack {
public:
    // Reads `path`; with rowsPerEnd >= 0 only the first and last rowsPerEnd rows of each
    // sheet are listed. ok() is false when the reader failed or warned (see problem()).
    explicit XlsReadBack(const QString& path, int rowsPerEnd = -1);

    bool ok() const { return m_problem.isEmpty(); }
    const QString& problem() const { return m_problem; }

    int sheetCount() const;
    QString sheetName(int sheet) const;
    int rowCount(int sheet) const;
    int columnCount(int sheet) const;
    bool hasRow(int sheet, int row) const;
    // {"t": type, "v": value, "f": format string, "b": bold, "d": ISO date for dates};
    // a cell past the end of its row reads as {"t": "empty"}.
    QJsonObject cell(int sheet, int row, int column) const;
    QString type(int sheet, int row, int column) const { return cell(sheet, row, column)[u"t"].toString(); }
    QString text(int sheet, int row, int column) const { return cell(sheet, row, column)[u"v"].toString(); }
    double number(int sheet, int row, int column) const { return cell(sheet, row, column)[u"v"].toDouble(); }
    QString format(int sheet, int row, int column) const { return cell(sheet, row, column)[u"f"].toString(); }
    // Texts of one row, empty cells as empty strings.
    QStringList rowTexts(int sheet, int row) const;

private:
    QJsonObject sheetObject(int sheet) const;

    QJsonObject m_book;
    QString m_problem;
};
