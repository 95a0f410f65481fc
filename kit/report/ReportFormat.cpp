/*
 * Turns numbers and field values into report text. formatValue chooses by the value's type: dates
 * and times go to the date formatter, and numbers go to formatNumber when a format is given. A
 * string goes to formatNumber only when it parses as a number. formatNumber rounds the value,
 * picks a section of the format by sign, and formatSection puts the digits into that section's
 * number span.
 */
#include "kit/report/ReportFormat.h"

#include "kit/format/BahtText.h"
#include "kit/format/DateFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace kit::report {

namespace {

// A section's number span runs from its first to its last of these characters. Everything before
// and after the span is literal text, and a ',' or '.' anywhere inside the span counts as part of
// it.
bool isDigitPlaceholder(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// One section: literal prefix, the number, literal suffix.
QString formatSection(double magnitude, const QString& section, bool minusSign)
{
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i)
        if (isDigitPlaceholder(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)   // a section without digits is printed as it stands
        return section;
    const QString core = section.mid(first, last - first + 1);
    const int point = core.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(core.size() - point - 1);
    const bool grouping = core.left(point < 0 ? core.size() : point).contains(QLatin1Char(','));

    // Example: magnitude 1234567.891 with "$#,##0.00" gives core "#,##0.00", decimals 2 and
    // grouping on. The digits "1234567.89" split into "1234567" and "89", commas go in at 4 and 1,
    // and the result is "$1,234,567.89".
    QString digits = QString::number(magnitude, 'f', decimals);
    QString whole = point < 0 ? digits : digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = decimals > 0 ? digits.section(QLatin1Char('.'), 1) : QString();
    // Commas go in from the right every three digits. The whole part never holds a sign, because
    // callers pass a magnitude.
    if (grouping)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString number = whole;
    if (decimals > 0)
        number += QLatin1Char('.') + fraction;
    return section.left(first) + (minusSign ? QStringLiteral("-") : QString()) + number + section.mid(last + 1);
}

} // namespace

QString formatNumber(double value, const QString& format)
{
    // The amount in Thai words, with what stands around the keyword: "([bahttext])".
    static const QString words = QStringLiteral("[bahttext]");
    if (format.contains(words, Qt::CaseInsensitive)) {
        QString text = format;
        return text.replace(words, kit::bahtText(value), Qt::CaseInsensitive);
    }
    const QStringList sections = format.split(QLatin1Char(';'));
    const QString positive = sections.value(0).isEmpty() ? QStringLiteral("#,0") : sections.value(0);
    // Decide the sign after rounding to the positive section's decimals, so that -0.4 with "#,0"
    // prints "0", not "-0".
    const int point = positive.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        while (point + 1 + decimals < positive.size() && isDigitPlaceholder(positive[point + 1 + decimals]))
            ++decimals;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // The zero section applies only when all three sections exist. With one or two sections, zero
    // prints through the positive section.
    if (rounded == 0 && sections.size() >= 3)
        return formatSection(0, sections[2], false);
    if (rounded < 0) {
        // An empty negative section, as in "#,0;", counts as absent, and a minus sign is added
        // instead.
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return formatSection(-rounded, sections[1], false);
        return formatSection(-rounded, positive, true);
    }
    // fabs clears the sign of the -0.0 that rounding can leave.
    return formatSection(std::fabs(rounded), positive, false);
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    // Dates in the user's calendar (the Buddhist era under a Thai locale), as on screen.
    case QMetaType::QDate:
        return kit::dates::format(value.toDate(), format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format);
    case QMetaType::QDateTime:
        return kit::dates::format(value.toDateTime(), format.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm") : format);
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short:
        return format.isEmpty() ? value.toString() : formatNumber(value.toDouble(), format);
    default:
        break;
    }
    // Other types, strings included, use the format only when their trimmed text parses as a
    // number: " 42.5 " with "#,0.00" gives "42.50". Text that does not parse is returned
    // unchanged.
    const QString text = value.toString();
    if (!format.isEmpty()) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (ok)
            return formatNumber(number, format);
    }
    return text;
}

} // namespace kit::report
