#include "kit/ui/WrappedHeading.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

namespace kit {

WrappedHeading::WrappedHeading(const QString& text, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(text, this))
{
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText); // a name from the data, never markup
    // The height is this widget's own (neededHeight); the width is whatever the layout gives.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_height = neededHeight();
}

// The label's height for the width it has (before the first layout: for its preferred width),
// within its own minimum and maximum height.
int WrappedHeading::neededHeight() const
{
    const int width = this->width() > 0 ? this->width() : m_label->sizeHint().width();
    const int height = m_label->heightForWidth(width);
    return qBound(m_label->minimumHeight(), height >= 0 ? height : m_label->sizeHint().height(),
                  m_label->maximumHeight());
}

void WrappedHeading::fitHeight()
{
    const int needed = neededHeight();
    if (needed == m_height)
        return; // the new text fits the same lines: only the label repaints
    m_height = needed;
    updateGeometry();
}

QSize WrappedHeading::sizeHint() const
{
    return {m_label->minimumWidth(), m_height};
}

QSize WrappedHeading::minimumSizeHint() const
{
    return {m_label->minimumWidth(), m_height};
}

bool WrappedHeading::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest: // the label's text, font or limits changed
    case QEvent::Show:          // changed while hidden: the label could not tell then
        fitHeight();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void WrappedHeading::resizeEvent(QResizeEvent* event)
{
    m_label->setGeometry(rect());
    if (event->size().width() != event->oldSize().width())
        fitHeight(); // another width may need more or fewer lines
    QWidget::resizeEvent(event);
}

} // namespace kit
