/*
 * Builds a tree over a GridModel's rows: rebuild sorts all source rows once by the sort column,
 * then buildLevel splits them into one group level per grouped column and ends in leaves that hold
 * dataset rows. Each Node owns its children, each index carries its Node as the internal pointer,
 * and m_leafOfRow maps a dataset row back to its leaf. The tree changes only in rebuild, so its
 * shape is the source as it was then, while leaf cells are read from the source each time.
 */
#include "kit/ui/GroupedGridModel.h"
#include "kit/ui/GridModel.h"
#include "kit/ui/GridOrder.h"
#include "kit/format/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <algorithm>

namespace kit {

// The root is a Node with neither a dataset row nor a group column; rowInParent is the node's
// position among its parent's children and serves as the row of its index.
struct GroupedGridModel::Node {
    Node* parent = nullptr;
    int rowInParent = 0;
    // -1 marks a group or the root; a leaf holds its dataset row here.
    int datasetRow = -1;       // leaves
    int groupColumn = -1;      // groups
    QVariant groupValue;
    QString groupText;
    // The number of dataset rows beneath the node, at any depth.
    int leafCount = 0;
    std::vector<std::unique_ptr<Node>> children;
};

GroupedGridModel::GroupedGridModel(GridModel* source, QObject* parent)
    : QAbstractItemModel(parent), m_source(source), m_root(std::make_unique<Node>())
{
}

GroupedGridModel::~GroupedGridModel() = default;

void GroupedGridModel::setGroupColumns(const QList<int>& columns)
{
    m_groupColumns = columns;
    rebuild();
}

void GroupedGridModel::rebuild()
{
    beginResetModel();
    // The old tree is freed inside the reset, after views were told, so no index pointing at its
    // nodes is used afterwards.
    m_root = std::make_unique<Node>();
    const int rows = m_source->rowCount();
    // Starts with no leaf for each row; buildLevel fills every entry, since each row falls into
    // one bucket per level and ends in a leaf.
    m_leafOfRow.assign(size_t(rows), nullptr);
    QList<int> all;
    all.reserve(rows);
    for (int r = 0; r < rows; ++r)
        all.append(r);
    if (m_sortColumn >= 0) {
        // Sorting all rows once keeps the sorted order inside every group.
        // Groups and the rows in them follow the grid's order (ui/GridOrder.h).
        const int column = m_sortColumn;
        const bool descending = m_sortOrder == Qt::DescendingOrder;
        std::vector<GridOrderKey> keys;
        keys.reserve(size_t(rows));
        // One key per row, made once, so the sort compares keys instead of converting values on
        // every comparison.
        for (int r = 0; r < rows; ++r)
            keys.emplace_back(m_source->cellValue(r, column));
        std::stable_sort(all.begin(), all.end(), [&](int a, int b) {
            // Descending swaps the arguments rather than negating, so rows with equal keys keep
            // dataset order under the stable sort: keys 3, 1, 3 for rows 0, 1, 2 give 1, 0, 2
            // ascending and 0, 2, 1 descending.
            return descending ? keys[size_t(b)] < keys[size_t(a)] : keys[size_t(a)] < keys[size_t(b)];
        });
    }
    buildLevel(m_root.get(), all, 0);
    endResetModel();
}

void GroupedGridModel::buildLevel(Node* parent, const QList<int>& rows, int level)
{
    parent->leafCount = int(rows.size());
    if (level >= m_groupColumns.size()) {
        for (int r : rows) {
            auto leaf = std::make_unique<Node>();
            leaf->parent = parent;
            leaf->rowInParent = int(parent->children.size());
            leaf->datasetRow = r;
            m_leafOfRow[size_t(r)] = leaf.get();
            parent->children.push_back(std::move(leaf));
        }
        return;
    }
    const int column = m_groupColumns.at(level);
    // Rows with the same shown value form one group; the value orders the groups.
    struct Bucket {
        QVariant value;
        GridOrderKey key;
        QString text;
        QList<int> rows;
    };
    std::vector<Bucket> buckets;
    QHash<QString, int> bucketOfKey;
    for (int r : rows) {
        const QVariant value = m_source->cellValue(r, column);
        // Values that display alike share one group. The "v" prefix keeps a null value apart from
        // a value whose display string is empty.
        const QString key = value.isNull() ? QString() : QStringLiteral("v") + displayString(value);
        auto it = bucketOfKey.constFind(key);
        if (it == bucketOfKey.constEnd()) {
            // Buckets start in order of first appearance; the first row's value and shown text
            // stand for the whole group.
            bucketOfKey.insert(key, int(buckets.size()));
            QString text = m_source->displayText(r, column);
            if (text.isEmpty())
                text = displayString(value);
            buckets.push_back({value, GridOrderKey(value), text, {r}});
        } else {
            buckets[*it].rows.append(r);
        }
    }
    // Stable, so groups with equal keys keep first-appearance order, and each bucket's rows keep
    // the order they came in, which is the sorted order from rebuild.
    std::stable_sort(buckets.begin(), buckets.end(),
                     [](const Bucket& a, const Bucket& b) { return a.key < b.key; });
    for (const Bucket& bucket : std::as_const(buckets)) {
        auto group = std::make_unique<Node>();
        group->parent = parent;
        group->rowInParent = int(parent->children.size());
        group->groupColumn = column;
        group->groupValue = bucket.value;
        group->groupText = bucket.text;
        // Taken before the move; the Node itself stays put when its unique_ptr moves into
        // children, so the pointer stays valid for the recursion.
        Node* raw = group.get();
        parent->children.push_back(std::move(group));
        buildLevel(raw, bucket.rows, level + 1);
    }
}

GroupedGridModel::Node* GroupedGridModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex GroupedGridModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* p = nodeOf(parent);
    // The column range is the source's column count, the same at every level.
    if (row < 0 || row >= int(p->children.size()) || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex GroupedGridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    const Node* node = nodeOf(child);
    Node* p = node->parent;
    // Children of the root have the invalid index as parent.
    if (!p || p == m_root.get())
        return QModelIndex();
    return createIndex(p->rowInParent, 0, p);
}

int GroupedGridModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as tree views expect.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int GroupedGridModel::columnCount(const QModelIndex&) const
{
    return m_source->columnCount();
}

QVariant GroupedGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const Node* node = nodeOf(index);
    if (node->datasetRow >= 0)
        return m_source->data(m_source->index(node->datasetRow, index.column()), role);
    if (index.column() != 0)
        return QVariant();
    const QString header = m_source->headerData(node->groupColumn, Qt::Horizontal).toString();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // A group under the header "Status" with text "Open" and 12 rows shows "Status : Open
        // (12)".
        return QStringLiteral("%1 : %2 (%3)").arg(header, node->groupText).arg(node->leafCount);
    case Qt::DecorationRole: {
        // Descends by first children to the group's first leaf, whose picture in the group column
        // decorates the group row.
        const int first = node->children.empty() ? -1 : [node] {
            const Node* n = node;
            while (n->datasetRow < 0 && !n->children.empty())
                n = n->children.front().get();
            return n->datasetRow;
        }();
        const QIcon pic = first >= 0 ? m_source->cellPicture(first, node->groupColumn) : QIcon();
        return pic.isNull() ? QVariant() : QVariant(pic);
    }
    case Qt::FontRole: {
        QFont f;
        f.setBold(true);
        return f;
    }
    case GridModel::DatasetRowRole:
        // -1 lets callers reading this role tell a group row from a leaf.
        return -1;
    default:
        return QVariant();
    }
}

