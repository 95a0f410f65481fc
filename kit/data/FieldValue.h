#pragma once
// Conversions of a field's value to the types windows ask for, with the errors a user can read.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kit::fieldvalue {

bool isNull(const QVariant& v);
QString toText(const QVariant& v);            // NULL -> ""
qint64 toInteger(const QVariant& v);          // NULL -> 0; throws ConversionError
double toFloat(const QVariant& v);            // NULL -> 0; throws ConversionError
QDate toDate(const QVariant& v);              // NULL -> invalid date; throws ConversionError
QDateTime toDateTime(const QVariant& v);      // NULL -> invalid; throws ConversionError
QByteArray toBytes(const QVariant& v);        // NULL -> empty
bool sameValue(const QVariant& a, const QVariant& b);   // NULL equals NULL; 5 equals "5" only as text
// The same type and the same value: what makes two statement parameters the same to the server
// (5 and "5" are not, nor a NULL number and a NULL text, nor a null text and an empty one).
bool identical(const QVariant& a, const QVariant& b);

} // namespace kit::fieldvalue
