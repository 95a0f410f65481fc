/*
 * Writes a version-3 compound file holding one stream. The layout is the header, the stream's
 * sectors from sector 0, one directory sector, the FAT sectors, then any DIFAT sectors.
 * CompoundLayout::forStream works out where each part goes from the stream size alone, so the
 * header and all tables can be built before any stream byte is written. writeCompoundFile passes
 * the caller's bytes through a callback between the header and the tables, then checks the byte
 * count. No mini stream or mini FAT is written, which is why streams under MiniStreamCutoff are
 * refused.
 */
#include "kit/xls/CompoundFile.h"

#include "kit/data/Errors.h"
#include "kit/xls/LittleEndian.h"

#include <QByteArray>

namespace kit::xls {

namespace {

constexpr int SectorSize = 512;
constexpr quint32 EntriesPerFatSector = SectorSize / 4;          // 128
constexpr quint32 HeaderDifatSlots = 109;
// Each DIFAT sector holds 127 FAT sector numbers; its last 4 bytes name the next DIFAT sector.
constexpr quint32 FatSlotsPerDifatSector = EntriesPerFatSector - 1; // last slot links on

constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 NoStream = 0xFFFFFFFF;

void writeAll(QIODevice& out, const QByteArray& bytes)
{
    // A short write becomes a kit::Error carrying the device's error text.
    if (out.write(bytes) != bytes.size())
        throw kit::Error(out.errorString());
}

QByteArray header(const CompoundLayout& layout)
{
    QByteArray h(SectorSize, '\0');
    char* p = h.data();
    static const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(p, signature, 8);
    putU16(p + 0x18, 0x003E);            // minor version
    putU16(p + 0x1A, 0x0003);            // major version 3: 512-byte sectors
    putU16(p + 0x1C, 0xFFFE);            // little-endian byte order mark
    putU16(p + 0x1E, 9);                 // sector shift: 2^9 = 512
    putU16(p + 0x20, 6);                 // mini sector shift: 2^6 = 64
    putU32(p + 0x28, 0);                 // directory sector count: unused in version 3
    putU32(p + 0x2C, layout.fatSectors);
    putU32(p + 0x30, layout.directorySector);
    putU32(p + 0x34, 0);                 // transaction signature
    putU32(p + 0x38, MiniStreamCutoff);
    putU32(p + 0x3C, EndOfChain);        // no mini FAT
    putU32(p + 0x40, 0);
    putU32(p + 0x44, layout.difatSectors ? layout.firstDifatSector : EndOfChain);
    putU32(p + 0x48, layout.difatSectors);
    // The header holds the first 109 FAT sector numbers and fills unused slots with FreeSect; any
    // further FAT sectors are listed in the DIFAT sectors.
    for (quint32 i = 0; i < HeaderDifatSlots; ++i)
        putU32(p + 0x4C + 4 * i, i < layout.fatSectors ? layout.firstFatSector + i : FreeSect);
    return h;
}

void putDirectoryEntry(char* e, const QString& name, quint8 type, quint32 child,
                       quint32 startSector, quint64 size)
{
    // Names are UTF-16 with a terminating zero, at most 31 characters.
    const QString n = name.left(31);
    for (qsizetype i = 0; i < n.size(); ++i)
        putU16(e + 2 * i, n.at(i).unicode());
    // The length is in bytes and includes the terminating zero, which the zero-filled buffer
    // already holds: "Root Entry", 10 characters, gives 22.
    putU16(e + 0x40, static_cast<quint16>((n.size() + 1) * 2));
    putU8(e + 0x42, type);
    putU8(e + 0x43, 1);                  // black: a one-node tree is trivially balanced
    putU32(e + 0x44, NoStream);          // left sibling
    putU32(e + 0x48, NoStream);          // right sibling
    putU32(e + 0x4C, child);
    putU32(e + 0x74, startSector);
    putU32(e + 0x78, static_cast<quint32>(size));
    putU32(e + 0x7C, static_cast<quint32>(size >> 32));
}

QByteArray directory(const CompoundLayout& layout, const QString& streamName, qint64 streamSize)
{
    // A 512-byte directory sector holds four 128-byte entries.
    QByteArray d(SectorSize, '\0');
    char* p = d.data();
    // Entry 0 is the root storage (type 5), whose child is entry 1, the stream (type 2); the
    // stream starts at sector 0, or at EndOfChain when it has no sectors.
    putDirectoryEntry(p, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    putDirectoryEntry(p + 128, streamName, 2, NoStream, layout.streamSectors ? 0 : EndOfChain,
                      static_cast<quint64>(streamSize));
    // The two remaining entries are unused: zero except for their links.
    for (int i = 2; i < 4; ++i) {
        char* e = p + 128 * i;
        putU32(e + 0x44, NoStream);
        putU32(e + 0x48, NoStream);
        putU32(e + 0x4C, NoStream);
    }
    return d;
}

QByteArray fat(const CompoundLayout& layout)
{
    QByteArray f(qsizetype(layout.fatSectors) * SectorSize, '\0');
    char* p = f.data();
    const quint32 entries = layout.fatSectors * EntriesPerFatSector;
    // Every entry of every FAT sector is written. Stream sector s chains to s+1, and the last one
    // ends the chain. The directory ends its own one-sector chain. FAT and DIFAT sectors get their
    // special markers, and any slot past the file stays FreeSect.
    for (quint32 s = 0; s < entries; ++s) {
        quint32 v = FreeSect;
        if (s < layout.streamSectors)
            v = (s + 1 == layout.streamSectors) ? EndOfChain : s + 1;
        else if (s == layout.directorySector)
            v = EndOfChain;
        else if (s >= layout.firstFatSector && s < layout.firstFatSector + layout.fatSectors)
            v = FatSect;
        else if (layout.difatSectors && s >= layout.firstDifatSector
                 && s < layout.firstDifatSector + layout.difatSectors)
            v = DifSect;
        putU32(p + 4 * s, v);
    }
    return f;
}

QByteArray difat(const CompoundLayout& layout)
{
    QByteArray d(qsizetype(layout.difatSectors) * SectorSize, '\0');
    char* p = d.data();
    // The DIFAT continues where the header's 109 slots end, so FAT sector number 109 goes in the
    // first slot of the first DIFAT sector.
    quint32 fatIndex = HeaderDifatSlots;
    for (quint32 k = 0; k < layout.difatSectors; ++k) {
        char* sector = p + qsizetype(k) * SectorSize;
        for (quint32 slot = 0; slot < FatSlotsPerDifatSector; ++slot, ++fatIndex)
            putU32(sector + 4 * slot,
                   fatIndex < layout.fatSectors ? layout.firstFatSector + fatIndex : FreeSect);
        const bool last = k + 1 == layout.difatSectors;
        // Each DIFAT sector links to the next one, and the last ends with EndOfChain.
        putU32(sector + 4 * FatSlotsPerDifatSector, last ? EndOfChain : layout.firstDifatSector + k + 1);
    }
    return d;
}

} // namespace

CompoundLayout CompoundLayout::forStream(qint64 streamSize)
{
    CompoundLayout l;
    // Rounds up: 5000 bytes take 10 sectors (5120 bytes).
    l.streamSectors = static_cast<quint32>((streamSize + SectorSize - 1) / SectorSize);
    l.directorySector = l.streamSectors;
    l.firstFatSector = l.directorySector + 1;
    // Grow the FAT until it maps every sector, its own and the DIFAT's included.
    l.fatSectors = 1;
    // The FAT must also map its own sectors and the DIFAT's, so one more FAT sector can itself
    // need another; the loop stops at the first count that covers everything. For 5000 bytes, 10
    // stream sectors, 1 directory and 1 FAT make 12 sectors, within one FAT sector's 128 entries.
    for (;;) {
        // 110 FAT sectors leave one beyond the header's 109 slots, which needs one DIFAT sector.
        l.difatSectors = l.fatSectors > HeaderDifatSlots
            ? (l.fatSectors - HeaderDifatSlots + FatSlotsPerDifatSector - 1) / FatSlotsPerDifatSector
            : 0;
        // The header is not a numbered sector, so it is not counted.
        l.totalSectors = l.streamSectors + 1 + l.fatSectors + l.difatSectors;
        if (l.fatSectors * EntriesPerFatSector >= l.totalSectors)
            break;
        ++l.fatSectors;
    }
    l.firstDifatSector = l.firstFatSector + l.fatSectors;
    return l;
}

void writeCompoundFile(QIODevice& out, const QString& streamName, qint64 streamSize,
                       const std::function<void(QIODevice&)>& writeStream)
{
    // Without a mini FAT, a stream under the cutoff would be looked for in the mini stream, which
    // is never written.
    if (streamSize < MiniStreamCutoff)
        throw kit::Error(QStringLiteral("internal error: stream of %1 bytes is below the mini stream cutoff")
                             .arg(streamSize));
    const CompoundLayout layout = CompoundLayout::forStream(streamSize);
    writeAll(out, header(layout));

    // The stream is measured by the device position, so the callback must write exactly streamSize
    // bytes at the current position and must not seek.
    const qint64 start = out.pos();
    writeStream(out);
    const qint64 written = out.pos() - start;
    if (written != streamSize)
        throw kit::Error(QStringLiteral("internal error: stream wrote %1 bytes, expected %2")
                             .arg(written).arg(streamSize));
    // Pads the last stream sector with zeros so the directory starts on a sector boundary; 5000
    // bytes get 120 bytes of padding.
    const qint64 tail = qint64(layout.streamSectors) * SectorSize - streamSize;
    if (tail > 0)
        writeAll(out, QByteArray(tail, '\0'));

    writeAll(out, directory(layout, streamName, streamSize));
    writeAll(out, fat(layout));
    // DIFAT sectors are written only when the FAT outgrows the header's 109 slots.
    if (layout.difatSectors)
        writeAll(out, difat(layout));
}

} // namespace kit::xls
