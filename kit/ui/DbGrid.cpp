/*
 * Shows a dataset's rows through one GridModel in either of two stacked views: a flat table fed
 * through a sort proxy, or a tree fed through a grouped model once group columns are set. The
 * dataset's current row drives the selection. followDatasetRow moves the shown view to that row,
 * and a user's move in a view moves the dataset. m_syncing stops the two from echoing each other,
 * and m_modelChanging ignores the moves views make by themselves while a model changes. Each
 * column's width is laid out once, then spare viewport room is shared among fill columns until the
 * user sizes a column by hand. Sorting, grouping and row changes each end by refitting rows and
 * following the dataset row again.
 */
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/GridDelegate.h"
#include "kit/ui/GridHeader.h"
#include "kit/ui/GridModel.h"
#include "kit/ui/GridOrder.h"
#include "kit/ui/GroupByPanel.h"
#include "kit/ui/GroupedGridModel.h"
#include "kit/ui/Guard.h"
#include "kit/ui/RowFitter.h"
#include "kit/ui/Icons.h"

#include "kit/data/Dataset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace kit {

namespace {

// Shared setup for both views: read-only until setEditable, whole-row single selection, and
// scrolling by pixel rather than by item, since rows can differ in height.
void setUpView(QAbstractItemView* view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace

namespace {

// Made with the table view in the constructor.
RowFitter* rowFitter(const QTableView* table)
{
    // The fitter is looked up as a direct child instead of kept in a field; callers dereference
    // the result without a check, so the one made in the constructor must stay a direct child of
    // the table.
    return table->findChild<RowFitter*>(QString(), Qt::FindDirectChildrenOnly);
}

// Whether the view row is in the shown table from its top to its bottom.
bool rowSeenWhole(const QTableView* table, int viewRow)
{
    // A hidden table counts as not seen, so followDatasetRow still fits rows and scrolls for it.
    if (!table->isVisible())
        return false;
    const int top = table->rowViewportPosition(viewRow);
    // The top is negative for a row above the viewport. With a viewport 400 high, a row at 380
    // that is 30 high ends at 410 and is not seen whole.
    return top >= 0 && top + table->rowHeight(viewRow) <= table->viewport()->height();
}

} // namespace

// m_grouped takes m_model in its initializer, which works because m_model is declared first in the
// header. Two chains are built: table over m_sorted over m_model, and tree over m_grouped over
// m_model.
DbGrid::DbGrid(QWidget* parent)
    : QWidget(parent),
      m_model(new GridModel(this)),
      m_grouped(new GroupedGridModel(m_model, this)),
      m_sorted(new GridSortModel(this)),
      m_panel(new GroupByPanel(this)),
      m_stack(new QStackedWidget(this)),
      m_table(new QTableView(m_stack)),
      m_tree(new QTreeView(m_stack)),
      m_tableHeader(new GridHeader(m_table)),
      m_treeHeader(new GridHeader(m_tree))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panel);
    layout->addWidget(m_stack, 1);
    m_panel->setVisible(false);

    m_table->setHorizontalHeader(m_tableHeader);
    m_sorted->setSourceModel(m_model);
    // Sorting compares the model's sort key, not the shown text.
    m_sorted->setSortRole(GridModel::SortKeyRole);
    // Keeps the order current when rows or values change under the proxy.
    m_sorted->setDynamicSortFilter(true);
    m_table->setModel(m_sorted);
    setUpView(m_table);
    m_table->setWordWrap(false);
    // Parented to the table so that rowFitter() can find it; it is off until
    // setAutoRowHeight(true).
    new RowFitter(m_table);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Fixed row height of font height plus 8 pixels; setAutoRowHeight(false) restores the same
    // value.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->setItemDelegate(new GridDelegate(m_model, m_table));
    m_tableHeader->setStretchLastSection(false);

