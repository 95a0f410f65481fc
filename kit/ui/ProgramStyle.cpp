#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QCache>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace kit {

namespace {

bool cachedElement(QStyle::PrimitiveElement element)
{
    // (A line edit's frame alone is not kept: drawn over a transparent picture its anti-aliased
    // edge blends a shade apart from the same edge drawn on the window.)
    return element == QStyle::PE_PanelLineEdit || element == QStyle::PE_FrameGroupBox;
}

// Whether a picture drawn at device pixels lands on the same pixels: no scaling, whole pixels.
bool paintsWholePixels(const QPainter* painter)
{
    const QTransform& t = painter->worldTransform();
    return t.type() <= QTransform::TxTranslate && qFuzzyCompare(t.dx(), qRound(t.dx()) + 0.0)
           && qFuzzyCompare(t.dy(), qRound(t.dy()) + 0.0);
}

} // namespace

// Text laid out without a device takes the screen's resolution; a painter on a page of a
// printout has another, with other font sizes.
bool ProgramStyle::paintsAtScreenResolution(const QPainter* painter)
{
    const QPaintDevice* device = painter->device();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 100;
    return device && device->logicalDpiX() == screenDpi && device->logicalDpiY() == screenDpi;
}

namespace {

// What a frame's drawing depends on.
struct PictureKey {
    int element = 0;
    QSize size;
    qreal ratio = 1;
    uint state = 0;
    qint64 palette = 0;
    int direction = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    uint features = 0;
    uint hints = 0;
    int titleRoom = -1; // the Fusion group box frame leaves room above it for a title or a check box

    bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.element, k.size.width(), k.size.height(), k.ratio, k.state, k.palette, k.direction,
                      k.lineWidth, k.midLineWidth, k.features, k.hints, k.titleRoom);
}

PictureKey pictureKey(QStyle::PrimitiveElement element, const QStyleOptionFrame& frame, const QPainter* painter,
                      const QWidget* widget, qreal ratio)
{
    PictureKey key;
    key.element = int(element);
    key.size = frame.rect.size();
    key.ratio = ratio;
    key.state = uint(frame.state);
    key.palette = frame.palette.cacheKey();
    key.direction = int(frame.direction);
    key.lineWidth = frame.lineWidth;
    key.midLineWidth = frame.midLineWidth;
    key.features = uint(frame.features);
    key.hints = uint(painter->renderHints());
    if (element == QStyle::PE_FrameGroupBox) {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        key.titleRoom = box && !box->isCheckable() && box->title().isEmpty() ? 0 : frame.fontMetrics.height();
    }
    return key;
}

// The pictures, by what the frame's drawing depends on. The cost is in kilobytes: a few hundred
// editors and group boxes of a window's size fit many times over.
QCache<PictureKey, QPixmap>& pictures()
{
    static QCache<PictureKey, QPixmap> cache(32 * 1024);
    return cache;
}

// A text laid out as QPainter::drawText lays out a text in a rectangle: lines one under the other,
// the font's leading between them, each line wrapped at the width when it wraps.
struct KeptText {
    QTextLayout layout;
    qreal width = 0; // the widest line's text
    qreal height = 0;
};

// What a text's layout depends on (the width only when it wraps).
struct TextKey {
    QString text;
    QFont font;
    int width = -1;
    int direction = 0;

    bool operator==(const TextKey&) const = default;
};

size_t qHash(const TextKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.width, k.direction);
}

// Cost: the text's length; a layout takes some tens of bytes a character.
QCache<TextKey, KeptText>& texts()
{
    static QCache<TextKey, KeptText> cache(200000);
    return cache;
}

// Texts drawn as they are: no character that drawText turns into something else or handles
// apart, no spaces at the ends (which single lines keep and wrapped lines drop).
bool plainText(const QString& text, int flags)
{
    if (text.isEmpty() || text.size() > 10000 || text.front().isSpace() || text.back().isSpace())
        return false;
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == 0x9c || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator || (mnemonics && u == u'&'))
            return false;
    }
    return true;
}

