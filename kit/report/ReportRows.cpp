/*
 * Backs the report's row sources: DatasetRows reads through to an open dataset, and TableRows
 * keeps rows in memory with a name-to-column index.
 */
#include "kit/report/ReportRows.h"

#include "kit/data/Dataset.h"

namespace kit::report {

int DatasetRows::rowCount() const
{
    return m_dataset && m_dataset->active() ? m_dataset->rowCount() : 0;
}

QVariant DatasetRows::value(int row, const QString& field) const
{
    if (m_dataset->fieldIndex(field) < 0)
        return QVariant();
    return m_dataset->valueAt(row, field);
}

TableRows::TableRows(const QStringList& fields)
{
    // A repeated field name keeps the column of its last occurrence.
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields[i], i);
}

void TableRows::addRow(QVariantList values)
{
    m_rows.push_back(std::move(values));
}

QVariant TableRows::value(int row, const QString& field) const
{
    const int column = m_index.value(field, -1);
    // Out-of-range rows, unknown fields and rows shorter than the field list all give an invalid
    // QVariant.
    if (column < 0 || row < 0 || row >= m_rows.size() || column >= m_rows[row].size())
        return QVariant();
    return m_rows[row][column];
}

} // namespace kit::report
