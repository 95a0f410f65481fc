#include "chart/ChartMark.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kit {

namespace {
constexpr qreal kPadding = 4;
constexpr qreal kGap = 4;   // between the bar's top and the box
}

ChartMark::ChartMark(const QString& text, bool roundedBox, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_text(text), m_rounded(roundedBox)
{
    setZValue(20);   // above the series
}

void ChartMark::setFont(const QFont& font)
{
    prepareGeometryChange();
    m_font = font;
}

QRectF ChartMark::textRect() const
{
    const QFontMetricsF metrics(m_font);
    const QRectF r = metrics.boundingRect(QRectF(0, 0, 10000, 10000), Qt::AlignCenter, m_text);
    return QRectF(0, 0, r.width(), r.height());
}

QRectF ChartMark::boundingRect() const
{
    const QRectF r = textRect();
    return QRectF(-r.width() / 2 - kPadding, -r.height() - 2 * kPadding, r.width() + 2 * kPadding,
                  r.height() + 2 * kPadding);
}

void ChartMark::standOn(const QPointF& point)
{
    setPos(point.x(), point.y() - kGap);
}

void ChartMark::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF box = boundingRect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(90, 90, 90), 1));
    painter->setBrush(QColor(255, 255, 225));
    if (m_rounded)
        painter->drawRoundedRect(box, 5, 5);
    else
        painter->drawRect(box);
    painter->setFont(m_font);
    painter->setPen(Qt::black);
    painter->drawText(box, Qt::AlignCenter, m_text);
}

} // namespace kit
