#pragma once
// Record identifiers and builders of the BIFF8 workbook stream.
#include <QByteArray>
#include <QString>

namespace kit::xls {

// A record is a 4-byte header (id, length) and at most this many data bytes.
inline constexpr int MaxRecordData = 8224;

namespace record {
inline constexpr quint16 Bof = 0x0809;
inline constexpr quint16 Eof = 0x000A;
inline constexpr quint16 CodePage = 0x0042;
inline constexpr quint16 Window1 = 0x003D;
inline constexpr quint16 Date1904 = 0x0022;
inline constexpr quint16 Font = 0x0031;
inline constexpr quint16 Format = 0x041E;
inline constexpr quint16 Xf = 0x00E0;
inline constexpr quint16 Style = 0x0293;
inline constexpr quint16 BoundSheet = 0x0085;
inline constexpr quint16 SST = 0x00FC;
inline constexpr quint16 Continue = 0x003C;
inline constexpr quint16 ExtSST = 0x00FF;
inline constexpr quint16 Dimensions = 0x0200;
inline constexpr quint16 ColInfo = 0x007D;
inline constexpr quint16 Window2 = 0x023E;
inline constexpr quint16 Number = 0x0203;
inline constexpr quint16 Rk = 0x027E;
inline constexpr quint16 LabelSst = 0x00FD;
inline constexpr quint16 Blank = 0x0201;
} // namespace record

// Appends one record (header and data) to `out`.
void appendRecord(QByteArray& out, quint16 id, const QByteArray& data);

// Substream types of the BOF record.
enum class SubstreamType : quint16 { Globals = 0x0005, Worksheet = 0x0010 };
QByteArray bofRecord(SubstreamType type);
QByteArray eofRecord();

// A string with a 1-byte length (sheet and font names) or a 2-byte length (formats),
// each followed by the 8/16-bit flag and the characters.
QByteArray shortUnicodeString(const QString& s);
QByteArray unicodeString(const QString& s);

// The 30-bit packed form of a number, when it has one that reads back exactly.
bool encodeRk(double value, quint32& rk);

} // namespace kit::xls
