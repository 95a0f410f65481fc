#pragma once
// The one place where dates become text for the user and typed text becomes a date.
//
// Under a Thai locale (LANG=th_TH.UTF-8), or when the installation chooses the Buddhist calendar,
// every year shown counts in the Buddhist era (Gregorian + 543: 2026 is shown 2569) and month
// names are Thai; a year typed into a date editor is read in the same era. Otherwise dates are
// shown with the Christian year and the system locale's month names. Stored values are always
// real dates (QDate / QDateTime): only their text changes.
//
// Editors, grids, the clock, reports and print dates all go through these functions; a window
// that shows a date itself calls them too, never QDate::toString.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace kit::dates {

enum class Calendar {
    FromLocale, // Buddhist era under a Thai system locale, Christian otherwise (the default)
    Buddhist,   // always the Buddhist era, Thai month names
    Gregorian,  // always the Christian year, the system locale's month names
};

// Chooses the calendar; FromLocale looks at QLocale::system() at each call.
void setCalendar(Calendar calendar);
Calendar calendar();
// Reads an installation setting: "buddhist" or "gregorian" (any case); anything else, also an
// empty text, means FromLocale.
Calendar calendarFromSetting(const QString& setting);

// Whether years are shown (and typed) in the Buddhist era now.
bool buddhistEra();
// The locale whose month and day names are used.
QLocale locale();
// A Gregorian year as shown (2026 -> 2569 in the Buddhist era) and back.
int shownYear(int year);
int realYear(int shownYear);

// dd/MM/yyyy; "" for an invalid date.
QString shortDate(const QDate& date);
// dd/MM/yyyy hh:mm:ss; "" for an invalid date-time.
QString shortDateTime(const QDateTime& dateTime);
// dd MMMM yyyy: "12 ธันวาคม 2569", "12 December 2026".
QString longDate(const QDate& date);
// Any QDate/QDateTime format ("d MMM yy", "MMMM yyyy", ...): the year tokens yy and yyyy are
// written in the shown era, the rest by locale().
QString format(const QDate& date, const QString& qtFormat);
QString format(const QDateTime& dateTime, const QString& qtFormat);

// A field value (QDate, QDateTime or an ISO text "yyyy-MM-dd...") as a date; invalid otherwise.
QDate toDate(const QVariant& value);

// Reads a typed date "dd/MM/yyyy" or "d/M/yyyy", the year in the shown era. Invalid when the text
// is no complete, real date.
QDate parseShortDate(const QString& text);

} // namespace kit::dates