    m_tree->setHeader(m_treeHeader);
    m_tree->setModel(m_grouped);
    setUpView(m_tree);
    m_tree->setUniformRowHeights(true);
    m_tree->setItemDelegate(new GridDelegate(m_model, m_tree));
    m_treeHeader->setStretchLastSection(false);
    // A reset of the grouped model (every regrouping) resets the tree header's sections; the
    // grouped view keeps the widths the flat view has.
    connect(m_grouped, &QAbstractItemModel::modelReset, this, [this] {
        // Widths are copied by column index, which is the same in both views.
        for (int i = 0; i < m_grouped->columnCount(); ++i)
            m_tree->setColumnWidth(i, m_table->columnWidth(i));
    });
    for (GridHeader* header : {m_tableHeader, m_treeHeader}) {
        header->setSortIndicatorShown(true);
        // Section -1 shows no arrow, matching m_sortColumn's starting value.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        connect(header, &QHeaderView::sectionClicked, this, &DbGrid::onHeaderClicked);
    }

    // The table is filtered for edit keys; both viewports are filtered for resizes, which re-share
    // the fill room.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_tree);
    // setGroupColumns moves the focus proxy to the tree while grouped.
    setFocusProxy(m_table);

    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onViewCurrentChanged(current); });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onViewCurrentChanged(current); });
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_table),
                                    static_cast<QAbstractItemView*>(m_tree)}) {
        connect(view, &QAbstractItemView::clicked, this, &DbGrid::onViewClicked);
        connect(view, &QAbstractItemView::doubleClicked, this, &DbGrid::onViewDoubleClicked);
    }
    connect(m_model, &GridModel::rowsChanged, this, &DbGrid::onRowsChanged);
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(m_model),
                                      static_cast<QAbstractItemModel*>(m_sorted),
                                      static_cast<QAbstractItemModel*>(m_grouped)}) {
        // Counted, not a flag: the source and both proxies signal around the same change, so the
        // counter nests. The clamp keeps an unmatched end from taking it below zero.
        auto begin = [this] { ++m_modelChanging; };
        auto end = [this] { m_modelChanging = qMax(0, m_modelChanging - 1); };
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
        connect(model, &QAbstractItemModel::rowsInserted, this, end);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
        connect(model, &QAbstractItemModel::rowsRemoved, this, end);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(model, &QAbstractItemModel::modelReset, this, end);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
        connect(model, &QAbstractItemModel::layoutChanged, this, end);
    }
    // Only topLeft's row is mapped and refitted. Grouped, the tree's viewport is just repainted.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (isGrouped()) {
            m_tree->viewport()->update();
        } else if (m_autoRowHeight) {
            // A changed text may need another height.
            const QModelIndex shown = viewIndexOf(topLeft.row(), 0);
            if (shown.isValid())
                rowFitter(m_table)->refitRow(shown.row());
        }
    });
    connect(m_panel, &GroupByPanel::columnDropped, this, &DbGrid::addGroupColumn);
    connect(m_panel, &GroupByPanel::removeRequested, this, &DbGrid::removeGroupColumn);
    // Widths set by the user in one view carry over to the other.
    connect(m_tableHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // handlingMouse tells a drag by the user from resizes made by code, fillWidth's included,
        // so only a drag stops the fill sharing.
        if (m_tableHeader->handlingMouse())
            m_widthsSetByUser = true;
        // Before its first reset, the tree header may have fewer sections than the table header.
        if (m_treeHeader->count() > section)
            m_treeHeader->resizeSection(section, size);
        if (m_autoRowHeight)
            fitRows();
    });
    // A width set by hand in the grouped view, too, ends the fill columns' sharing of the room.
    connect(m_treeHeader, &QHeaderView::sectionResized, this, [this] {
        if (m_treeHeader->handlingMouse())
            m_widthsSetByUser = true;
    });
}

DbGrid::~DbGrid() = default;

void DbGrid::setDataset(Dataset* dataset)
{
    // Drops the old dataset's connections so its row changes no longer move this grid.
    for (const auto& c : std::as_const(m_datasetConnections))
        disconnect(c);
    m_datasetConnections.clear();
    m_dataset = dataset;
    m_model->setDataset(dataset);
    if (dataset) {
        m_datasetConnections << connect(dataset, &Dataset::currentRowChanged, this,
                                        [this] { followDatasetRow(); });
    }
    // Selects the new dataset's current row, or clears the selection when the dataset is null.
    followDatasetRow();
}

