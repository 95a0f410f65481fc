#pragma once
// One cell of a spreadsheet row: empty, a number with a display format, or text.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace kit {

class XlsCell {
public:
    enum class Kind : quint8 { Empty, Number, Text };
    // How a number is shown: as is, with thousands separators ("#,##0"),
    // as money ("#,##0.00"), as a date ("dd/mm/yyyy") or a date with time.
    enum class Format : quint8 { General, Amount, Money, Date, DateTime };

    XlsCell() = default;

    static XlsCell empty(Format format = Format::General) { return XlsCell(Kind::Empty, 0.0, format); }
    static XlsCell number(double value, Format format = Format::General);
    static XlsCell amount(double value) { return number(value, Format::Amount); }
    static XlsCell money(double value) { return number(value, Format::Money); }
    // Dates become day numbers of the 1900 date system; an invalid date is an empty
    // date cell, and a date before 1900 (which the system cannot hold) is written as text.
    static XlsCell date(const QDate& value);
    static XlsCell dateTime(const QDateTime& value);
    static XlsCell text(const QString& value);

    Kind kind() const { return m_kind; }
    Format format() const { return m_format; }
    double numberValue() const { return m_number; }
    const QString& textValue() const { return m_text; }

    // Day number of `date` in the 1900 date system (1900-01-01 is 1; the system counts
    // a 29 February 1900 that never was, so later dates are one higher). Needs year >= 1900.
    static double serialFromDate(const QDate& date);
    static double serialFromDateTime(const QDateTime& dateTime);

private:
    XlsCell(Kind kind, double number, Format format) : m_kind(kind), m_format(format), m_number(number) {}

    Kind m_kind = Kind::Empty;
    Format m_format = Format::General;
    double m_number = 0.0;
    QString m_text;
};

} // namespace kit
