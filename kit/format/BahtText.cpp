#include "kit/format/BahtText.h"

#include <QStringList>
#include <cmath>

namespace kit {

namespace {

const QStringList& digitWords()
{
    static const QStringList words{
        QStringLiteral("ศูนย์"), QStringLiteral("หนึ่ง"), QStringLiteral("สอง"), QStringLiteral("สาม"),
        QStringLiteral("สี่"),   QStringLiteral("ห้า"),   QStringLiteral("หก"),   QStringLiteral("เจ็ด"),
        QStringLiteral("แปด"),  QStringLiteral("เก้า")};
    return words;
}

// A number below one million in words, without the word for zero: the places from the
// hundred-thousands down, "สิบ" without "หนึ่ง", "ยี่สิบ" for twenty, and "เอ็ด" for a one in
// the units place after a tens digit (11, 21; 101 is "หนึ่งร้อยหนึ่ง", as BAHTTEXT writes it).
QString belowMillion(qint64 n)
{
    static const QStringList places{QString(), QStringLiteral("สิบ"), QStringLiteral("ร้อย"),
                                    QStringLiteral("พัน"), QStringLiteral("หมื่น"), QStringLiteral("แสน")};
    QString text;
    for (int place = 5; place >= 0; --place) {
        qint64 scale = 1;
        for (int i = 0; i < place; ++i)
            scale *= 10;
        const int digit = int(n / scale % 10);
        if (digit == 0)
            continue;
        if (place == 1 && digit == 1)
            text += places[1];
        else if (place == 1 && digit == 2)
            text += QStringLiteral("ยี่") + places[1];
        else if (place == 0 && digit == 1 && n / 10 % 10 != 0)
            text += QStringLiteral("เอ็ด");
        else
            text += digitWords()[digit] + places[place];
    }
    return text;
}

// Any whole number in words: groups of six digits joined by "ล้าน" (11,000,000 is
// "สิบเอ็ดล้าน", 10^11 "หนึ่งแสนล้าน").
QString wholeNumber(qint64 n)
{
    if (n < 1000000)
        return belowMillion(n);
    const qint64 millions = n / 1000000;
    return wholeNumber(millions) + QStringLiteral("ล้าน") + belowMillion(n % 1000000);
}

} // namespace

QString bahtTextFromSatang(qint64 satang)
{
    const bool negative = satang < 0;
    // The magnitude of the smallest 64-bit number does not fit; go through unsigned.
    const quint64 magnitude = negative ? quint64(0) - quint64(satang) : quint64(satang);
    const qint64 baht = qint64(magnitude / 100);
    const qint64 rest = qint64(magnitude % 100);
    QString text;
    if (baht > 0)
        text = wholeNumber(baht) + QStringLiteral("บาท");
    if (rest > 0)
        text += belowMillion(rest) + QStringLiteral("สตางค์");
    else if (baht > 0)
        text += QStringLiteral("ถ้วน");
    else
        text = QStringLiteral("ศูนย์บาทถ้วน");
    return negative ? QStringLiteral("ลบ") + text : text;
}

QString bahtText(double amount)
{
    if (!std::isfinite(amount))
        return QString();
    // Round the decimal the amount stands for (its shortest exact-enough text, 15 significant
    // digits), not its binary neighbour: 1.005 is stored as 1.00499999..., yet reads 1.005.
    const double magnitude = std::fabs(amount);
    const int wholeDigits = int(std::floor(std::log10(std::max(magnitude, 1.0)))) + 1;
    const QString decimal = QString::number(magnitude, 'f', std::max(0, 15 - wholeDigits));
    const int point = int(decimal.indexOf(QLatin1Char('.')));
    const QString whole = point < 0 ? decimal : decimal.left(point);
    const QString fraction = (point < 0 ? QString() : decimal.mid(point + 1)) + QStringLiteral("000");
    qint64 satang = whole.toLongLong() * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= QLatin1Char('5'))
        ++satang;
    return bahtTextFromSatang(amount < 0 ? -satang : satang);
}

} // namespace kit
