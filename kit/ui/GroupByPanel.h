#pragma once
// The strip above a grid that groups its rows: the user drops column headers on it; each grouped
// column shows as a button, and clicking the button ends grouping by that column.
#include <QFrame>
#include <QList>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace kit {

class GroupByPanel : public QFrame {
    Q_OBJECT
public:
    explicit GroupByPanel(QWidget* parent = nullptr);
    // Shows the grouped columns (by index and header).
    void showColumns(const QList<int>& columns, const QStringList& headers);
    QToolButton* columnButton(int position) const;

signals:
    void columnDropped(int column);
    void removeRequested(int column);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QHBoxLayout* m_row;
    QLabel* m_hint;
    QList<QToolButton*> m_buttons;
};

} // namespace kit
