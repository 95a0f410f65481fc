#include "kit/xls/BiffRecords.h"

#include "kit/xls/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kit::xls {

void appendRecord(QByteArray& out, quint16 id, const QByteArray& data)
{
    ByteSink s(out);
    s.u16(id);
    s.u16(static_cast<quint16>(data.size()));
    out.append(data);
}

QByteArray bofRecord(SubstreamType type)
{
    QByteArray d;
    ByteSink s(d);
    s.u16(0x0600);                        // BIFF8
    s.u16(static_cast<quint16>(type));
    s.u16(0x0DBB);                        // build identifier
    s.u16(0x07CC);                        // build year
    s.u32(0);                             // file history flags
    s.u32(0x00000006);                    // lowest version that can read all records: BIFF8
    QByteArray out;
    appendRecord(out, record::Bof, d);
    return out;
}

QByteArray eofRecord()
{
    QByteArray out;
    appendRecord(out, record::Eof, {});
    return out;
}

namespace {
bool isWide(const QString& s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() > 0xFF; });
}

void appendChars(ByteSink& sink, const QString& s, bool wide)
{
    sink.u8(wide ? 0x01 : 0x00);
    for (QChar c : s) {
        if (wide)
            sink.u16(c.unicode());
        else
            sink.u8(static_cast<quint8>(c.unicode()));
    }
}
} // namespace

QByteArray shortUnicodeString(const QString& s)
{
    const QString t = s.left(255);
    QByteArray d;
    ByteSink sink(d);
    sink.u8(static_cast<quint8>(t.size()));
    appendChars(sink, t, isWide(t));
    return d;
}

QByteArray unicodeString(const QString& s)
{
    QByteArray d;
    ByteSink sink(d);
    sink.u16(static_cast<quint16>(s.size()));
    appendChars(sink, s, isWide(s));
    return d;
}

bool encodeRk(double value, quint32& rk)
{
    // Whole numbers in the signed 30-bit range.
    if (value >= -536870912.0 && value <= 536870911.0 && value == std::floor(value)
        && !(value == 0.0 && std::signbit(value))) {
        rk = (static_cast<quint32>(static_cast<qint32>(value)) << 2) | 0x2;
        return true;
    }
    // Numbers whose IEEE bits below the top 30 are all zero.
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x3FFFFFFFFULL) == 0) {
        rk = static_cast<quint32>(bits >> 32);
        return true;
    }
    // Hundredths stored as a whole number (amounts with two decimals), when dividing
    // by 100 gives back exactly the same double.
    const double scaled = value * 100.0;
    if (std::isfinite(scaled) && scaled >= -536870912.0 && scaled <= 536870911.0) {
        const double whole = std::round(scaled);
        if (whole / 100.0 == value) {
            rk = (static_cast<quint32>(static_cast<qint32>(whole)) << 2) | 0x3;
            return true;
        }
    }
    return false;
}

} // namespace kit::xls
