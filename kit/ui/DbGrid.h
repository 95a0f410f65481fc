#pragma once
// The read-only grid over a dataset with declared columns. Clicking a row makes it the dataset's
// current row and then fires cellClick; the grid's current row follows the dataset's. With the
// group-by panel shown, the user drags column headers onto it to group the rows (nested for
// several columns); groups open and close.
#include "kit/ui/GridColumn.h"

#include "kit/data/Dataset.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractItemView;
class QSortFilterProxyModel;
class QStackedWidget;
class QTableView;
class QTreeView;
class QModelIndex;

namespace kit {

class GridModel;
class GroupedGridModel;
class GroupByPanel;
class GridHeader;

class DbGrid : public QWidget {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    void setDataset(Dataset* dataset);
    Dataset* dataset() const;

    int addColumn(const GridColumn& column);
    void setColumns(const QList<GridColumn>& columns);
    // The columns in the order shown.
    QList<GridColumn> columns() const;
    int columnCount() const;

    // Columns (indexes into columns()) that share the room the grid has beyond the widths of all
    // columns, as wrapped texts on a wide screen; none by default. They never get narrower than
    // their own width, and once the user sets a width by hand the grid keeps the user's widths.
    void setFillColumns(const QList<int>& columns);

    // Rows grow to fit wrapped text (columns with wrap set).
    void setAutoRowHeight(bool on);
    bool autoRowHeight() const { return m_autoRowHeight; }

    // Editing in place: cells of text, number, currency and date columns can be typed into
    // (double click, F2 or typing); Insert inserts a row, Ctrl+Insert appends one, Ctrl+Delete
    // deletes the current row after a confirmation; the context menu offers the same three.
    // A new row is written when the user moves to another row (an untouched one disappears).
    // Off by default: grids are read-only lists.
    void setEditable(bool editable);
    bool isEditable() const;
    void insertRow();
    void appendRow();
    void deleteCurrentRow();

    // The group-by panel above the grid.
    void setGroupByBoxVisible(bool visible);
    bool groupByBoxVisible() const { return m_groupByVisible; }
    // Grouping by columns (indexes into columns()), outermost first.
    void setGroupColumns(const QList<int>& columns);
    QList<int> groupColumns() const;
    void addGroupColumn(int column);
    void removeGroupColumn(int column);
    bool isGrouped() const;
    void expandAll();
    void collapseAll();

    // Sorting by a column (a header click does the same); column -1 = the dataset's order.
    // Within groups the rows follow the sort as well.
    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Dataset rows in display order, every group expanded (what an export writes).
    QList<int> visibleRowOrder() const;
    // A cell's shown text and its value (the row number for a row-number column).
    QString displayText(int datasetRow, int column) const;
    QVariant cellValue(int datasetRow, int column) const;

    // Clicks (double-clicks) a row as the mouse would: the dataset moves to it, then cellClick.
    void clickRow(int datasetRow, int column = 0);
    void doubleClickRow(int datasetRow, int column = 0);

    // The accessible name of the grid (its group caption in the window).
    void setLabelText(const QString& text);

    QTableView* tableView() const { return m_table; }
    QTreeView* treeView() const { return m_tree; }
    GroupByPanel* groupByPanel() const { return m_panel; }
    GridModel* model() const { return m_model; }

signals:
    void cellClick(int row, int column);
    void cellDoubleClick(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEditMenu(const QPoint& position);
    void onViewCurrentChanged(const QModelIndex& current);
    void onViewClicked(const QModelIndex& index);
    void onViewDoubleClicked(const QModelIndex& index);
    void onRowsChanged();
    void onHeaderClicked(int column);
    void followDatasetRow();
    void applyColumnLayout();
    void fillWidth();
    void fitRows();
    void refreshGrouping();
    int datasetRowOf(const QModelIndex& index) const;
    QModelIndex viewIndexOf(int datasetRow, int column) const;
    QAbstractItemView* activeView() const;

    GridModel* m_model;
    GroupedGridModel* m_grouped;
    QSortFilterProxyModel* m_sorted;
    GroupByPanel* m_panel;
    QStackedWidget* m_stack;
    QTableView* m_table;
    QTreeView* m_tree;
    GridHeader* m_tableHeader;
    GridHeader* m_treeHeader;
    QList<QMetaObject::Connection> m_datasetConnections;
    QPointer<Dataset> m_dataset;
    QList<bool> m_widthApplied;
    QList<int> m_laidOutWidths;   // each column's width as laid out, before any share of the room
    QList<int> m_fillColumns;
    bool m_widthsSetByUser = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_autoRowHeight = false;
    bool m_groupByVisible = false;
    bool m_syncing = false;
    int m_modelChanging = 0;   // the views move their current row by themselves meanwhile
};

} // namespace kit
