#include "admin/PngPicture.h"

#include "data/Errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>

namespace admin {

namespace {

QByteArray encodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw kit::Error(QStringLiteral("แปลงรูปภาพเป็น PNG ไม่สำเร็จ"));
    return png;
}

} // namespace

bool isPng(const QByteArray& data)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return data.startsWith(signature);
}

QByteArray pngFromData(const QByteArray& data, const QString& source)
{
    if (isPng(data)) {
        // Keep the file as it is, but only when it really is a readable PNG.
        QImage check;
        if (check.loadFromData(data, "PNG"))
            return data;
    }
    QImage image;
    if (data.isEmpty() || !image.loadFromData(data))
        throw kit::Error(QStringLiteral("ไม่สามารถอ่าน %1 เป็นรูปภาพได้ กรุณาเลือกไฟล์รูปภาพ (.PNG)").arg(source));
    return encodePng(image);
}

QByteArray pngFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("เปิดไฟล์ %1 ไม่ได้: %2").arg(fileName, file.errorString()));
    return pngFromData(file.readAll(), QStringLiteral("ไฟล์ %1").arg(QFileInfo(fileName).fileName()));
}

QByteArray pngFromMimeData(const QMimeData* mime)
{
    const QString source = QStringLiteral("ข้อมูลที่วาง");
    if (mime) {
        if (mime->hasFormat(QStringLiteral("image/png")))
            return pngFromData(mime->data(QStringLiteral("image/png")), source);
        if (mime->hasImage()) {
            const QImage image = qvariant_cast<QImage>(mime->imageData());
            if (!image.isNull())
                return encodePng(image);
        }
    }
    throw kit::Error(QStringLiteral("ไม่มีรูปภาพในคลิปบอร์ด กรุณาคัดลอกรูปภาพก่อนวาง"));
}

} // namespace admin
