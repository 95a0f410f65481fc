#pragma once
// The table model of a grid: one row per dataset row, one column per declared column. It keeps
// in step with the dataset's signals and never copies the rows.
#include "kit/ui/GridColumn.h"

#include "kit/data/Dataset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace kit {


class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles {
        RawValueRole = Qt::UserRole + 1,   // the field's value (row number for RowNumber)
        DatasetRowRole,                    // the dataset row of the model row
        SortKeyRole,                       // a value that orders the column
    };

    explicit GridModel(QObject* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return m_dataset; }
    void setColumns(const QList<GridColumn>& columns);
    void addColumn(const GridColumn& column);
    const QList<GridColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Editing in place (off unless set): the cell's field of that row is set in the dataset,
    // which makes the row current and puts it into edit. A refused value goes to the error box.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    // The text a cell shows, and its value, by dataset row and column.
    QString displayText(int row, int column) const;
    QVariant cellValue(int row, int column) const;
    QIcon cellPicture(int row, int column) const;

signals:
    // The rows were replaced (open, close, refresh) or rows were added or removed.
    void rowsChanged();

private:
    void reset();
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onRowUpdated(int row);
    void onFieldChanged(const QString& field);

    QPointer<Dataset> m_dataset;
    QList<GridColumn> m_columns;
    QList<QMetaObject::Connection> m_connections;
    int m_rowCount = 0;
    bool m_editable = false;
};

} // namespace kit