Dataset* DbGrid::dataset() const
{
    return m_dataset;
}

int DbGrid::addColumn(const GridColumn& column)
{
    m_model->addColumn(column);
    // The new column starts unlaid. applyColumnLayout sizes it now, or later when rows arrive if
    // it has no width of its own.
    m_widthApplied.append(false);
    m_laidOutWidths.append(0);
    applyColumnLayout();
    if (isGrouped())
        refreshGrouping();
    // The new column is always the last one.
    return int(m_model->columns().size()) - 1;
}

void DbGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
    // Every column is laid out afresh and grouping is cleared, since old indexes may not match the
    // new columns.
    m_widthApplied = QList<bool>(columns.size(), false);
    m_laidOutWidths = QList<int>(columns.size(), 0);
    m_fillColumns.clear();
    setGroupColumns({});
    applyColumnLayout();
}

QList<GridColumn> DbGrid::columns() const
{
    return m_model->columns();
}

int DbGrid::columnCount() const
{
    return int(m_model->columns().size());
}

// Lays out only columns not yet done. A positive declared width is used as is; otherwise the
// column is fitted to its contents and clamped to 40..400, or 40..320 for wrapped columns. For
// example, 520 becomes 400, or 320 when wrapped, and 25 becomes 40.
void DbGrid::applyColumnLayout()
{
    const QList<GridColumn>& cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i) {
        if (m_widthApplied.value(i))
            continue;
        const GridColumn& c = cols.at(i);
        int width = c.width;
        // With no rows, fitting would measure only the header, so the column waits; onRowsChanged
        // calls this again.
        if (width <= 0 && m_model->rowCount() == 0)
            continue;   // fit the contents once there are rows
        if (width <= 0) {
            m_table->resizeColumnToContents(i);
            width = qBound(40, m_table->columnWidth(i), c.wrap ? 320 : 400);
        }
        m_table->setColumnWidth(i, width);
        m_tree->setColumnWidth(i, width);
        m_widthApplied[i] = true;
        m_laidOutWidths[i] = width;
    }
    fillWidth();
}

void DbGrid::setFillColumns(const QList<int>& columns)
{
    m_fillColumns.clear();
    for (int column : columns) {
        // Out-of-range indexes and duplicates are dropped, and the given order is kept.
        if (column >= 0 && column < columnCount() && !m_fillColumns.contains(column))
            m_fillColumns.append(column);
    }
    fillWidth();
}

void DbGrid::fillWidth()
{
    // Once the user has sized a column by hand, the layout is left alone.
    if (m_fillColumns.isEmpty() || m_widthsSetByUser)
        return;
    int used = 0;
    for (int i = 0; i < columnCount(); ++i) {
        if (!m_widthApplied.value(i))
            return;   // a column still waits for rows to fit its contents
        used += m_laidOutWidths.value(i);
    }
    // Only the view shown is laid out; the tree's header follows the table's (sectionResized above).
    const int room = std::max(0, activeView()->viewport()->width() - used);
    const int share = room / int(m_fillColumns.size());
    const int rest = room % int(m_fillColumns.size());
    for (int k = 0; k < m_fillColumns.size(); ++k) {
        const int column = m_fillColumns.at(k);
        const int width = m_laidOutWidths.value(column) + share + (k < rest ? 1 : 0);
        // Skips widths that would not change, since each resize emits sectionResized, which copies
        // the width to the tree and refits rows.
        if (m_table->columnWidth(column) != width)
            m_table->setColumnWidth(column, width);
    }
}

void DbGrid::setAutoRowHeight(bool on)
{
    m_autoRowHeight = on;
    m_table->setWordWrap(on);
    m_tree->setWordWrap(on);
    // Rows in the tree may differ in height only with uniform heights off.
    m_tree->setUniformRowHeights(!on);
    rowFitter(m_table)->setEnabled(on);
    if (!on)
        m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
}

void DbGrid::fitRows()
{
    // Only the flat table is fitted by RowFitter.
    if (m_autoRowHeight && !isGrouped())
        rowFitter(m_table)->refitAll();
}

