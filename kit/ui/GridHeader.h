#pragma once
// The column header of a grid. When the grid's group-by panel is shown, dragging a column header
// carries the column to the panel.
#include <QHeaderView>

namespace kit {

// The drag data of a column header: the column's index as text.
inline constexpr char kGridColumnMime[] = "application/x-velmora-grid-column";

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);
    void setColumnDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    // Whether the header is handling the user's mouse: a section resized meanwhile was resized
    // by hand (a drag of its edge, a double click on it).
    bool handlingMouse() const { return m_handlingMouse; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    bool m_dragEnabled = false;
    bool m_handlingMouse = false;
    int m_pressedSection = -1;
    QPoint m_pressPos;
};

} // namespace kit
