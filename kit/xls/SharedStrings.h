#pragma once
// The workbook's shared string table: every distinct text once, cells refer to it
// by index. Serialises to the SST record (with CONTINUE records past the record size
// limit) and the EXTSST index that points into it.
#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace kit::xls {

class SharedStrings {
public:
    // Index of `text` in the table, adding it on first use; counts one reference.
    quint32 add(const QString& text);

    quint32 uniqueCount() const { return static_cast<quint32>(m_strings.size()); }
    quint32 referenceCount() const { return m_references; }

    // Appends the SST + CONTINUE records and the EXTSST record to `stream`, the
    // workbook stream written so far (EXTSST holds absolute stream positions).
    void appendTo(QByteArray& stream) const;

private:
    // Open-addressing index over m_strings that keeps each string's hash, so that a
    // lookup compares texts only when the hashes match (exports repeat long texts a lot).
    struct Slot {
        size_t hash = 0;
        quint32 entry = 0;   // string index + 1; 0 = free
    };
    void grow();

    std::vector<Slot> m_slots;
    QList<QString> m_strings;
    quint32 m_references = 0;
    qsizetype m_bytes = 0;   // encoded size of the strings, to reserve room at once
};

} // namespace kit::xls
