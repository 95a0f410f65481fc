#pragma once
// How report elements turn values into text.
#include <QString>
#include <QVariant>

namespace kit::report {

// Formats a number with a format of up to three sections "positive;negative;zero", each like
// "#,0", "#,##0.00" or "0": a comma groups thousands, the digits after a point give the
// decimals, any other characters around the digits are printed as they stand. Without a
// negative section a minus sign goes before negatives. "#,0;-#,0": 1234567 -> "1,234,567",
// -1234 -> "-1,234". A format holding "[bahttext]" prints the amount in Thai words there, rounded
// to satang, with the rest of the format around it: "([bahttext])" -> "(หนึ่งร้อยบาทถ้วน)".
QString formatNumber(double value, const QString& format);

// The text of a field value: numbers in `format` when one is given (numeric texts too), dates
// and times in `format` when given (else dd/MM/yyyy and dd/MM/yyyy HH:mm), NULL as "".
QString formatValue(const QVariant& value, const QString& format);

} // namespace kit::report
