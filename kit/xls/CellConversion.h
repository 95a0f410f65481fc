#pragma once
// Turns a field value (as a dataset holds it) into a spreadsheet cell of the
// column's kind: numbers stay numbers, dates dates, texts texts.
#include "kit/xls/XlsCell.h"

#include <QVariant>

namespace kit {

enum class XlsValueKind {
    Text,     // written as text, whatever it holds ("0012" stays "0012")
    Number,   // whole or decimal number, shown as is
    Amount,   // number shown with thousands separators "#,##0"
    Money,    // number shown with two decimals "#,##0.00"
    Date,     // date, or date and time when it has one
    Code,     // code value: a number when the field is numeric, else its text
};

// A null value gives an empty cell (keeping the column's number format); a text in a
// number or date column that does not read as one is written as text, so nothing is lost.
XlsCell xlsCellFromValue(XlsValueKind kind, const QVariant& value);

} // namespace kit
