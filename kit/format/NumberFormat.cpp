/*
 * Turns numbers and field values into fixed display text and reads typed integers back. A format
 * text is reduced by parseFormat to two choices, thousands grouping and a count of decimals, which
 * formatInteger and formatNumber apply. formatNumberValue picks one of those two by the value's
 * type and falls back to reading a text. Dates go through kit::dates, so their year follows the
 * chosen calendar.
 */
#include "kit/format/NumberFormat.h"
#include "kit/format/DateFormat.h"

#include <QDateTime>
#include <QTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace kit {

namespace {

// The two choices a format text comes down to; the defaults are those of "#,##0".
struct NumberPattern {
    bool thousands = true;
    int decimals = 0;
};

NumberPattern parseFormat(const QString& format)
{
    NumberPattern pattern;
    if (format.isEmpty())
        return pattern;
    // A comma anywhere turns grouping on; its position is not used.
    pattern.thousands = format.contains(QLatin1Char(','));
    const int point = format.indexOf(QLatin1Char('.'));
    // Every character after the first point counts as a decimal: "#,##0.00" gives 2, "0." gives 0,
    // and a format with no point gives 0.
    pattern.decimals = point < 0 ? 0 : int(format.size() - point - 1);
    return pattern;
}

// Inserts a comma before each position whose count of remaining digits is a multiple of three:
// "1234567" (n = 7) gets commas before i = 1 and i = 4, giving "1,234,567". Expects plain digits
// with no sign.
QString groupDigits(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString formatInteger(qint64 value, const QString& format)
{
    const NumberPattern pattern = parseFormat(format);
    const bool negative = value < 0;
    // The magnitude of the smallest 64-bit number does not fit; go through unsigned.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    if (pattern.thousands)
        digits = groupDigits(digits);
    // Integers get only zeros after the point: 1234 with "#,##0.00" gives "1,234.00".
    if (pattern.decimals > 0)
        digits += QLatin1Char('.') + QString(pattern.decimals, QLatin1Char('0'));
    // The sign is added after grouping so that the comma logic sees digits only.
    return negative ? QLatin1Char('-') + digits : digits;
}

QString formatNumber(double value, const QString& format)
{
    const NumberPattern pattern = parseFormat(format);
    // NaN and infinities give an empty text.
    if (!std::isfinite(value))
        return QString();
    QString text = QString::number(std::fabs(value), 'f', pattern.decimals);
    // The sign follows the rounded text: -0.004 with two decimals gives "0.00", not "-0.00".
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString whole = text;
    QString fraction;
    const int point = int(text.indexOf(QLatin1Char('.')));
    // Only the whole part is grouped; the fraction keeps its point.
    if (point >= 0) {
        whole = text.left(point);
        fraction = text.mid(point);
    }
    if (pattern.thousands)
        whole = groupDigits(whole);
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString formatNumberValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Integer types keep all their digits by going through formatInteger rather than double.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return formatInteger(value.toLongLong(), format);
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Unsigned values above the largest qint64 cannot go through formatInteger and are written
        // through double instead.
        if (value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return formatInteger(value.toLongLong(), format);
        return formatNumber(value.toDouble(), format);
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), format);
    // Other types, mostly texts, are tried first as an integer, then as a double; a text that is
    // neither is returned trimmed and otherwise unchanged.
    default: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QString();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return formatInteger(whole, format);
        const double number = text.toDouble(&ok);
        return ok ? formatNumber(number, format) : text;
    }
    }
}

QString formatCurrency(const QVariant& value)
{
    return formatNumberValue(value, QStringLiteral("#,##0.00"));
}

QString formatDate(const QVariant& value)
{
    QDate date = dates::toDate(value);
    // A text that is no ISO date may still be a typed dd/MM/yyyy in the shown era, such as
    // "12/12/2569" under the Buddhist era.
    if (!date.isValid() && value.isValid() && !value.isNull())
        date = dates::parseShortDate(value.toString());
    return dates::shortDate(date);
}

QString displayString(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dates::shortDate(value.toDate());
    case QMetaType::QDateTime:
        return dates::shortDateTime(value.toDateTime());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits with no grouping, so 0.1 + 0.2 shows as "0.3".
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        // Byte arrays are read as UTF-8.
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

qint64 parseInteger(const QString& text, bool* ok)
{
    QString digits = text.trimmed();
    // Commas are dropped wherever they are, so "1,2,3" reads as 123.
    digits.remove(QLatin1Char(','));
    bool good = !digits.isEmpty();
    for (int i = 0; good && i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        // Only digits, and a minus as the very first character, are accepted; "+5" and "1.0" fail.
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(i == 0 && c == QLatin1Char('-')))
            good = false;
    }
    qint64 value = 0;
    if (good)
        value = digits.toLongLong(&good);
    if (ok)
        *ok = good;
    // A failed read returns 0 whether or not ok is given.
    return good ? value : 0;
}

} // namespace kit