void DbGrid::onRowsChanged()
{
    // Lays out columns that were waiting for rows, rebuilds groups, refits, then selects the
    // dataset's row again, since indexes may have moved.
    applyColumnLayout();
    if (isGrouped())
        refreshGrouping();
    fitRows();
    followDatasetRow();
}

// --- editing in place ---------------------------------------------------------------------------

void DbGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    // AnyKeyPressed lets typing start an edit. The Insert and Delete shortcuts are taken first in
    // eventFilter.
    m_table->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                            | QAbstractItemView::AnyKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
    m_table->setContextMenuPolicy(editable ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Disconnects first, so calling this twice with true never connects the menu twice.
    disconnect(m_table, &QWidget::customContextMenuRequested, this, nullptr);
    if (editable)
        connect(m_table, &QWidget::customContextMenuRequested, this, &DbGrid::showEditMenu);
}

void DbGrid::showEditMenu(const QPoint& position)
{
    QMenu menu(this);
    // Insert and append need an active dataset; delete also needs a current row.
    const bool open = m_dataset && m_dataset->active();
    QAction* insert = menu.addAction(icon(QStringLiteral("add")), QStringLiteral("แทรกแถว\tInsert"));
    QAction* append = menu.addAction(QStringLiteral("เพิ่มแถวต่อท้าย\tCtrl+Insert"));
    QAction* remove = menu.addAction(icon(QStringLiteral("delete")), QStringLiteral("ลบแถว\tCtrl+Delete"));
    insert->setEnabled(open);
    append->setEnabled(open);
    remove->setEnabled(open && m_dataset->currentRow() >= 0);
    // Blocks until the menu closes; a dismissed menu returns null, which matches no action.
    QAction* chosen = menu.exec(m_table->viewport()->mapToGlobal(position));
    if (chosen == insert)
        guard([this] { insertRow(); });
    else if (chosen == append)
        guard([this] { appendRow(); });
    else if (chosen == remove)
        guard([this] { deleteCurrentRow(); });
}

void DbGrid::insertRow()
{
    if (m_dataset && isEditable())
        m_dataset->insert();
    // Focus returns to the table so that keyboard editing goes on after a menu or shortcut.
    m_table->setFocus();
}

bool DbGrid::isEditable() const
{
    return m_model->isEditable();
}

void DbGrid::appendRow()
{
    if (m_dataset && isEditable())
        m_dataset->append();
    m_table->setFocus();
}

