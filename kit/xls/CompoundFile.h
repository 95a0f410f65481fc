#pragma once
// Writes a compound file (the OLE2 container of Office 97-2003 documents) holding
// one stream: 512-byte sectors, the FAT (with DIFAT sectors when the FAT outgrows
// the 109 slots of the header) and a directory with the root entry and the stream.
#include <QIODevice>
#include <QString>
#include <functional>

namespace kit::xls {

// Streams shorter than this would belong in the mini stream; callers pad to it.
inline constexpr qint64 MiniStreamCutoff = 4096;

struct CompoundLayout {
    quint32 streamSectors = 0;
    quint32 directorySector = 0;
    quint32 fatSectors = 0;
    quint32 firstFatSector = 0;
    quint32 difatSectors = 0;
    quint32 firstDifatSector = 0;
    quint32 totalSectors = 0;

    // Places the stream first, then the directory, the FAT and the DIFAT.
    static CompoundLayout forStream(qint64 streamSize);
};

// Writes the whole file to `out`. `writeStream` must write exactly `streamSize`
// bytes (at least MiniStreamCutoff); a short or long write is an error.
// Throws kit::Error when writing fails.
void writeCompoundFile(QIODevice& out, const QString& streamName, qint64 streamSize,
                       const std::function<void(QIODevice&)>& writeStream);

} // namespace kit::xls
