// The chart as a picture: copied to the clipboard or saved as a PNG file, from the context menu,
// so that users can put it into their own reports.
#include "kit/chart/DbChart.h"

#include "kit/data/Errors.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>

namespace kit {

QImage DbChart::picture()
{
    // A view under 100 pixels in either direction is drawn at 800 by 500 instead.
    QSize size = this->size();
    if (size.width() < 100 || size.height() < 100)
        size = QSize(800, 500);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The white fill keeps a transparent chart background from showing through in the PNG.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole view, at its current size, is scaled into the target rectangle.
    render(&painter, QRectF(QPointF(0, 0), size), QRect(QPoint(0, 0), this->size()));
    return image;
}

void DbChart::copyToClipboard()
{
    QGuiApplication::clipboard()->setImage(picture());
}

bool DbChart::saveToFile()
{
    const QString suggested = (m_pictureName.isEmpty() ? QStringLiteral("chart") : m_pictureName) + QStringLiteral(".png");
    QString path = dialogs().saveFileName(QStringLiteral("บันทึกกราฟเป็นรูปภาพ"), suggested, QStringLiteral("PNG (*.png)"));
    if (path.isEmpty())
        return false;
    // ".png" is added only when the suffix is not png in any case, so "a.PNG" stays as it is and
    // "a.jpg" becomes "a.jpg.png".
    if (QFileInfo(path).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".png");
    savePicture(path);
    return true;
}

void DbChart::savePicture(const QString& path)
{
    if (!picture().save(path, "PNG"))
        throw Error(QStringLiteral("บันทึกรูปภาพไม่สำเร็จ: %1").arg(path));
}

void DbChart::showMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("คัดลอกกราฟ"));
    QAction* save = menu.addAction(QStringLiteral("บันทึกกราฟเป็นไฟล์ PNG..."));
    QAction* whole = nullptr;
    if (m_zoomAndScroll) {
        menu.addSeparator();
        whole = menu.addAction(QStringLiteral("แสดงกราฟทั้งหมด"));
    }
    QAction* chosen = menu.exec(globalPos);
    // chosen is null when the menu closes without a choice, and whole is null when zoom is off.
    // The chosen check keeps those two nulls from matching.
    if (chosen == copy)
        guard([this] { copyToClipboard(); });
    else if (chosen == save)
        guard([this] { saveToFile(); });
    else if (chosen && chosen == whole)
        resetZoom();
}

} // namespace kit
