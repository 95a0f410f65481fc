// The chart's mouse: the right button zooms (drag a rectangle down and to the right; drag up and
// to the left to show everything again) and, without a drag, opens the context menu; the left
// button scrolls. Charts without zoom only have the context menu.
#include "kit/chart/DbChart.h"

#include <QChart>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QRubberBand>

namespace kit {

namespace {
// A right click that moves less than this is a click, not a zoom.
constexpr int kDragThreshold = 6;
}

void DbChart::contextMenuEvent(QContextMenuEvent* event)
{
    // With zoom the right button's release decides between zoom and menu.
    if (m_zoomAndScroll && event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    showMenu(event->globalPos());
    event->accept();
}

void DbChart::mousePressEvent(QMouseEvent* event)
{
    if (!m_zoomAndScroll) {
        QChartView::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::RightButton) {
        m_rightDown = true;
        m_rightFrom = event->position().toPoint();
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
        m_band->setGeometry(QRect(m_rightFrom, QSize()));
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        m_leftLast = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void DbChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_rightDown) {
        if ((at - m_rightFrom).manhattanLength() >= kDragThreshold) {
            m_band->setGeometry(QRect(m_rightFrom, at).normalized());
            m_band->show();
        }
        event->accept();
        return;
    }
    if (m_leftDown) {
        const QPoint delta = at - m_leftLast;
        m_leftLast = at;
        chart()->scroll(-delta.x(), delta.y());
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void DbChart::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_rightDown && event->button() == Qt::RightButton) {
        m_rightDown = false;
        if (m_band)
            m_band->hide();
        const QPoint drag = at - m_rightFrom;
        if (drag.manhattanLength() < kDragThreshold)
            showMenu(event->globalPosition().toPoint());
        else if (drag.x() < 0 && drag.y() < 0)
            resetZoom();
        else
            chart()->zoomIn(QRectF(mapToScene(QRect(m_rightFrom, at).normalized()).boundingRect())
                                .intersected(chart()->plotArea()));
        event->accept();
        return;
    }
    if (m_leftDown && event->button() == Qt::LeftButton) {
        m_leftDown = false;
        unsetCursor();
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void DbChart::resetZoom()
{
    chart()->zoomReset();
}

} // namespace kit
