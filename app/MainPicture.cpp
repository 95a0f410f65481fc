/*
 * Paints a scalable landscape backdrop: a vertical sky gradient, a soft radial sun, four filled
 * ridges drawn from far to near, light terrace lines on the third ridge, and a centred title and
 * subtitle. Every position and size is a fraction of the widget's rectangle, so the picture
 * follows any resize. The ridge helper builds each hill as a closed path beneath a sum of two sine
 * waves.
 */
#include "app/MainPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// A gentle ridge across the width: base height plus two waves.
QPainterPath ridge(const QRectF& r, double base, double amp, double phase, double waves)
{
    // The path starts and ends on the bottom edge, so filling it covers everything below the wave
    // line.
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    // 96 steps give 97 points across the width.
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // The bracket stays between -1 and 1, so the crest stays within amp of base. Example for
        // the first layer at t = 0: 0.6·sin 0.3 + 0.4·sin 0.51 ≈ 0.177 + 0.195 = 0.373; times 0.07
        // that is ≈ 0.026, so y sits at 0.62 − 0.026 ≈ 0.594 of the height below the top.
        const double y = r.top() + r.height() * base
            - r.height() * amp * (0.6 * qSin(t * waves * M_PI + phase) + 0.4 * qSin(t * waves * 2.3 * M_PI + phase * 1.7));
        path.lineTo(r.left() + t * r.width(), y);
    }
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

} // namespace

MainPicture::MainPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picture"));
    setMinimumSize(200, 120);
    // This promises that every pixel is painted, so Qt skips clearing the background; the sky fill
    // below must therefore keep covering the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MainPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(0xf4, 0xf8, 0xfb));
    sky.setColorAt(0.55, QColor(0xdc, 0xea, 0xf2));
    sky.setColorAt(1.0, QColor(0xc6, 0xdc, 0xe6));
    p.fillRect(r, sky);

    const QPointF sunCentre(r.left() + r.width() * 0.78, r.top() + r.height() * 0.30);
    // The radius is 22% of the shorter side, centred 78% across and 30% down; the gradient fades
    // to full transparency at the rim, so the disc shows no edge.
    const double sunRadius = qMin(r.width(), r.height()) * 0.22;
    QRadialGradient sun(sunCentre, sunRadius);
    sun.setColorAt(0.0, QColor(0xfb, 0xdf, 0x92, 230));
    sun.setColorAt(0.35, QColor(0xfb, 0xe4, 0xa8, 150));
    sun.setColorAt(1.0, QColor(0xfb, 0xe4, 0xa8, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(sunCentre, sunRadius, sunRadius);

    struct Layer { double base, amp, phase, waves; QColor colour; };
    // Listed back to front: each later ridge sits lower, is more opaque and darker, and is painted
    // over the earlier ones.
    const Layer layers[] = {
        {0.62, 0.07, 0.3, 1.3, QColor(0xa9, 0xc8, 0xc0, 170)},
        {0.72, 0.06, 1.9, 1.7, QColor(0x84, 0xb5, 0x95, 200)},
        {0.82, 0.05, 3.1, 1.1, QColor(0x5f, 0x9c, 0x74, 225)},
        {0.91, 0.035, 4.4, 2.0, QColor(0x3f, 0x7d, 0x5a, 240)},
    };
    for (const Layer& l : layers) {
        p.setBrush(l.colour);
        p.drawPath(ridge(r, l.base, l.amp, l.phase, l.waves));
    }

    // Terraces on the nearest hills: light contour lines.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 55), 1.2));
    for (int i = 1; i <= 5; ++i)
        p.drawPath(ridge(r, 0.82 + i * 0.018, 0.05, 3.1 + i * 0.05, 1.1));

    // The program's title, quiet, in the sky.
    QFont title = font();
    // At least 18 px; for example, a 700 px high widget gives int(45.5) = 45 px.
    title.setPixelSize(qMax(18, int(r.height() * 0.065)));
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1f, 0x4e, 0x5f, 200));
    // The box begins 16% down and is 1.6 times the type size tall; the subtitle box starts at its
    // bottom edge.
    const QRectF titleBox(r.left(), r.top() + r.height() * 0.16, r.width(), title.pixelSize() * 1.6);
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("ระบบทะเบียนโครงการ แผนพัฒนาจังหวัด"));

    QFont subtitle = font();
    subtitle.setPixelSize(qMax(12, int(r.height() * 0.03)));
    p.setFont(subtitle);
    p.setPen(QColor(0x2d, 0x61, 0x72, 180));
    const QRectF subtitleBox(r.left(), titleBox.bottom(), r.width(), subtitle.pixelSize() * 1.8);
    p.drawText(subtitleBox, Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("VelmoraAPP  ·  ลงทะเบียน ตรวจสอบ และรายงานโครงการ"));
}
