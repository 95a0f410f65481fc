/*
 * Draws a text in a pale box, rounded or square, above the series of a chart. standOn puts the box
 * on top of a point; placeBeside puts it to one side. The anchor chosen there decides where
 * boundingRect places the box around the item's position, and paint draws into that same
 * rectangle. For that reason every change of font, width or anchor first calls
 * prepareGeometryChange.
 */
#include "kit/chart/ChartMark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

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

void ChartMark::setMaxTextWidth(int pixels)
{
    prepareGeometryChange();
    m_maxTextWidth = pixels;
}

int ChartMark::textFlags() const
{
    // Wraps words only when a maximum width is set; otherwise each line of the text stays whole.
    return m_maxTextWidth > 0 ? int(Qt::AlignCenter | Qt::TextWordWrap) : int(Qt::AlignCenter);
}

QRectF ChartMark::textRect() const
{
    const QFontMetricsF metrics(m_font);
    // Without a maximum width, a 10000-pixel-wide area measures the text without breaking it.
    const qreal width = m_maxTextWidth > 0 ? m_maxTextWidth : 10000;
    const QRectF r = metrics.boundingRect(QRectF(0, 0, width, 10000), textFlags(), m_text);
    // Whole pixels and one to spare, so that drawing in this rectangle breaks no line anew.
    return QRectF(0, 0, std::ceil(r.width()) + 1, std::ceil(r.height()));
}

QRectF ChartMark::boundingRect() const
{
    const QRectF r = textRect();
    const QSizeF box(r.width() + 2 * kPadding, r.height() + 2 * kPadding);
    switch (m_anchor) {
    case Anchor::Below:
        // The position is the box's bottom centre: a 60×20 box spans x −30 to 30 and y −20 to 0.
        return QRectF(QPointF(-box.width() / 2, -box.height()), box);
    case Anchor::Left:
        // The box's left edge sits on the position and it extends to the right, centred
        // vertically.
        return QRectF(QPointF(0, -box.height() / 2), box);
    case Anchor::Right:
        return QRectF(QPointF(-box.width(), -box.height() / 2), box);
    }
    return QRectF();
}

void ChartMark::standOn(const QPointF& point)
{
    prepareGeometryChange();
    m_anchor = Anchor::Below;
    // Raises the position by kGap, so the box's bottom stays 4 pixels above the point.
    setPos(point.x(), point.y() - kGap);
}

void ChartMark::placeBeside(const QPointF& point, bool toTheRight)
{
    prepareGeometryChange();
    m_anchor = toTheRight ? Anchor::Left : Anchor::Right;
    setPos(point);
}

void ChartMark::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Inset by half a pixel, so the 1-pixel border falls inside the bounding rectangle.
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
    // The padding less one pixel per side leaves the text area one pixel wider than textRect on
    // each side, so no line wraps anew.
    painter->drawText(box.adjusted(kPadding - 1, kPadding - 1, -kPadding + 1, -kPadding + 1), textFlags(), m_text);
}

} // namespace kit