void DbGrid::deleteCurrentRow()
{
    if (!m_dataset || !isEditable() || m_dataset->currentRow() < 0)
        return;
    // Nothing is deleted unless the user confirms.
    if (!kit::confirm(QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")))
        return;
    m_dataset->deleteRow();
}

bool DbGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Resizing either viewport re-shares the fill room; fillWidth returns at once when there are
    // no fill columns.
    if (event->type() == QEvent::Resize && (watched == m_table->viewport() || watched == m_tree->viewport()))
        fillWidth();
    // Only while the table itself has focus. With a cell editor open, the editor has focus and
    // keeps these keys.
    if (watched == m_table && event->type() == QEvent::KeyPress && isEditable()
        && m_table->hasFocus()) {   // not while a cell editor has the keys
        const auto* key = static_cast<QKeyEvent*>(event);
        // Modifiers must match exactly, so Shift+Insert is not caught here.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            guard([this] { insertRow(); });
            // Consuming the key keeps AnyKeyPressed from opening an editor with it.
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier) {
            guard([this] { appendRow(); });
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            guard([this] { deleteCurrentRow(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- sorting ----------------------------------------------------------------------------------

void DbGrid::onHeaderClicked(int column)
{
    // A click sorts ascending, the next descending, the third goes back to the dataset's order.
    if (column != m_sortColumn)
        sortByColumn(column, Qt::AscendingOrder);
    else if (m_sortOrder == Qt::AscendingOrder)
        sortByColumn(column, Qt::DescendingOrder);
    else
        sortByColumn(-1, Qt::AscendingOrder);
}

// An index past the last column becomes -1. The proxy, the grouped model and both headers are set
// alike, so switching views keeps the order.
void DbGrid::sortByColumn(int column, Qt::SortOrder order)
{
    if (column >= columnCount())
        column = -1;
    m_sortColumn = column;
    m_sortOrder = order;
    // For a sort proxy, column -1 restores the source model's order.
    m_sorted->sort(column, order);
    m_grouped->setSort(column, order);
    for (GridHeader* header : {m_tableHeader, m_treeHeader})
        header->setSortIndicator(column, order);
    if (isGrouped())
        refreshGrouping();
    fitRows();
    followDatasetRow();
}

// --- grouping ---------------------------------------------------------------------------------

void DbGrid::setGroupByBoxVisible(bool visible)
{
    m_groupByVisible = visible;
    m_panel->setVisible(visible);
    // Headers can be dragged only while the panel is shown to take the drop.
    m_tableHeader->setColumnDragEnabled(visible);
    m_treeHeader->setColumnDragEnabled(visible);
}

QList<int> DbGrid::groupColumns() const
{
    return m_grouped->groupColumns();
}

bool DbGrid::isGrouped() const
{
    return !m_grouped->groupColumns().isEmpty();
}

void DbGrid::setGroupColumns(const QList<int>& columns)
{
    // Keeps the first valid occurrence of each column in order. With 5 columns, {2, 7, 2, 0}
    // becomes {2, 0}.
    QList<int> valid;
    for (int c : columns)
        if (c >= 0 && c < columnCount() && !valid.contains(c))
            valid.append(c);
    m_grouped->setGroupColumns(valid);
    QStringList headers;
    for (int c : std::as_const(valid))
        headers << m_model->columns().at(c).header();
    m_panel->showColumns(valid, headers);
    // No group columns means the flat table; otherwise the tree.
    m_stack->setCurrentWidget(valid.isEmpty() ? static_cast<QWidget*>(m_table) : m_tree);
    setFocusProxy(activeView());
    // Returns at once when nothing is grouped.
    refreshGrouping();
    fitRows();
}

void DbGrid::addGroupColumn(int column)
{
    QList<int> columns = groupColumns();
    // Dropping a column that is already grouped changes nothing.
    if (columns.contains(column))
        return;
    columns.append(column);
    setGroupColumns(columns);
}

void DbGrid::removeGroupColumn(int column)
{
    QList<int> columns = groupColumns();
    columns.removeAll(column);
    setGroupColumns(columns);
}

void DbGrid::refreshGrouping()
{
    if (!isGrouped())
        return;
    // Rebuilding makes new indexes, so group rows are spanned and expanded again. Groups the user
    // collapsed open again on every refresh.
    m_grouped->rebuild();
    for (const QModelIndex& group : m_grouped->groupIndexes())
        m_tree->setFirstColumnSpanned(group.row(), group.parent(), true);
    m_tree->expandAll();
    // Indexes changed, so the dataset's row is selected again in the new tree.
    followDatasetRow();
}

void DbGrid::expandAll()
{
    m_tree->expandAll();
}

void DbGrid::collapseAll()
{
    m_tree->collapseAll();
}

QList<int> DbGrid::visibleRowOrder() const
{
    if (isGrouped())
        return m_grouped->rowOrder();
    QList<int> rows;
    const int n = m_sorted->rowCount();
    rows.reserve(n);
    for (int r = 0; r < n; ++r)
        rows.append(m_sorted->mapToSource(m_sorted->index(r, 0)).row());
    return rows;
}

QString DbGrid::displayText(int datasetRow, int column) const
{
    return m_model->displayText(datasetRow, column);
}

QVariant DbGrid::cellValue(int datasetRow, int column) const
{
    return m_model->cellValue(datasetRow, column);
}

// --- current row and clicks -------------------------------------------------------------------

QAbstractItemView* DbGrid::activeView() const
{
    return isGrouped() ? static_cast<QAbstractItemView*>(m_tree) : m_table;
}

// Works for an index from any of the three models; a GridModel index's row is the dataset row
// itself.
int DbGrid::datasetRowOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    if (index.model() == m_grouped)
        return m_grouped->datasetRow(index);
    if (index.model() == m_sorted)
        return m_sorted->mapToSource(index).row();
    return index.row();
}

QModelIndex DbGrid::viewIndexOf(int datasetRow, int column) const
{
    if (isGrouped())
        return m_grouped->indexOfDatasetRow(datasetRow, column);
    return m_sorted->mapFromSource(m_model->index(datasetRow, column));
}

void DbGrid::followDatasetRow()
{
    // Setting the current index below fires currentRowChanged. onViewCurrentChanged sees m_syncing
    // and returns instead of moving the dataset back.
    if (m_syncing)
        return;
    // Restores m_syncing on every return.
    const QScopedValueRollback syncing(m_syncing, true);
    QAbstractItemView* view = activeView();
    const int row = m_dataset ? m_dataset->currentRow() : -1;
    // Keeps the view's current column, or column 0 when there is none.
    const int column = qMax(0, view->currentIndex().column());
    const QModelIndex index = row >= 0 ? viewIndexOf(row, column) : QModelIndex();
    if (index.isValid()) {
        // Rows fitted around the row first: fitted after the scroll, the rows above it would grow
        // and push it out of view again. The scroll range follows their new heights at once.
        // A row seen whole already (a click on it) needs no scroll: the rows in view are fitted,
        // and fitting those below would only move the scroll bar and repaint the whole list.
        if (view == m_table && m_autoRowHeight && !rowSeenWhole(m_table, index.row())
            && rowFitter(m_table)->fitAround(index.row()))
            m_table->doItemsLayout();
        // doItemsLayout brings the scroll range up to the fitted heights before scrollTo measures
        // it.
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(index);
    } else {
        // No current dataset row, or a row not shown, clears the selection.
        view->selectionModel()->clear();
    }
}

void DbGrid::onViewCurrentChanged(const QModelIndex& current)
{
    // While a model changes, the views move their current row by themselves; such moves must not
    // move the dataset.
    if (m_syncing || m_modelChanging > 0 || !m_dataset)
        return;
    const int row = datasetRowOf(current);
    // Already the dataset's row: nothing to do.
    if (row < 0 || row == m_dataset->currentRow())
        return;
    // Moving may post a pending row, which the server can refuse: then the grid goes back to
    // the dataset's row.
    if (!guard([&] { m_dataset->moveTo(row); }))
        followDatasetRow();
}

void DbGrid::onViewClicked(const QModelIndex& index)
{
    // The press already made the row current (onViewCurrentChanged); when the dataset could not
    // move there, that was reported and the click ends here.
    const int row = datasetRowOf(index);
    // When the dataset refused to move to the clicked row, no click is fired.
    if (row < 0 || !m_dataset || m_dataset->currentRow() != row)
        return;
    emit cellClick(row, index.column());
}

void DbGrid::onViewDoubleClicked(const QModelIndex& index)
{
    const int row = datasetRowOf(index);
    // Same rule as a single click: only a row the dataset now stands on.
    if (row < 0 || !m_dataset || m_dataset->currentRow() != row)
        return;
    emit cellDoubleClick(row, index.column());
}

void DbGrid::clickRow(int datasetRow, int column)
{
    const QModelIndex index = viewIndexOf(datasetRow, column);
    if (!index.isValid())
        return;
    QAbstractItemView* view = activeView();
    // Setting the current row fires onViewCurrentChanged, which moves the dataset as a mouse press
    // would, before the click is checked.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                       | QItemSelectionModel::Rows);
    onViewClicked(index);
}

void DbGrid::doubleClickRow(int datasetRow, int column)
{
    clickRow(datasetRow, column);
    // Looked up again because clickRow returns nothing; the double click fires only for a row
    // still shown.
    const QModelIndex index = viewIndexOf(datasetRow, column);
    if (index.isValid())
        onViewDoubleClicked(index);
}

void DbGrid::setLabelText(const QString& text)
{
    // The name is set on the grid and on both views, so either view carries it when shown.
    setAccessibleName(text);
    m_table->setAccessibleName(text);
    m_tree->setAccessibleName(text);
}

} // namespace kit
