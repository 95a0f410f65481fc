/*
 * Maps a field value and its column kind to an XlsCell. Nulls become empty cells carrying the
 * kind's format, numeric kinds go through numberCell and dates through dateCell. Any value that
 * cannot be read as its kind falls back to a text cell with the original string.
 */
#include "kit/xls/CellConversion.h"

#include <QDate>
#include <QDateTime>

namespace kit {

namespace {

// Bool counts as numeric, so true is written as the number 1.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Text, Number and Code fall to General.
XlsCell::Format formatOf(XlsValueKind kind)
{
    switch (kind) {
    case XlsValueKind::Amount: return XlsCell::Format::Amount;
    case XlsValueKind::Money: return XlsCell::Format::Money;
    case XlsValueKind::Date: return XlsCell::Format::Date;
    default: return XlsCell::Format::General;
    }
}

XlsCell numberCell(XlsValueKind kind, const QVariant& value)
{
    const XlsCell::Format format = formatOf(kind);
    if (isNumeric(value))
        return XlsCell::number(value.toDouble(), format);
    // Decimal columns arrive as text from the driver: "1250000.00".
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return XlsCell::empty(format);
    bool ok = false;
    // Commas are stripped before parsing, so "1,250,000.50" reads as 1250000.5; when parsing
    // fails, the cell keeps the untrimmed original text.
    const double number = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? XlsCell::number(number, format) : XlsCell::text(value.toString());
}

XlsCell dateCell(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return XlsCell::date(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight is written as a plain date; any other time keeps its
        // time part.
        return dt.time() == QTime(0, 0) ? XlsCell::date(dt.date()) : XlsCell::dateTime(dt);
    }
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return XlsCell::empty(XlsCell::Format::Date);
    // Tries an ISO date first, then an ISO date-time, which goes back through dateCell to apply
    // the midnight rule.
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (d.isValid())
        return XlsCell::date(d);
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (dt.isValid())
        return dateCell(dt);
    return XlsCell::text(value.toString());
}

} // namespace

XlsCell xlsCellFromValue(XlsValueKind kind, const QVariant& value)
{
    if (value.isNull())
        return XlsCell::empty(formatOf(kind));
    switch (kind) {
    case XlsValueKind::Text:
        return XlsCell::text(value.toString());
    case XlsValueKind::Number:
    case XlsValueKind::Amount:
    case XlsValueKind::Money:
        return numberCell(kind, value);
    case XlsValueKind::Date:
        return dateCell(value);
    case XlsValueKind::Code:
        // A numeric code gets the General format; a text code such as "0012" stays text.
        return isNumeric(value) ? XlsCell::number(value.toDouble()) : XlsCell::text(value.toString());
    }
    // Reached only for a kind value outside the enumerators.
    return XlsCell::text(value.toString());
}

} // namespace kit
