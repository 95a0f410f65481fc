#pragma once
// An append-only byte buffer kept in fixed-size blocks: growing it never copies what
// is already there, so a large sheet costs its own size in memory and no more.
#include <QByteArray>
#include <QIODevice>

#include <cstring>
#include <vector>

namespace kit::xls {

class ChunkedBuffer {
public:
    static constexpr qsizetype BlockSize = 1 << 20;

    void append(const char* data, qsizetype n)
    {
        while (n > 0) {
            if (m_blocks.empty() || m_used == BlockSize) {
                m_blocks.emplace_back(BlockSize, Qt::Uninitialized);
                m_used = 0;
            }
            const qsizetype part = std::min(n, BlockSize - m_used);
            std::memcpy(m_blocks.back().data() + m_used, data, size_t(part));
            m_used += part;
            data += part;
            n -= part;
        }
    }

    qsizetype size() const
    {
        return m_blocks.empty() ? 0 : qsizetype(m_blocks.size() - 1) * BlockSize + m_used;
    }

    // Writes the contents; false when the device refused some of it.
    bool writeTo(QIODevice& out) const
    {
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            const qsizetype n = (i + 1 == m_blocks.size()) ? m_used : BlockSize;
            if (out.write(m_blocks[i].constData(), n) != n)
                return false;
        }
        return true;
    }

private:
    std::vector<QByteArray> m_blocks;
    qsizetype m_used = 0;
};

} // namespace kit::xls
