#include "ui/Icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kit {

namespace {

constexpr int kSize = 64;

const QColor kStatusColours[] = {
    QColor(0x1e, 0x88, 0xe5),   // 1 blue: under review
    QColor(0xfb, 0x8c, 0x00),   // 2 orange: sent back
    QColor(0x43, 0xa0, 0x47),   // 3 green: review completed
    QColor(0xe5, 0x39, 0x35),   // 4 red: sent back after import
    QColor(0x8e, 0x24, 0xaa),   // 5 purple: imported
    QColor(0x00, 0x89, 0x7b),
    QColor(0x6d, 0x4c, 0x41),
    QColor(0x54, 0x6e, 0x7a),
    QColor(0xc2, 0x18, 0x5b),
};

void disc(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(130), 3));
    p.setBrush(colour);
    p.drawEllipse(QRectF(4, 4, kSize - 8, kSize - 8));
}

void glyph(QPainter& p, const QString& text, const QColor& colour = Qt::white, int pixelSize = 34)
{
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

void tick(QPainter& p, const QColor& colour, qreal width = 9)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(14, 34);
    path.lineTo(27, 47);
    path.lineTo(51, 18);
    p.drawPath(path);
}

void cross(QPainter& p, const QColor& colour, qreal inset = 16, qreal width = 9)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(inset, inset), QPointF(kSize - inset, kSize - inset));
    p.drawLine(QPointF(kSize - inset, inset), QPointF(inset, kSize - inset));
}

void page(QPainter& p, const QColor& band, const QString& label)
{
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(12, 4);
    sheet.lineTo(42, 4);
    sheet.lineTo(54, 16);
    sheet.lineTo(54, 60);
    sheet.lineTo(12, 60);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setBrush(band);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 30, 46, 22), 4, 4);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 30, 46, 22), Qt::AlignCenter, label);
}

void person(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(21, 6, 22, 22));
    p.drawRoundedRect(QRectF(10, 32, 44, 28), 12, 12);
}

