/*
 * Little-endian packing. The put* functions write a value's bytes, lowest first, into a caller
 * buffer of at least 1, 2, 4 or 8 bytes. ByteSink appends the same encodings to a QByteArray it
 * refers to but does not own.
 */
#pragma once
// Little-endian byte packing for the binary spreadsheet and container formats.
#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace kit::xls {

inline void putU8(char* at, quint8 v) { at[0] = static_cast<char>(v); }
// Example: 0x1234 is written as 0x34 then 0x12, whatever the host's byte order.
inline void putU16(char* at, quint16 v)
{
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}
inline void putU32(char* at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// memcpy takes the double's bit pattern without aliasing trouble; the 64 bits are then written low
// byte first, the same way as putU32.
inline void putF64(char* at, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Appends little-endian values to a byte array.
class ByteSink {
public:
    // Only a reference is kept, so the array must outlive the sink, and every sink over the same
    // array appends to it.
    explicit ByteSink(QByteArray& out) : m_out(out) {}
    void u8(quint8 v) { m_out.append(static_cast<char>(v)); }
    void u16(quint16 v)
    {
        char b[2];
        putU16(b, v);
        m_out.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        putU32(b, v);
        m_out.append(b, 4);
    }
    void f64(double v)
    {
        char b[8];
        putF64(b, v);
        m_out.append(b, 8);
    }
    void bytes(const char* data, qsizetype n) { m_out.append(data, n); }
    // Appends n zero bytes, used for reserved or padding fields.
    void zeros(qsizetype n) { m_out.append(n, '\0'); }
    qsizetype size() const { return m_out.size(); }
    QByteArray& array() { return m_out; }

private:
    QByteArray& m_out;
};

} // namespace kit::xls
