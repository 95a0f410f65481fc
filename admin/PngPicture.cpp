/*
 * Turns picture bytes from a file, a byte array or clipboard contents into PNG data no larger than
 * kMaxPictureBytes, or throws kit::Error with a Thai message for the user. pngFromFile checks that
 * the file exists, can be opened and is not too large before reading it, then hands the bytes to
 * pngFromData. pngFromData keeps a PNG that decodes and re-encodes any other readable picture.
 * pngFromMimeData sends raw image/png through pngFromData and otherwise encodes the clipboard's
 * QImage directly.
 */
#include "admin/PngPicture.h"

#include "kit/data/Errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMimeData>

namespace admin {

namespace {

QByteArray encodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode throws instead of returning the empty array, which would otherwise be stored
    // as a picture.
    if (!image.save(&buffer, "PNG"))
        throw kit::Error(QStringLiteral("แปลงรูปภาพเป็น PNG ไม่สำเร็จ"));
    return png;
}

QString tooLarge(const QString& source, qint64 bytes)
{
    const QLocale english(QLocale::English);
    // The limit shown is kMaxPictureBytes + 1 bytes, exactly 16 MB, printed as "16"; a
    // 20,971,520-byte picture is printed as "20.0".
    return QStringLiteral("%1 มีขนาด %2 MB ใหญ่เกินกว่าที่เก็บได้ (ไม่เกิน %3 MB) กรุณาเลือกรูปที่เล็กกว่านี้")
        .arg(source, english.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1),
             english.toString(double(kMaxPictureBytes + 1) / (1024.0 * 1024.0), 'f', 0));
}

} // namespace

bool isPng(const QByteArray& data)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return data.startsWith(signature);
}

QByteArray pngFromData(const QByteArray& data, const QString& source)
{
    QByteArray png;
    if (isPng(data)) {
        // Keep the file as it is, but only when it really is a readable PNG.
        QImage check;
        if (!check.loadFromData(data, "PNG"))
            throw kit::Error(QStringLiteral("%1 เป็นไฟล์ PNG ที่เสียหาย อ่านเป็นรูปภาพไม่ได้ กรุณาเลือกไฟล์รูปภาพอื่น")
                                 .arg(source));
        png = data;
    } else {
        QImage image;
        // Empty data is refused before decoding, so it gets the same message as data that is not a
        // picture.
        if (data.isEmpty() || !image.loadFromData(data))
            throw kit::Error(QStringLiteral("ไม่สามารถอ่าน %1 เป็นรูปภาพได้ กรุณาเลือกไฟล์รูปภาพ (.PNG)").arg(source));
        png = encodePng(image);
    }
    // Checked after conversion as well, because a re-encoded PNG can be larger than the picture it
    // came from.
    if (png.size() > kMaxPictureBytes)
        throw kit::Error(tooLarge(source, png.size()));
    return png;
}

QByteArray pngFromFile(const QString& fileName)
{
    const QString source = QStringLiteral("ไฟล์ %1").arg(QFileInfo(fileName).fileName());
    const QFileInfo info(fileName);
    // A missing file is tested apart from an unreadable one so the user is told it may have been
    // moved or deleted.
    if (!info.exists())
        throw kit::Error(QStringLiteral("ไม่พบไฟล์ %1 (อาจถูกย้ายหรือลบไปแล้ว) กรุณาเลือกไฟล์อีกครั้ง")
                             .arg(QDir::toNativeSeparators(fileName)));
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("ไม่สามารถอ่านไฟล์ %1 ได้ กรุณาตรวจสอบว่าเปิดไฟล์นี้ได้ แล้วลองอีกครั้ง")
                             .arg(QDir::toNativeSeparators(fileName)));
    // A file larger than the column holds is not read into memory at all.
    if (file.size() > kMaxPictureBytes)
        throw kit::Error(tooLarge(source, file.size()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw kit::Error(QStringLiteral("อ่าน%1 ไม่สำเร็จ กรุณาลองอีกครั้ง").arg(source));
    // A zero-byte file passes the size check, so it is refused here with its own message.
    if (data.isEmpty())
        throw kit::Error(QStringLiteral("%1 ว่างเปล่า (0 ไบต์) กรุณาเลือกไฟล์รูปภาพ (.PNG)").arg(source));
    return pngFromData(data, source);
}

QByteArray pngFromMimeData(const QMimeData* mime)
{
    const QString source = QStringLiteral("ข้อมูลที่วาง");
    if (mime) {
        if (mime->hasFormat(QStringLiteral("image/png")))
            return pngFromData(mime->data(QStringLiteral("image/png")), source);
        if (mime->hasImage()) {
            // When the data holds no QImage the cast gives a null image, and the code falls
            // through to the throw below.
            const QImage image = qvariant_cast<QImage>(mime->imageData());
            if (!image.isNull())
                return encodePng(image);
        }
    }
    throw kit::Error(QStringLiteral("ไม่มีรูปภาพในคลิปบอร์ด กรุณาคัดลอกรูปภาพก่อนวาง"));
}

} // namespace admin
