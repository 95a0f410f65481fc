#pragma once
#include <QColor>

namespace kit {

// The program's dark blue: the band of a window's caption strip and the headings of its parts.
inline QColor programBlue()
{
    return QColor(0x1f, 0x4e, 0x79);
}

} // namespace kit
