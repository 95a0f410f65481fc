/*
 * A bold caption label at 1.35 times the default font size, white on programBlue, with a fixed
 * height.
 */
#include "kit/ui/HeaderStrip.h"

#include "kit/ui/ProgramColours.h"

namespace kit {

HeaderStrip::HeaderStrip(const QString& caption, QWidget* parent) : QLabel(parent)
{
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.35);
    setFont(f);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, programBlue());
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setContentsMargins(10, 6, 10, 6);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCaption(caption);
}

void HeaderStrip::setCaption(const QString& caption)
{
    setText(caption);
    // The accessible name follows the caption, so screen readers read the current text.
    setAccessibleName(caption);
}

} // namespace kit
