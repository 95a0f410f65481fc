#include "kit/xls/SharedStrings.h"

#include "kit/xls/BiffRecords.h"
#include "kit/xls/LittleEndian.h"

#include <algorithm>

namespace kit::xls {

namespace {

// Builds a chain of one SST record and as many CONTINUE records as needed.
class RecordChain {
public:
    explicit RecordChain(QByteArray& out) : m_out(out) { open(record::SST); }

    // Stream position of the next byte.

    qsizetype room() const { return MaxRecordData - dataSize(); }
    // Offset of the next byte from the start of the current record's header.
    quint16 offsetInRecord() const { return static_cast<quint16>(m_out.size() - m_recordStart); }
    qsizetype position() const { return m_out.size(); }

    void startContinue()
    {
        close();
        open(record::Continue);
    }
    void append(const char* data, qsizetype n) { m_out.append(data, n); }
    void finish() { close(); }

private:
    qsizetype dataSize() const { return m_out.size() - m_recordStart - 4; }
    void open(quint16 id)
    {
        m_recordStart = m_out.size();
        char h[4];
        putU16(h, id);
        putU16(h + 2, 0);
        m_out.append(h, 4);
    }
    void close() { putU16(m_out.data() + m_recordStart + 2, static_cast<quint16>(dataSize())); }

    QByteArray& m_out;
    qsizetype m_recordStart = 0;
};

bool needsWideChars(const QString& s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() > 0xFF; });
}

} // namespace

void SharedStrings::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        if (!s.entry)
            continue;
        size_t i = s.hash & mask;
        while (m_slots[i].entry)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

quint32 SharedStrings::add(const QString& text)
{
    ++m_references;
    // Keep the table at most half full.
    if (size_t(m_strings.size()) * 2 >= m_slots.size())
        grow();
    const size_t hash = qHash(text, size_t(0));
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    for (; m_slots[i].entry; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.hash == hash && m_strings.at(s.entry - 1) == text)
            return s.entry - 1;
    }
    const auto index = static_cast<quint32>(m_strings.size());
    m_slots[i] = Slot{hash, index + 1};
    m_strings.append(text);
    m_bytes += 3 + text.size() * (needsWideChars(text) ? 2 : 1);
    return index;
}

void SharedStrings::appendTo(QByteArray& out) const
{
    // Room for the strings, a few bytes more for each CONTINUE record, and EXTSST.
    out.reserve(out.size() + 12 + m_bytes + (m_bytes / (MaxRecordData - 8) + 1) * 5 + 1030);
    RecordChain chain(out);
    char counts[8];
    putU32(counts, m_references);
    putU32(counts + 4, uniqueCount());
    chain.append(counts, 8);

    // EXTSST: every `perBucket`-th string's position, for quick lookup by index.
    const quint32 perBucket = std::max<quint32>(uniqueCount() / 128 + 1, 8);
    QList<QPair<quint32, quint16>> buckets;

    QByteArray chars;
    for (quint32 i = 0; i < uniqueCount(); ++i) {
        const QString& s = m_strings.at(i);
        const bool wide = needsWideChars(s);
        const int charSize = wide ? 2 : 1;
        // A string's header (length and flags) never splits, and it takes its first
        // character along so that a continued string always has a character array.
        const qsizetype headerNeed = 3 + (s.isEmpty() ? 0 : charSize);
        if (chain.room() < headerNeed)
            chain.startContinue();
        if (i % perBucket == 0)
            buckets.append({static_cast<quint32>(chain.position()), chain.offsetInRecord()});

        char head[3];
        putU16(head, static_cast<quint16>(s.size()));
        putU8(head + 2, wide ? 0x01 : 0x00);
        chain.append(head, 3);

        chars.resize(s.size() * charSize);
        if (wide) {
            for (qsizetype c = 0; c < s.size(); ++c)
                putU16(chars.data() + 2 * c, s.at(c).unicode());
        } else {
            for (qsizetype c = 0; c < s.size(); ++c)
                chars[c] = static_cast<char>(s.at(c).unicode());
        }
        // Character data continues in CONTINUE records, each starting with the
        // option byte that says whether the rest is stored in 8 or 16 bits.
        qsizetype done = 0;
        while (done < chars.size()) {
            qsizetype fit = (chain.room() / charSize) * charSize;
            if (fit == 0) {
                chain.startContinue();
                const char flag = wide ? 0x01 : 0x00;
                chain.append(&flag, 1);
                continue;
            }
            const qsizetype n = std::min(fit, chars.size() - done);
            chain.append(chars.constData() + done, n);
            done += n;
        }
    }
    chain.finish();

    ByteSink ext(out);
    ext.u16(record::ExtSST);
    ext.u16(static_cast<quint16>(2 + 8 * buckets.size()));
    ext.u16(static_cast<quint16>(perBucket));
    for (const auto& [position, offset] : buckets) {
        ext.u32(position);
        ext.u16(offset);
        ext.u16(0);
    }
}

} // namespace kit::xls