// Justified lines are stretched by drawText; a label asks for its direction (TextForce...).
const int kKeptFlags = (Qt::AlignHorizontal_Mask & ~Qt::AlignJustify) | Qt::AlignVertical_Mask | Qt::TextSingleLine
                       | Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs
                       | Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;

} // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base)
{
    // Only the style whose frames are known to depend on nothing but what the key holds.
    m_keep = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void ProgramStyle::install()
{
    if (qobject_cast<ProgramStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    static thread_local bool drawingPicture = false; // the panel draws its frame through here
    if (!m_keep || drawingPicture || !cachedElement(element) || !frame || frame->rect.isEmpty() || !painter->device()
        || !paintsWholePixels(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    const PictureKey key = pictureKey(element, *frame, painter, widget, ratio);
    if (QPixmap* picture = pictures().object(key)) {
        painter->drawPixmap(frame->rect.topLeft(), *picture);
        return;
    }
    QPixmap picture(frame->rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTo(0, 0);
        QPainter pp(&picture);
        pp.setRenderHints(painter->renderHints());
        pp.setFont(painter->font());
        drawingPicture = true;
        QProxyStyle::drawPrimitive(element, &atOrigin, &pp, widget);
        drawingPicture = false;
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
    const qint64 kilobytes = qMax<qint64>(1, qint64(picture.width()) * picture.height() * 4 / 1024);
    pictures().insert(key, new QPixmap(picture), kilobytes);
}

void ProgramStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const
{
    if (!m_keep || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // The Fusion style's own: the text in the role's colour (or the painter's pen), whether enabled
    // or not (the palette's role brings the disabled colour).
    const QPen savedPen = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), savedPen.widthF()));
    if (!drawKeptText(painter, rect, flags, text))
        painter->drawText(rect, flags, text);
    painter->setPen(savedPen);
}

namespace {

// The kept layout of text as drawText would lay it out with these flags (nullptr when the text or
// its flags are drawn by the style); flags come back in visual alignment.
const KeptText* keptLayout(const QFont& font, int& flags, int width, const QString& text,
                           Qt::LayoutDirection defaultDirection)
{
    if ((flags & ~kKeptFlags) || !plainText(text, flags) || font.underline() || font.strikeOut() || font.overline())
        return nullptr;
    const Qt::LayoutDirection direction = (flags & Qt::TextForceLeftToRight)   ? Qt::LeftToRight
                                          : (flags & Qt::TextForceRightToLeft) ? Qt::RightToLeft
                                                                               : defaultDirection;
    flags = int(QStyle::visualAlignment(direction, Qt::Alignment(flags))) | (flags & ~int(Qt::AlignHorizontal_Mask));
    const bool wrap = flags & Qt::TextWordWrap;
    const qreal lineWidth = wrap ? qMax(0, width) : qreal(0x01000000);
    const TextKey key{text, font, wrap ? width : -1, int(direction)};
    if (KeptText* kept = texts().object(key))
        return kept;
    auto* kept = new KeptText;
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft); // aligned below, line by line
    kept->layout.setText(text);
    kept->layout.setFont(font);
    kept->layout.setTextOption(option);
    kept->layout.setCacheEnabled(true); // keeps the shaped glyphs for the next paints
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    kept->layout.beginLayout();
    for (QTextLine line = kept->layout.createLine(); line.isValid(); line = kept->layout.createLine()) {
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height); // lines on whole pixels
        line.setPosition(QPointF(0, height));
        height += line.height();
        kept->width = qMax(kept->width, line.naturalTextWidth());
    }
    kept->layout.endLayout();
    kept->height = height;
    texts().insert(key, kept, qMax<qsizetype>(1, text.size()));
    return kept;
}

} // namespace

std::optional<int> ProgramStyle::keptTextHeight(const QFont& font, int flags, int width, const QString& text) const
{
    if (!m_keep || text.isEmpty())
        return std::nullopt;
    const KeptText* kept = keptLayout(font, flags, width, text, QGuiApplication::layoutDirection());
    if (!kept)
        return std::nullopt;
    return int(std::ceil(kept->height));
}

bool ProgramStyle::drawKeptText(QPainter* painter, const QRect& rect, int flags, const QString& text) const
{
    if (!paintsWholePixels(painter) || !paintsAtScreenResolution(painter))
        return false;
    const KeptText* kept = keptLayout(painter->font(), flags, rect.width(), text, painter->layoutDirection());
    if (!kept)
        return false;
    const bool wrap = flags & Qt::TextWordWrap;
    // drawText stops laying out lines below the rectangle; the kept layout has them all.
    qreal height = kept->height;
    int lines = kept->layout.lineCount();
    if (wrap) {
        for (int i = 0; i < kept->layout.lineCount(); ++i) {
            const QTextLine line = kept->layout.lineAt(i);
            if (line.y() + line.height() >= rect.height()) {
                height = line.y() + line.height();
                lines = i + 1;
                break;
            }
        }
    }
    qreal yoff = 0;
    if (flags & Qt::AlignBottom) {
        yoff = rect.height() - height;
    } else if (flags & Qt::AlignVCenter) {
        yoff = (rect.height() - height) / 2;
        yoff = -qRound(-yoff); // as drawText rounds it on an unscaled painter
    }
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = rect.width() - kept->width;
    else if (flags & Qt::AlignHCenter)
        xoff = qRound((rect.width() - kept->width) / 2);
    const QRectF bounds(rect.x() + xoff, rect.y() + yoff, kept->width, height);
    const bool clip = !QRectF(rect).contains(bounds);
    if (clip) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = kept->layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (rect.width() - advance) / 2;
        line.draw(painter, QPointF(rect.x() + x, rect.y() + yoff));
    }
    if (clip)
        painter->restore();
    return true;
}

} // namespace kit
