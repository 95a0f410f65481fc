/*
 * Fits row heights of a table view lazily. The constructor hooks scroll-bar changes and the
 * viewport's resize and show events, and each of them runs fitRowsInView, which fits rows from the
 * first one in view downward. m_fitted records, per model row, whether that row already has its
 * height, so rows scrolled back into view cost nothing. refitAll clears that record, and a row
 * count that differs from the record's size resets it as well. m_fitting keeps a fitting pass from
 * starting again while row resizes move the scroll bar.
 */
#include "kit/ui/RowFitter.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

namespace kit {

namespace {
// Rows fitted below the first one in view even when the view is small or not shown yet.
const int kMinimumRows = 60;
} // namespace

RowFitter::RowFitter(QTableView* table)
    : QObject(table), m_table(table), m_viewport(table->viewport())
{
    // Scrolling brings other rows into view; each value change fits whatever is not fitted yet.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitRowsInView(); });
    table->viewport()->installEventFilter(this);
}

void RowFitter::setEnabled(bool on)
{
    m_enabled = on;
    // Disabling still clears the record, so every row is fitted afresh once it is enabled again.
    refitAll();
}

void RowFitter::refitAll()
{
    m_fitted.clear();
    fitRowsInView();
}

void RowFitter::refitRow(int row)
{
    if (!m_enabled || row < 0)
        return;
    m_table->resizeRowToContents(row);
    // A row beyond the record is resized but not marked; the record is rebuilt from the model's
    // row count on the next pass.
    if (row < static_cast<int>(m_fitted.size()))
        m_fitted[row] = true;
}

// Not seen now: the viewport's show event fits the rows then. (A table of a window being set up
// fits at once.)
bool RowFitter::hiddenInShownWindow() const
{
    return !m_table->isVisible() && m_table->window()->isVisible();
}

bool RowFitter::fitRow(int row)
{
    if (m_fitted[row])
        return false;
    m_table->resizeRowToContents(row);
    m_fitted[row] = true;
    return true;
}

bool RowFitter::fitAround(int row)
{
    if (!m_enabled || m_fitting || !m_table->model() || hiddenInShownWindow())
        return false;
    const int count = m_table->model()->rowCount();
    if (static_cast<int>(m_fitted.size()) != count)
        m_fitted.assign(count, false);
    if (row < 0 || row >= count)
        return false;
    // Set by hand so that fitRowsInView, reached through scroll signals caused by the resizes
    // below, does nothing meanwhile.
    m_fitting = true;
    const int screen = qMax(m_table->viewport()->height(), 1);
    bool fitted = false;
    int filled = 0;
    // Walks up from the row until a viewport height of rows is covered, then down the same way;
    // with 300 pixels and 20-pixel rows that is about 15 rows each side. The start row is resized
    // once, because the second visit finds it marked.
    for (int r = row; r >= 0 && filled < screen; --r) {
        fitted = fitRow(r) || fitted;
        filled += m_table->rowHeight(r);
    }
    filled = 0;
    for (int r = row; r < count && filled < screen; ++r) {
        fitted = fitRow(r) || fitted;
        filled += m_table->rowHeight(r);
    }
    m_fitting = false;
    return fitted;
}

void RowFitter::fitRowsInView()
{
    if (!m_enabled || m_fitting || !m_table->model())
        return;
    const int count = m_table->model()->rowCount();
    if (static_cast<int>(m_fitted.size()) != count)
        m_fitted.assign(count, false);
    if (count == 0)
        return;
    if (hiddenInShownWindow())
        return;
    // Restores m_fitting on every exit; resizing rows can move the scroll bar, which calls back
    // here.
    const QScopedValueRollback fitting(m_fitting, true);
    // rowAt gives -1 when no row is at the top, so that case starts at row 0.
    const int first = qMax(0, m_table->rowAt(0));
    // A 400-pixel viewport fits rows until 800 pixels are filled, and never fewer than 60 rows
    // from the first one in view, unless the model ends sooner.
    const int wanted = 2 * qMax(m_table->viewport()->height(), 1);
    int filled = 0;
    for (int row = first; row < count && (filled < wanted || row - first < kMinimumRows); ++row) {
        fitRow(row);
        filled += m_table->rowHeight(row);
    }
}

bool RowFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitRowsInView();
    return QObject::eventFilter(watched, event);
}

} // namespace kit