void draw(QPainter& p, const QString& name)
{
    if (name.startsWith(QLatin1String("status")) && name.size() == 7 && name.at(6).isDigit()
        && name.at(6) != QLatin1Char('0')) {
        const int n = name.at(6).digitValue();
        disc(p, kStatusColours[n - 1]);
        glyph(p, QString::number(n));
        return;
    }
    if (name == QLatin1String("ok") || name == QLatin1String("yes")) {
        disc(p, QColor(0x43, 0xa0, 0x47));
        tick(p, Qt::white);
    } else if (name == QLatin1String("no")) {
        disc(p, QColor(0xe5, 0x39, 0x35));
        cross(p, Qt::white, 20, 8);
    } else if (name == QLatin1String("check")) {
        tick(p, QColor(0x2e, 0x7d, 0x32), 10);
    } else if (name == QLatin1String("add")) {
        disc(p, QColor(0x43, 0xa0, 0x47));
        p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32, 16), QPointF(32, 48));
        p.drawLine(QPointF(16, 32), QPointF(48, 32));
    } else if (name == QLatin1String("cancel") || name == QLatin1String("close")) {
        disc(p, QColor(0x75, 0x75, 0x75));
        cross(p, Qt::white, 21, 8);
    } else if (name == QLatin1String("clear")) {
        cross(p, QColor(0x75, 0x75, 0x75), 18, 8);
    } else if (name == QLatin1String("save")) {
        p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), 3));
        p.setBrush(QColor(0x1e, 0x88, 0xe5));
        p.drawRoundedRect(QRectF(6, 6, 52, 52), 5, 5);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(16, 8, 30, 18));
        p.setBrush(QColor(0x0d, 0x47, 0xa1));
        p.drawRect(QRectF(36, 10, 7, 14));
        p.setBrush(QColor(0xe3, 0xf2, 0xfd));
        p.drawRect(QRectF(14, 36, 36, 20));
    } else if (name == QLatin1String("edit")) {
        p.translate(32, 32);
        p.rotate(45);
        p.setPen(QPen(QColor(0x5d, 0x40, 0x37), 2));
        p.setBrush(QColor(0xff, 0xb3, 0x00));
        p.drawRect(QRectF(-8, -28, 16, 40));
        p.setBrush(QColor(0xf8, 0xbb, 0xd0));
        p.drawRect(QRectF(-8, -30, 16, 8));
        QPainterPath tip;
        tip.moveTo(-8, 12);
        tip.lineTo(8, 12);
        tip.lineTo(0, 28);
        tip.closeSubpath();
        p.setBrush(QColor(0xff, 0xe0, 0xb2));
        p.drawPath(tip);
        p.resetTransform();
    } else if (name == QLatin1String("delete")) {
        p.setPen(QPen(QColor(0x8e, 0x1b, 0x1b), 3));
        p.setBrush(QColor(0xe5, 0x39, 0x35));
        p.drawRect(QRectF(16, 18, 32, 40));
        p.drawRect(QRectF(10, 10, 44, 8));
        p.drawRect(QRectF(26, 4, 12, 6));
        p.setPen(QPen(Qt::white, 3));
        for (int x : {24, 32, 40})
            p.drawLine(QPointF(x, 25), QPointF(x, 51));
    } else if (name == QLatin1String("search")) {
        p.setPen(QPen(QColor(0x37, 0x47, 0x4f), 7));
        p.setBrush(QColor(0xe3, 0xf2, 0xfd));
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.setPen(QPen(QColor(0x37, 0x47, 0x4f), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 38), QPointF(56, 56));
    } else if (name == QLatin1String("pdf")) {
        page(p, QColor(0xd3, 0x2f, 0x2f), QStringLiteral("PDF"));
    } else if (name == QLatin1String("excel")) {
        page(p, QColor(0x2e, 0x7d, 0x32), QStringLiteral("XLS"));
    } else if (name == QLatin1String("report")) {
        page(p, QColor(0x1e, 0x88, 0xe5), QStringLiteral("RPT"));
    } else if (name == QLatin1String("print")) {
        p.setPen(QPen(QColor(0x37, 0x47, 0x4f), 3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 6, 28, 18));
        p.setBrush(QColor(0x78, 0x90, 0x9c));
        p.drawRoundedRect(QRectF(6, 22, 52, 24), 4, 4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 38, 28, 20));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
        p.drawLine(QPointF(22, 45), QPointF(42, 45));
        p.drawLine(QPointF(22, 51), QPointF(42, 51));
    } else if (name == QLatin1String("calendar")) {
        p.setPen(QPen(QColor(0x37, 0x47, 0x4f), 3));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 10, 52, 48), 4, 4);
        p.setBrush(QColor(0xe5, 0x39, 0x35));
        p.drawRect(QRectF(6, 10, 52, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x54, 0x6e, 0x7a));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(12 + c * 11, 28 + r * 9, 7, 6));
    } else if (name == QLatin1String("refresh")) {
        p.setPen(QPen(QColor(0x1e, 0x88, 0xe5), 8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(12, 12, 40, 40), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1e, 0x88, 0xe5));
        QPainterPath head;
        head.moveTo(38, 4);
        head.lineTo(54, 16);
        head.lineTo(36, 24);
        head.closeSubpath();
        p.drawPath(head);
    } else if (name == QLatin1String("comment")) {
        p.setPen(QPen(QColor(0xf5, 0x7f, 0x17), 3));
        p.setBrush(QColor(0xff, 0xf1, 0x76));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(6, 8, 52, 36), 8, 8);
        bubble.moveTo(18, 44);
        bubble.lineTo(14, 58);
        bubble.lineTo(30, 44);
        p.drawPath(bubble.simplified());
        p.setPen(QPen(QColor(0x8d, 0x6e, 0x63), 3));
        p.drawLine(QPointF(16, 20), QPointF(48, 20));
        p.drawLine(QPointF(16, 31), QPointF(40, 31));
    } else if (name == QLatin1String("attach")) {
        p.setPen(QPen(QColor(0x54, 0x6e, 0x7a), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(20, 6, 22, 50), 11, 11);
        p.drawLine(QPointF(31, 18), QPointF(31, 44));
    } else if (name == QLatin1String("next")) {
        disc(p, QColor(0x1e, 0x88, 0xe5));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath arrow;
        arrow.moveTo(24, 16);
        arrow.lineTo(46, 32);
        arrow.lineTo(24, 48);
        arrow.closeSubpath();
        p.drawPath(arrow);
    } else if (name == QLatin1String("user")) {
        person(p, QColor(0x1e, 0x88, 0xe5));
    } else if (name == QLatin1String("staff")) {
        person(p, QColor(0x43, 0xa0, 0x47));
    } else if (name == QLatin1String("admin")) {
        person(p, QColor(0xe5, 0x39, 0x35));
        p.setBrush(QColor(0xff, 0xd6, 0x00));
        p.setPen(QPen(QColor(0xf5, 0x7f, 0x17), 2));
        QPainterPath crown;
        crown.moveTo(20, 10);
        crown.lineTo(26, 2);
        crown.lineTo(32, 8);
        crown.lineTo(38, 2);
        crown.lineTo(44, 10);
        crown.closeSubpath();
        p.drawPath(crown);
    } else if (name == QLatin1String("lock")) {
        p.setPen(QPen(QColor(0x54, 0x6e, 0x7a), 7));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(18, 6, 28, 32), 0, 180 * 16);
        p.drawLine(QPointF(18, 22), QPointF(18, 30));
        p.drawLine(QPointF(46, 22), QPointF(46, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xb3, 0x00));
        p.drawRoundedRect(QRectF(10, 28, 44, 32), 5, 5);
    } else if (name == QLatin1String("key")) {
        p.setPen(QPen(QColor(0xf5, 0x7f, 0x17), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(6, 6, 24, 24));
        p.drawLine(QPointF(26, 26), QPointF(56, 56));
        p.drawLine(QPointF(46, 46), QPointF(54, 38));
    } else if (name == QLatin1String("database")) {
        p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), 3));
        p.setBrush(QColor(0x64, 0xb5, 0xf6));
        p.drawRect(QRectF(10, 14, 44, 36));
        p.drawEllipse(QRectF(10, 42, 44, 14));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(11.5, 40, 41, 9));
        p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), 3));
        p.drawEllipse(QRectF(10, 6, 44, 14));
    } else if (name == QLatin1String("chart")) {
        const QColor bars[] = {QColor(0x1e, 0x88, 0xe5), QColor(0x43, 0xa0, 0x47), QColor(0xfb, 0x8c, 0x00)};
        const int heights[] = {24, 44, 34};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(bars[i]);
            p.drawRect(QRectF(10 + i * 16, 56 - heights[i], 12, heights[i]));
        }
        p.setPen(QPen(QColor(0x37, 0x47, 0x4f), 3));
        p.drawLine(QPointF(6, 58), QPointF(58, 58));
    } else if (name == QLatin1String("import") || name == QLatin1String("export")) {
        p.setPen(QPen(QColor(0x54, 0x6e, 0x7a), 3));
        p.setBrush(QColor(0xec, 0xef, 0xf1));
        p.drawRect(QRectF(6, 34, 52, 24));
        const bool in = name == QLatin1String("import");
        p.setPen(QPen(in ? QColor(0x43, 0xa0, 0x47) : QColor(0x1e, 0x88, 0xe5), 8, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(32, 6), QPointF(32, 40));
        const qreal tipY = in ? 40 : 6;
        const qreal backY = in ? 28 : 18;
        p.drawLine(QPointF(22, backY), QPointF(32, tipY));
        p.drawLine(QPointF(42, backY), QPointF(32, tipY));
    } else if (name == QLatin1String("folder")) {
        p.setPen(QPen(QColor(0xf5, 0x7f, 0x17), 3));
        p.setBrush(QColor(0xff, 0xca, 0x28));
        QPainterPath folder;
        folder.moveTo(6, 14);
        folder.lineTo(26, 14);
        folder.lineTo(30, 20);
        folder.lineTo(58, 20);
        folder.lineTo(58, 54);
        folder.lineTo(6, 54);
        folder.closeSubpath();
        p.drawPath(folder);
    } else if (name == QLatin1String("plan")) {
        page(p, QColor(0x8e, 0x24, 0xaa), QStringLiteral("PLAN"));
    } else if (name == QLatin1String("warning")) {
        p.setPen(QPen(QColor(0xf5, 0x7f, 0x17), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xff, 0xd6, 0x00));
        QPainterPath tri;
        tri.moveTo(32, 4);
        tri.lineTo(60, 58);
        tri.lineTo(4, 58);
        tri.closeSubpath();
        p.drawPath(tri);
        glyph(p, QStringLiteral("!"), QColor(0x37, 0x47, 0x4f), 32);
    } else if (name == QLatin1String("info")) {
        disc(p, QColor(0x1e, 0x88, 0xe5));
        glyph(p, QStringLiteral("i"));
    } else if (name == QLatin1String("empty")) {
        // nothing: a transparent picture
    } else {
        disc(p, QColor(0x90, 0xa4, 0xae));
        glyph(p, name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
    }
}

} // namespace

