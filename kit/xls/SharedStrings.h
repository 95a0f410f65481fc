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

    // SST + CONTINUE records followed by the EXTSST record, for a table that starts
    // at `streamOffset` in the workbook stream (EXTSST holds absolute positions).
    QByteArray serialize(quint32 streamOffset) const;

private:
    QHash<QString, quint32> m_index;
    QList<QString> m_strings;
    quint32 m_references = 0;
};

} // namespace kit::xls
