#pragma once
// The rows a report prints: any table of rows with fields by name. The report only reads them;
// they must outlive the document made from them.
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace kit {
class Dataset;
}

namespace kit::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // The value of a field in a row; an invalid QVariant when there is no such field.
    virtual QVariant value(int row, const QString& field) const = 0;
};

// The rows of an open dataset (a closed one has none).
class DatasetRows : public RowSource {
public:
    explicit DatasetRows(const kit::Dataset* dataset) : m_dataset(dataset) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    const kit::Dataset* m_dataset;
};

// Rows held in memory: column names once, then one list of values per row.
class TableRows : public RowSource {
public:
    explicit TableRows(const QStringList& fields);
    void addRow(QVariantList values);   // in the order of the fields
    void reserve(int rows) { m_rows.reserve(rows); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override;

private:
    QHash<QString, int> m_index;
    QVector<QVariantList> m_rows;
};

} // namespace kit::report
