/*
 * Keeps one process-wide calendar choice and formats and parses dates with it. Years are shown in
 * the Buddhist era when that calendar is chosen, or, under FromLocale, when the system language is
 * Thai. Formatting rewrites each year field of a Qt format into a quoted literal of the shown
 * year. The chosen locale then writes the other fields. parseShortDate reverses the year through
 * realYear.
 */
#include "kit/format/DateFormat.h"

#include <QRegularExpression>

namespace kit::dates {

namespace {

// The Buddhist era starts 543 years before the Christian one (Thai years run January to
// December since 1941, so the offset is the same for the whole year).
constexpr int kBuddhistOffset = 543;

// Read by every function below. setCalendar changes it for all later calls.
Calendar g_calendar = Calendar::FromLocale;

bool thaiSystemLocale()
{
    return QLocale::system().language() == QLocale::Thai;
}

// The format with every run of 'y' outside quotes replaced by the shown year as a quoted
// literal, so that QLocale writes the rest (month names, day names, digits) as usual.
QString withShownYear(const QString& qtFormat, int year)
{
    // Buddhist example: 2024 becomes "2567". Year 5 becomes 548, padded to "0548".
    const QString full = QString::number(shownYear(year)).rightJustified(4, u'0');
    QString out;
    out.reserve(qtFormat.size() + 8);
    bool quoted = false;
    for (qsizetype i = 0; i < qtFormat.size(); ++i) {
        const QChar c = qtFormat.at(i);
        // A quote flips the quoted state. Letters between quotes, including y, are copied
        // untouched.
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted || c != u'y') {
            out += c;
            continue;
        }
        qsizetype run = 1;
        while (i + run < qtFormat.size() && qtFormat.at(i + run) == u'y')
            ++run;
        i += run - 1;
        // A run of exactly two y's takes the last two digits ("yy" gives '67'). Any other run
        // length writes the full four-digit year.
        out += u'\'' + (run == 2 ? full.right(2) : full) + u'\'';
    }
    return out;
}

} // namespace

void setCalendar(Calendar calendar)
{
    g_calendar = calendar;
}

Calendar calendar()
{
    return g_calendar;
}

Calendar calendarFromSetting(const QString& setting)
{
    // Trimmed and case-insensitive. An empty or unknown setting gives FromLocale.
    const QString s = setting.trimmed().toLower();
    if (s == u"buddhist")
        return Calendar::Buddhist;
    if (s == u"gregorian")
        return Calendar::Gregorian;
    return Calendar::FromLocale;
}

bool buddhistEra()
{
    switch (g_calendar) {
    case Calendar::Buddhist:
        return true;
    case Calendar::Gregorian:
        return false;
    case Calendar::FromLocale:
        break;
    }
    return thaiSystemLocale();
}

QLocale locale()
{
    // Forcing Buddhist on a non-Thai system also switches to the Thai locale, so month names match
    // the era. Forcing Gregorian on a Thai system keeps the system locale.
    if (g_calendar == Calendar::Buddhist && !thaiSystemLocale())
        return QLocale(QLocale::Thai, QLocale::Thailand);
    return QLocale::system();
}

int shownYear(int year)
{
    return buddhistEra() ? year + kBuddhistOffset : year;
}

int realYear(int shown)
{
    return buddhistEra() ? shown - kBuddhistOffset : shown;
}

QString format(const QDate& date, const QString& qtFormat)
{
    if (!date.isValid())
        return QString();
    return locale().toString(date, withShownYear(qtFormat, date.year()));
}

QString format(const QDateTime& dateTime, const QString& qtFormat)
{
    if (!dateTime.isValid())
        return QString();
    return locale().toString(dateTime, withShownYear(qtFormat, dateTime.date().year()));
}

QString shortDate(const QDate& date)
{
    return format(date, QStringLiteral("dd/MM/yyyy"));
}

QString shortDateTime(const QDateTime& dateTime)
{
    return format(dateTime, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString longDate(const QDate& date)
{
    return format(date, QStringLiteral("dd MMMM yyyy"));
}

QDate toDate(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QDate();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        // Other types are read as text, first ten characters in ISO form: "2024-03-05 10:00:00"
        // gives 5 March 2024. No era conversion is done here.
        return QDate::fromString(value.toString().left(10), Qt::ISODate);
    }
}

QDate parseShortDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return QDate();
    // Order is day/month/year, and the year is read as shown: with Buddhist years, "05/03/2567"
    // gives 5 March 2024. An impossible day or month yields an invalid QDate.
    return QDate(realYear(m.captured(3).toInt()), m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace kit::dates