QVariant GroupedGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}

Qt::ItemFlags GroupedGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable, so cells cannot be edited through this model.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int GroupedGridModel::datasetRow(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->datasetRow : -1;
}

bool GroupedGridModel::isGroup(const QModelIndex& index) const
{
    return index.isValid() && nodeOf(index)->datasetRow < 0;
}

QModelIndex GroupedGridModel::indexOfDatasetRow(int row, int column) const
{
    // Invalid for a row outside the last rebuild's range; the column is not checked here.
    if (row < 0 || size_t(row) >= m_leafOfRow.size() || !m_leafOfRow[size_t(row)])
        return QModelIndex();
    Node* leaf = m_leafOfRow[size_t(row)];
    return createIndex(leaf->rowInParent, column, leaf);
}

void GroupedGridModel::collectRows(const Node* node, QList<int>& out) const
{
    if (node->datasetRow >= 0) {
        out.append(node->datasetRow);
        return;
    }
    // Depth-first in child order, which is the display order with every group expanded.
    for (const auto& child : node->children)
        collectRows(child.get(), out);
}

QList<int> GroupedGridModel::rowOrder() const
{
    QList<int> out;
    out.reserve(int(m_leafOfRow.size()));
    collectRows(m_root.get(), out);
    return out;
}

void GroupedGridModel::collectGroups(const Node* node, QList<QModelIndex>& out) const
{
    for (const auto& child : node->children) {
        if (child->datasetRow < 0) {
            // Pre-order: each group comes before the groups nested in it, and leaves are skipped.
            out.append(createIndex(child->rowInParent, 0, child.get()));
            collectGroups(child.get(), out);
        }
    }
}

QList<QModelIndex> GroupedGridModel::groupIndexes() const
{
    QList<QModelIndex> out;
    collectGroups(m_root.get(), out);
    return out;
}

} // namespace kit
