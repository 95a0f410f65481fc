#pragma once
// Rows of a table view that grow to fit their wrapped text, fitted where they are seen: the rows
// in view and a screenful below them now, the others when they scroll into view. Fitting every
// row of a list of tens of thousands lays out the text of every cell, each time the list opens or
// a column's width changes; this keeps that cost to the rows a user can see. A table hidden in a
// shown window (on a sheet not chosen) fits its rows when it is shown.
#include <QObject>

#include <vector>

class QTableView;

namespace kit {

class RowFitter : public QObject {
    Q_OBJECT
public:
    explicit RowFitter(QTableView* table);

    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    // Every row needs its height again (new rows, other widths, another order).
    void refitAll();
    // The row's text changed (a view row).
    void refitRow(int row);
    // Fits the rows a screenful above and below a row about to be scrolled to, so that the rows
    // growing afterwards do not push it out of view again. Returns whether any row got a height.
    bool fitAround(int row);

private:
    void fitRowsInView();
    bool fitRow(int row);   // fits one row unless fitted already; whether it did
    bool hiddenInShownWindow() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableView* m_table;
    // The table's viewport, kept from the start: while the table is destroyed its viewport still
    // sends events here, and the table can no longer be asked for it then.
    QObject* m_viewport;
    std::vector<bool> m_fitted;
    bool m_enabled = false;
    bool m_fitting = false;
};

} // namespace kit
