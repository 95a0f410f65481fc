#include "ui/FrameCachingStyle.h"

#include <QApplication>
#include <QCache>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

namespace kit {

namespace {

// The pictures, by what the frame's drawing depends on. The cost is in kilobytes: a few hundred
// editors and group boxes of a window's size fit many times over.
QCache<QString, QPixmap>& pictures()
{
    static QCache<QString, QPixmap> cache(32 * 1024);
    return cache;
}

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

QString pictureKey(QStyle::PrimitiveElement element, const QStyleOptionFrame& frame, const QPainter* painter,
                   const QWidget* widget, qreal ratio)
{
    // The Fusion group box frame leaves room above it for a title or a check box.
    int titleRoom = -1;
    if (element == QStyle::PE_FrameGroupBox) {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        titleRoom = box && !box->isCheckable() && box->title().isEmpty() ? 0 : frame.fontMetrics.height();
    }
    return QStringLiteral("%1 %2x%3@%4 s%5 p%6 d%7 l%8,%9 f%10 h%11 t%12")
        .arg(int(element))
        .arg(frame.rect.width())
        .arg(frame.rect.height())
        .arg(ratio)
        .arg(uint(frame.state))
        .arg(frame.palette.cacheKey())
        .arg(int(frame.direction))
        .arg(frame.lineWidth)
        .arg(frame.midLineWidth)
        .arg(uint(frame.features))
        .arg(uint(painter->renderHints()))
        .arg(titleRoom);
}

} // namespace

FrameCachingStyle::FrameCachingStyle(QStyle* base) : QProxyStyle(base)
{
    // Only the style whose frames are known to depend on nothing but what the key holds.
    m_cacheFrames = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void FrameCachingStyle::install()
{
    if (qobject_cast<FrameCachingStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FrameCachingStyle(QStyleFactory::create(QApplication::style()->name())));
}

void FrameCachingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    static thread_local bool drawingPicture = false;   // the panel draws its frame through here
    if (!m_cacheFrames || drawingPicture || !cachedElement(element) || !frame || frame->rect.isEmpty()
        || !painter->device() || !paintsWholePixels(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    const QString key = pictureKey(element, *frame, painter, widget, ratio);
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

} // namespace kit
