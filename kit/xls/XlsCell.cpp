/*
 * Builds XlsCell values. Non-finite numbers and invalid dates become empty cells that keep their
 * format. Dates from 1900 on become serial day numbers of the 1900 date system; earlier dates fall
 * back to dd/MM/yyyy text.
 */
#include "kit/xls/XlsCell.h"

#include <cmath>

namespace kit {

namespace {
const QDate firstSystemDate(1900, 1, 1);
// Counting from this day gives 2 for 1900-01-01, which the step below lowers to 1. From 1900-03-01
// on no step applies: that day is 61, one past the phantom 29 February at 60.
const QDate dayZero(1899, 12, 30);
const QDate firstDateAfterPhantomLeapDay(1900, 3, 1);
} // namespace

XlsCell XlsCell::number(double value, Format format)
{
    // NaN or infinity becomes an empty cell that keeps its format; a non-General empty cell is
    // still written as a blank with that format.
    if (!std::isfinite(value))
        return empty(format);
    return XlsCell(Kind::Number, value, format);
}

double XlsCell::serialFromDate(const QDate& date)
{
    double days = static_cast<double>(dayZero.daysTo(date));
    if (date < firstDateAfterPhantomLeapDay)
        days -= 1.0;
    return days;
}

double XlsCell::serialFromDateTime(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    // Fraction of a day, e.g. 18:00 gives 64800000 / 86400000 = 0.75; an invalid time counts as
    // midnight.
    const double dayFraction = t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return serialFromDate(dateTime.date()) + dayFraction;
}

XlsCell XlsCell::date(const QDate& value)
{
    if (!value.isValid())
        return empty(Format::Date);
    // Such a cell is plain General text, so the date format is lost for it.
    if (value < firstSystemDate)
        return text(value.toString(QStringLiteral("dd/MM/yyyy")));
    return XlsCell(Kind::Number, serialFromDate(value), Format::Date);
}

XlsCell XlsCell::dateTime(const QDateTime& value)
{
    if (!value.isValid())
        return empty(Format::DateTime);
    if (value.date() < firstSystemDate)
        return text(value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    return XlsCell(Kind::Number, serialFromDateTime(value), Format::DateTime);
}

XlsCell XlsCell::text(const QString& value)
{
    XlsCell c(Kind::Text, 0.0, Format::General);
    c.m_text = value;
    return c;
}

} // namespace kit
