#pragma once
// The mark over a bar: its text (one or more lines) in a box, standing on the bar's top.
#include <QFont>
#include <QGraphicsItem>
#include <QString>

namespace kit {

class ChartMark : public QGraphicsItem {
public:
    ChartMark(const QString& text, bool roundedBox, QGraphicsItem* parent = nullptr);

    QString text() const { return m_text; }
    void setFont(const QFont& font);
    // Places the box so that its bottom middle is a little above the point (scene coordinates).
    void standOn(const QPointF& point);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF textRect() const;

    QString m_text;
    bool m_rounded;
    QFont m_font;
};

} // namespace kit
