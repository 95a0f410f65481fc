#pragma once
// The grouped form of a grid: a tree whose upper levels are the groups (one level per grouped
// column, groups in ascending order of their value, NULL first) and whose leaves are the
// dataset rows in dataset order within their group.
#include <QAbstractItemModel>
#include <QList>
#include <memory>
#include <vector>

namespace kit {

class GridModel;

class GroupedGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit GroupedGridModel(GridModel* source, QObject* parent = nullptr);
    ~GroupedGridModel() override;

    void setGroupColumns(const QList<int>& columns);
    QList<int> groupColumns() const { return m_groupColumns; }
    // Orders the rows inside each group by a column (-1: dataset order); takes effect at rebuild.
    void setSort(int column, Qt::SortOrder order) { m_sortColumn = column; m_sortOrder = order; }
    // Builds the tree again from the source rows.
    void rebuild();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The dataset row of a leaf; -1 for a group row.
    int datasetRow(const QModelIndex& index) const;
    // The leaf of a dataset row in the given column.
    QModelIndex indexOfDatasetRow(int row, int column = 0) const;
    bool isGroup(const QModelIndex& index) const;
    // Dataset rows in display order, every group expanded.
    QList<int> rowOrder() const;
    // Every group index (for spanning and expanding).
    QList<QModelIndex> groupIndexes() const;

private:
    struct Node;
    void buildLevel(Node* parent, const QList<int>& rows, int level);
    void collectGroups(const Node* node, QList<QModelIndex>& out) const;
    void collectRows(const Node* node, QList<int>& out) const;
    Node* nodeOf(const QModelIndex& index) const;

    GridModel* m_source;
    QList<int> m_groupColumns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::unique_ptr<Node> m_root;
    std::vector<Node*> m_leafOfRow;
};

} // namespace kit
