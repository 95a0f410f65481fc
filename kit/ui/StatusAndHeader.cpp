/*
 * Provides a status bar with a settable number of sunken label panels addressed by index, and a
 * caption strip drawn in an enlarged bold font, white on dark blue.
 */
#include "ui/Ribbon.h"

namespace kit {

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void PanelStatusBar::setPanelCount(int count)
{
    // Shrinking deletes panels from the end and growing appends new ones, so the indexes of the
    // panels kept stay the same.
    while (m_panels.size() > count)
        delete m_panels.takeLast();
    while (m_panels.size() < count) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        // The name is taken before appending, so the first panel is named "panel 0".
        label->setAccessibleName(QStringLiteral("panel %1").arg(m_panels.size()));
        addPermanentWidget(label);
        m_panels.append(label);
    }
}

void PanelStatusBar::setPanelText(int index, const QString& text)
{
    // An index out of range is ignored here and in the other accessors, because panel() returns
    // null for it; panelText then gives an empty string.
    if (QLabel* p = panel(index))
        p->setText(text);
}

QString PanelStatusBar::panelText(int index) const
{
    QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void PanelStatusBar::setPanelWidth(int index, int width)
{
    if (QLabel* p = panel(index))
        p->setMinimumWidth(width);
}

QLabel* PanelStatusBar::panel(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index) : nullptr;
}

HeaderStrip::HeaderStrip(const QString& caption, QWidget* parent) : QLabel(parent)
{
    QFont f = font();
    f.setBold(true);
    // A 10-point font becomes 13.5 points.
    f.setPointSizeF(f.pointSizeF() * 1.35);
    setFont(f);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x79));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setContentsMargins(10, 6, 10, 6);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCaption(caption);
}

void HeaderStrip::setCaption(const QString& caption)
{
    // The accessible name follows the caption, so assistive tools read the new text.
    setText(caption);
    setAccessibleName(caption);
}

} // namespace kit
