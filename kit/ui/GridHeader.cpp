/*
 * Lets a column header be dragged and keeps the header view's usual mouse handling. A press in the
 * middle of a section records that section. The first move that goes at least the platform's drag
 * distance then starts a drag carrying the section's index and clears the record, and a release
 * clears it too. Each mouse handler raises m_handlingMouse only while the base class handles the
 * event, so resizes made meanwhile can be told from the program's own.
 */
#include "kit/ui/GridHeader.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace kit {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    m_pressedSection = -1;
    if (m_dragEnabled && event->button() == Qt::LeftButton) {
        const int section = logicalIndexAt(event->position().toPoint());
        // Presses on a section's edge resize it; only the middle starts a drag.
        const int x = event->position().toPoint().x();
        // Example: for a section starting at 100 and 80 wide, a drag can start only for x from 105
        // to 175; a press at 102 or 178 is left to the base class as a resize.
        const int start = sectionViewportPosition(section);
        if (section >= 0 && x > start + 4 && x < start + sectionSize(section) - 4) {
            m_pressedSection = section;
            m_pressPos = event->position().toPoint();
        }
    }
    // Raised even when a drag may follow, since the press still reaches the base class.
    const QScopedValueRollback<bool> handling(m_handlingMouse, true);
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedSection >= 0 && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        const int section = m_pressedSection;
        // Cleared before exec, which does not return until the drop, so no further move can start
        // a second drag from the same press.
        m_pressedSection = -1;
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kGridColumnMime), QByteArray::number(section));
        mime->setText(model() ? model()->headerData(section, Qt::Horizontal).toString() : QString());
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        const QRect rect(sectionViewportPosition(section), 0, sectionSize(section), height());
        drag->setPixmap(viewport()->grab(rect));
        drag->setHotSpot(event->position().toPoint() - rect.topLeft());
        drag->exec(Qt::MoveAction);
        // The base class never sees this move.
        return;
    }
    const QScopedValueRollback<bool> handling(m_handlingMouse, true);
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedSection = -1;
    const QScopedValueRollback<bool> handling(m_handlingMouse, true);
    QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QScopedValueRollback<bool> handling(m_handlingMouse, true);
    QHeaderView::mouseDoubleClickEvent(event);
}

// The header shares its grid's selection, where a selected row spans every column: the header
// would repaint all its sections at each row selection to show a highlight it does not draw.
void GridHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (highlightSections())
        QHeaderView::selectionChanged(selected, deselected);
}

} // namespace kit
