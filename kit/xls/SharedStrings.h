#pragma once
// The workbook's shared string table: every distinct text once, cells refer to it
// by index. Serialises to the SST record (with CONTINUE records past the record size
// limit) and the EXTSST index that points into it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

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
    QHash<QString, quint32> m_index;
    QList<QString> m_strings;
    quint32 m_references = 0;
    qsizetype m_bytes = 0;   // encoded size of the strings, to reserve room at once
};

} // namespace kit::xls
