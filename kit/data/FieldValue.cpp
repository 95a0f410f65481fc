/*
 * Turns a field's QVariant into text, numbers, dates or bytes, and compares two values. Each
 * converter returns its type's empty value for an invalid or null variant and passes a matching
 * type straight through. Otherwise it parses the value's toText, so text is the common route.
 * Anything it cannot read throws ConversionError via notValid.
 */
#include "kit/data/FieldValue.h"
#include "kit/data/Errors.h"

#include <cmath>

namespace kit::fieldvalue {

namespace {

[[noreturn]] void notValid(const QString& text, const char* what)
{
    throw ConversionError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// Only these types are parsed from their text; numbers and other types are converted by QVariant
// directly.
bool isTextual(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

QDateTime parseDateTime(const QString& text)
{
    // The formats are tried in this order and the first valid parse wins; a text with only the
    // date part becomes midnight of that day. An invalid result means no format matched.
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString toText(const QVariant& v)
{
    if (isNull(v))
        return QString();
    // Dates and date-times get fixed formats that parseDateTime reads back, so toText followed by
    // toDate or toDateTime round-trips.
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 gives "0.1" rather than a
        // seventeen-digit tail.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

qint64 toInteger(const QVariant& v)
{
    if (isNull(v))
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return v.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 u = v.toULongLong();
        // An unsigned value above the qint64 maximum, such as 2^63, cannot be returned and throws
        // instead of wrapping.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            notValid(v.toString(), "integer value");
        return qint64(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // The 9.2e18 bound stays below the qint64 limit, so llround cannot overflow; llround
        // rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            notValid(toText(v), "integer value");
        return qint64(std::llround(d));
    }
    default:
        break;
    }
    if (isTextual(v)) {
        const QString text = toText(v);
        bool ok = false;
        // Surrounding spaces are dropped, so " 42 " gives 42, but "4.2" fails and throws.
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok)
            notValid(text, "integer value");
        return n;
    }
    // Any other type, a date for instance, throws with its text.
    notValid(toText(v), "integer value");
}

double toFloat(const QVariant& v)
{
    if (isNull(v))
        return 0.0;
    if (isTextual(v)) {
        const QString text = toText(v);
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok)
            notValid(text, "floating point value");
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        notValid(toText(v), "floating point value");
    return d;
}

QDate toDate(const QVariant& v)
{
    if (isNull(v))
        return QDate();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        break;
    }
    const QString text = toText(v).trimmed();
    // Blank text counts as no date rather than an error, unlike toInteger.
    if (text.isEmpty())
        return QDate();
    const QDateTime dt = parseDateTime(text);
    if (!dt.isValid())
        notValid(text, "date");
    return dt.date();
}

QDateTime toDateTime(const QVariant& v)
{
    if (isNull(v))
        return QDateTime();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        // A bare date becomes its start of day, the same time the "yyyy-MM-dd" format gives for
        // text.
        return v.toDate().startOfDay();
    case QMetaType::QDateTime:
        return v.toDateTime();
    default:
        break;
    }
    const QString text = toText(v).trimmed();
    if (text.isEmpty())
        return QDateTime();
    const QDateTime dt = parseDateTime(text);
    if (!dt.isValid())
        notValid(text, "date and time");
    return dt;
}

QByteArray toBytes(const QVariant& v)
{
    if (isNull(v))
        return QByteArray();
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return toText(v).toUtf8();
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn;
    if (a.metaType() == b.metaType())
        return a == b;
    // Different types compare by text: an int 5 and a double 5.0 both give "5" and match.
    return toText(a) == toText(b);
}

bool identical(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull() || a != b)
        return false;
    // A null text or byte array equals an empty one as a QVariant, but the driver sends it as NULL.
    switch (a.typeId()) {
    case QMetaType::QString:
        return a.toString().isNull() == b.toString().isNull();
    case QMetaType::QByteArray:
        return a.toByteArray().isNull() == b.toByteArray().isNull();
    default:
        return true;
    }
}

} // namespace kit::fieldvalue
