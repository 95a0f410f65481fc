#pragma once
// An amount of baht in Thai words, as Thai government documents and cheques write it
// ("หนึ่งล้านสองแสนหกหมื่นบาทถ้วน", "หนึ่งบาทห้าสิบสตางค์"): the text of the spreadsheet
// function BAHTTEXT.
#include <QString>

namespace kit {

// The amount is rounded to whole satang, half away from zero, as it is written in decimal
// (0.255 -> 26 satang, 1.005 -> 1 baht 1 satang), so that a figure typed with three decimals
// rounds the way a person reading it would. Negative amounts begin with "ลบ"; zero is
// "ศูนย์บาทถ้วน". Amounts beyond what a double holds to the satang (about 10^13 baht) lose
// their last digits.
QString bahtText(double amount);

// The same from a whole number of satang.
QString bahtTextFromSatang(qint64 satang);

} // namespace kit
