#pragma once
// A mark of a chart: its text (one or more lines) in a box, standing on a bar's top or beside the
// end of a pie slice's callout line.
#include <QFont>
#include <QGraphicsItem>
#include <QString>

namespace kit {

class ChartMark : public QGraphicsItem {
public:
    ChartMark(const QString& text, bool roundedBox, QGraphicsItem* parent = nullptr);

    QString text() const { return m_text; }
    void setFont(const QFont& font);
    // Lines longer than this many pixels wrap between words (0 = no limit).
    void setMaxTextWidth(int pixels);
    // Places the box so that its bottom middle is a little above the point (parent coordinates).
    void standOn(const QPointF& point);
    // Places the box with the middle of its left (toTheRight) or right side at the point.
    void placeBeside(const QPointF& point, bool toTheRight);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF textRect() const;
    int textFlags() const;
    enum class Anchor { Below, Left, Right };   // where the point is, seen from the box

    QString m_text;
    bool m_rounded;
    QFont m_font;
    Anchor m_anchor = Anchor::Below;
    int m_maxTextWidth = 0;
};

} // namespace kit
