#include "kit/ui/PanelStatusBar.h"

#include <QEvent>
#include <QScopedValueRollback>

namespace kit {

// One panel: keeps its whole text and shows as much of it as its width allows. It asks the bar
// for the width the bar assigned it and can be squeezed to a few characters, so that the window
// can always get narrower.
class StatusPanel : public QLabel {
public:
    StatusPanel(int number, QWidget* parent) : QLabel(parent)
    {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setContentsMargins(4, 0, 4, 0);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        setAccessibleDescription(QStringLiteral("panel %1").arg(number));
    }

    QString fullText() const { return m_full; }
    void setFullText(const QString& text)
    {
        m_full = text;
        setAccessibleName(text);
        showFor(width());
    }

    // Room the frame, margins and indent take beside the text.
    int chrome() const { return QLabel::sizeHint().width() - fontMetrics().horizontalAdvance(text()); }
    int wholeWidth() const { return qMax(m_least, fontMetrics().horizontalAdvance(m_full) + chrome()); }
    // The narrowest a panel gets: a few characters and the ellipsis.
    int floorWidth() const
    {
        const int few = fontMetrics().horizontalAdvance(m_full.left(3) + QStringLiteral("…")) + chrome();
        return qMin(wholeWidth(), few);
    }
    void setLeast(int width) { m_least = width; }
    void setAssigned(int width)
    {
        if (m_assigned == width)
            return;
        m_assigned = width;
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        return QSize(m_assigned > 0 ? m_assigned : wholeWidth(), QLabel::sizeHint().height());
    }
    QSize minimumSizeHint() const override
    {
        return QSize(floorWidth(), QLabel::minimumSizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        showFor(width());
    }

private:
    // Shows the text for the given width: whole, or cut short with the whole text as tool tip.
    void showFor(int width)
    {
        const int room = width - chrome();
        const QString shown = fontMetrics().horizontalAdvance(m_full) <= room
                                  ? m_full
                                  : fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, room));
        if (text() != shown)
            setText(shown);
        setToolTip(shown == m_full ? QString() : m_full);
    }

    QString m_full;
    int m_least = 0;
    int m_assigned = 0;
};

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void PanelStatusBar::setPanelCount(int count)
{
    while (m_panels.size() > count)
        delete m_panels.takeLast();
    while (m_panels.size() < count) {
        auto* label = new StatusPanel(int(m_panels.size()), this);
        addPermanentWidget(label);
        m_panels.append(label);
    }
    fitPanels();
}

void PanelStatusBar::setPanelText(int index, const QString& text)
{
    if (index < 0 || index >= m_panels.size())
        return;
    m_panels.at(index)->setFullText(text);
    fitPanels();
}

QString PanelStatusBar::panelText(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->fullText() : QString();
}

QString PanelStatusBar::shownPanelText(int index) const
{
    QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void PanelStatusBar::setPanelWidth(int index, int width)
{
    if (index < 0 || index >= m_panels.size())
        return;
    m_panels.at(index)->setLeast(width);
    fitPanels();
}

void PanelStatusBar::setShrinkOrder(const QList<int>& panels)
{
    m_shrinkOrder = panels;
    fitPanels();
}

QLabel* PanelStatusBar::panel(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index) : nullptr;
}

void PanelStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    fitPanels();
}

void PanelStatusBar::showEvent(QShowEvent* event)
{
    QStatusBar::showEvent(event);
    fitPanels();
}

bool PanelStatusBar::event(QEvent* event)
{
    const bool done = QStatusBar::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitPanels();
    return done;
}

void PanelStatusBar::fitPanels()
{
    if (m_fitting || m_panels.isEmpty())
        return;
    const QScopedValueRollback fitting(m_fitting, true);
    const int count = int(m_panels.size());
    QList<int> widths;
    int total = 0;
    for (StatusPanel* p : std::as_const(m_panels)) {
        widths.append(p->wholeWidth());
        total += widths.last();
    }
    // The bar lays its panels out with 6 pixels between them and a little margin at the ends.
    const int available = width() - 6 * (count + 1);
    int excess = total - available;
    if (excess > 0) {
        QList<int> order;
        for (int i : std::as_const(m_shrinkOrder))
            if (i >= 0 && i < count && !order.contains(i))
                order.append(i);
        for (int i = count - 1; i >= 0; --i)
            if (!order.contains(i))
                order.append(i);
        for (int i : std::as_const(order)) {
            if (excess <= 0)
                break;
            const int take = qMin(excess, widths[i] - m_panels.at(i)->floorWidth());
            if (take > 0) {
                widths[i] -= take;
                excess -= take;
            }
        }
    }
    for (int i = 0; i < count; ++i)
        m_panels.at(i)->setAssigned(widths.at(i));
}

} // namespace kit