QStringList iconNames()
{
    QStringList names;
    for (int i = 1; i <= 9; ++i)
        names << QStringLiteral("status%1").arg(i);
    names << QStringLiteral("ok") << QStringLiteral("no") << QStringLiteral("add")
          << QStringLiteral("save") << QStringLiteral("cancel") << QStringLiteral("edit")
          << QStringLiteral("delete") << QStringLiteral("search") << QStringLiteral("pdf")
          << QStringLiteral("excel") << QStringLiteral("print") << QStringLiteral("calendar")
          << QStringLiteral("clear") << QStringLiteral("refresh") << QStringLiteral("comment")
          << QStringLiteral("attach") << QStringLiteral("next") << QStringLiteral("close")
          << QStringLiteral("user") << QStringLiteral("staff") << QStringLiteral("admin")
          << QStringLiteral("lock") << QStringLiteral("key") << QStringLiteral("database")
          << QStringLiteral("chart") << QStringLiteral("import") << QStringLiteral("export")
          << QStringLiteral("report") << QStringLiteral("folder") << QStringLiteral("plan")
          << QStringLiteral("check") << QStringLiteral("warning") << QStringLiteral("info")
          << QStringLiteral("yes");
    return names;
}

QIcon icon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, name);
    }
    QIcon result(pixmap);
    cache.insert(name, result);
    return result;
}

} // namespace kit
