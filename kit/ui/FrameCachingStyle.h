#pragma once
// The program's style: the platform's style, except that the Fusion style's frames of line
// edits and group boxes are drawn from pictures kept per size and state instead of being drawn
// anew at every repaint. Those frames are anti-aliased rounded rectangles, and the group box's
// border picture is looked up as a file (with the file's time) at each repaint: an editor showing
// another row repaints its frame with its text, and the group box behind it with it, which made
// the frames a large part of the time a window takes to show another row. The pictures are the
// style's own drawing, made once into a transparent picture and then copied.
//
// Other styles, and painters that scale or rotate (printing), are drawn by the style as it is.
#include <QProxyStyle>

namespace kit {

class FrameCachingStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of the base style (nullptr: the application's style by its name).
    explicit FrameCachingStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // Makes a FrameCachingStyle over the application's current style the application's style.
    static void install();

private:
    bool m_cacheFrames = false;
};

} // namespace kit
