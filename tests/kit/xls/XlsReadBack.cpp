/*
 * The reader script is run on a written spreadsheet, and the JSON it prints is kept in m_book,
 * from which every accessor answers the tests' queries. When the reader fails to finish, fails or
 * warns, or prints non-JSON, the reason goes to m_problem and m_book stays empty, so the accessors
 * return zeros and empty values. Each accessor fetches its sheet again from the "sheets" array,
 * where rows are keyed by their row number written as a string.
 */
#include "tests/kit/xls/XlsReadBack.h"

#include <QJsonDocument>
#include <QProcess>

XlsReadBack::XlsReadBack(const QString& path, int rowsPerEnd)
{
    QStringList args{QStringLiteral(XLS_READER_SCRIPT), path};
    // A negative rowsPerEnd leaves the argument out, so the reader lists every row.
    if (rowsPerEnd >= 0)
        args << QString::number(rowsPerEnd);
    QProcess reader;
    // Debian's interpreter: it is the one that has python3-xlrd.
    reader.start(QStringLiteral("/usr/bin/python3"), args);
    // The limit is 300000 ms, that is five minutes. A start failure also ends up here, with
    // errorString() giving the reason.
    if (!reader.waitForFinished(300000)) {
        m_problem = QStringLiteral("reader did not finish: ") + reader.errorString();
        return;
    }
    const QString errors = QString::fromUtf8(reader.readAllStandardError()).trimmed();
    const QByteArray output = reader.readAllStandardOutput();
    // Any text on standard error counts as failure even with exit code 0, so warnings from the
    // reader make ok() false.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !errors.isEmpty()) {
        m_problem = QStringLiteral("reader failed (exit %1): %2").arg(reader.exitCode()).arg(errors);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(output, &parseError);
    if (doc.isNull()) {
        m_problem = QStringLiteral("reader output is not JSON: ") + parseError.errorString();
        return;
    }
    m_book = doc.object();
}

QJsonObject XlsReadBack::sheetObject(int sheet) const
{
    return m_book[u"sheets"].toArray().at(sheet).toObject();
}

int XlsReadBack::sheetCount() const
{
    return static_cast<int>(m_book[u"sheets"].toArray().size());
}

QString XlsReadBack::sheetName(int sheet) const
{
    return sheetObject(sheet)[u"name"].toString();
}

int XlsReadBack::rowCount(int sheet) const
{
    return sheetObject(sheet)[u"nrows"].toInt();
}

int XlsReadBack::columnCount(int sheet) const
{
    return sheetObject(sheet)[u"ncols"].toInt();
}

bool XlsReadBack::hasRow(int sheet, int row) const
{
    return sheetObject(sheet)[u"rows"].toObject().contains(QString::number(row));
}

QJsonObject XlsReadBack::cell(int sheet, int row, int column) const
{
    const QJsonArray cells = sheetObject(sheet)[u"rows"].toObject()[QString::number(row)].toArray();
    // Rows are stored only as far as their last cell, so a column past that reads as an empty cell
    // instead of an out-of-range value.
    if (column >= cells.size())
        return QJsonObject{{QStringLiteral("t"), QStringLiteral("empty")}};
    return cells.at(column).toObject();
}

QStringList XlsReadBack::rowTexts(int sheet, int row) const
{
    const QJsonArray cells = sheetObject(sheet)[u"rows"].toObject()[QString::number(row)].toArray();
    QStringList texts;
    for (const QJsonValue& c : cells)
        texts << c.toObject()[u"v"].toVariant().toString();
    return texts;
}
