#pragma once
// Display formats for numbers, fixed (not taken from the system's regional settings) so that the
// screen, the exports and the tests agree. Dates are written by format/DateFormat.h (dd/MM/yyyy, the
// year in the era of the user's calendar).
#include <QDate>
#include <QString>
#include <QVariant>

namespace kit {

// Formats like "#,##0", "#,##0.00", "0", "0.00": thousands separators when the format has a
// comma, as many decimals as the format has after its point. An empty format means "#,##0".
QString formatNumber(double value, const QString& format = QStringLiteral("#,##0"));
QString formatInteger(qint64 value, const QString& format = QStringLiteral("#,##0"));
// A field value in a number format; NULL and empty texts give "".
QString formatNumberValue(const QVariant& value, const QString& format = QStringLiteral("#,##0"));
// Two decimals with thousands separators.
QString formatCurrency(const QVariant& value);
// dd/MM/yyyy through kit::dates (Buddhist year under a Thai locale); NULL or an invalid date gives "".
QString formatDate(const QVariant& value);
// The plain text of a field value: NULL gives "", dates dd/MM/yyyy (kit::dates), times hh:mm:ss.
QString displayString(const QVariant& value);

// Reads "1,234" or "-56" (separators allowed, nothing else). ok = false for anything else.
qint64 parseInteger(const QString& text, bool* ok);

} // namespace kit
