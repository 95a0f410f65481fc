#pragma once
// The program's style: the platform's style, with what the Fusion style draws anew at every
// repaint kept where that is most of a window's time to show another row:
// - the frames of line edits and group boxes, anti-aliased rounded rectangles (and for the group
//   box a border picture looked up as a file, with the file's time, at each repaint), are drawn
//   once per size and state into a transparent picture and copied afterwards;
// - the texts of labels, combo boxes, buttons and group-box titles keep their layout (Thai word
//   breaks, shaping, wrapped lines) per text, font and, when they wrap, width: an editor that
//   shows another row repaints the texts beside it, which did not change.
// What is drawn is what the style draws, pixel for pixel. Other styles, painters that scale or
// rotate, painters at another resolution than the screen's (a printout's page), and texts with tabs, line breaks, shortcut marks or decorated fonts are drawn
// by the style as it is.
#include <QProxyStyle>

#include <optional>

namespace kit {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of the base style (nullptr: the application's style by its name).
    explicit ProgramStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    // Makes a ProgramStyle over the application's current style the application's style.
    static void install();

    // The height of text laid out as drawItemText lays it out in a rectangle of this width (wrapped
    // when flags ask for it), rounded up to whole pixels: QFontMetrics::boundingRect's height for a
    // top-aligned rectangle. The layout is kept for drawing the text there, so that measuring and
    // drawing lay it out once. Nothing when the text is one the style draws itself.
    std::optional<int> keptTextHeight(const QFont& font, int flags, int width, const QString& text) const;

    // Whether text laid out without a paint device lands as the painter would lay it out.
    static bool paintsAtScreenResolution(const QPainter* painter);

private:
    bool drawKeptText(QPainter* painter, const QRect& rect, int flags, const QString& text) const;

    bool m_keep = false;
};

} // namespace kit
