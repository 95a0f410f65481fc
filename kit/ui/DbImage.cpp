/*
 * Edits an image field whose value is held as PNG bytes. setImage and userSetImage encode a QImage
 * to PNG, and image() decodes the stored value again. repaintPicture draws the decoded image
 * stretched over the label, and it runs from displayValue and from every resize, so the picture
 * always fills the label. The user changes the picture through the context menu or a double-click.
 * Both run under guard, so an error from loading a file is shown rather than leaving the event
 * handler, and each change path returns early when the editor is read-only.
 */
#include "kit/ui/DbEditors.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"

#include "kit/data/Errors.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace kit {

namespace {

// Encodes to PNG in memory; an image that cannot be saved yields empty bytes, so callers store a
// null value for a null image instead.
QByteArray toPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

DbImage::DbImage(QWidget* parent) : DbEditor(parent), m_label(new QLabel(this))
{
    setInnerWidget(m_label);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFrameShape(QFrame::StyledPanel);
    m_label->setMinimumSize(64, 64);
    // The Ignored policy lets the layout size the label freely, since the pixmap is rescaled to
    // whatever size the label gets.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_label->setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QImage DbImage::image() const
{
    // A null value gives a null image, and bytes that fail to decode also leave it null.
    QImage img;
    if (!value().isNull())
        img.loadFromData(value().toByteArray());
    return img;
}

void DbImage::setImage(const QImage& image)
{
    setValue(image.isNull() ? QVariant() : QVariant(toPng(image)));
}

void DbImage::userSetImage(const QImage& image)
{
    userChanged(image.isNull() ? QVariant() : QVariant(toPng(image)));
    repaintPicture();
}

void DbImage::loadFromFile(const QString& path)
{
    QImage img;
    // A file that cannot be read as an image throws an Error naming the path; the guard in the
    // event handlers shows it.
    if (!img.load(path))
        throw Error(QStringLiteral("ไม่สามารถอ่านรูปภาพจากไฟล์ %1").arg(path));
    userSetImage(img);
}

void DbImage::chooseFile()
{
    if (isReadOnly())
        return;
    const QString path = dialogs().openFileName(QStringLiteral("เลือกรูปภาพ"),
                                                QStringLiteral("รูปภาพ (*.png *.jpg *.jpeg *.bmp)"));
    if (!path.isEmpty())
        loadFromFile(path);
}

void DbImage::pasteImage()
{
    if (isReadOnly())
        return;
    const QImage img = QApplication::clipboard()->image();
    if (!img.isNull())
        userSetImage(img);
}

void DbImage::removeImage()
{
    if (isReadOnly())
        return;
    userSetImage(QImage());
}

void DbImage::displayValue(const QVariant&)
{
    repaintPicture();
}

void DbImage::repaintPicture()
{
    const QImage img = image();
    if (img.isNull()) {
        m_label->setPixmap(QPixmap());
        return;
    }
    // The image is stretched to the label's contents rect: a 400×400 picture in a 200×100 rect is
    // drawn as 200×100.
    m_label->setPixmap(QPixmap::fromImage(img.scaled(m_label->contentsRect().size(),
                                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void DbImage::resizeEvent(QResizeEvent* event)
{
    DbEditor::resizeEvent(event);
    repaintPicture();
}

void DbImage::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* load = menu.addAction(QStringLiteral("เลือกรูปภาพ..."));
    QAction* paste = menu.addAction(QStringLiteral("วางรูปภาพ"));
    QAction* remove = menu.addAction(QStringLiteral("ลบรูปภาพ"));
    for (QAction* a : {load, paste, remove})
        a->setEnabled(!isReadOnly());
    QAction* chosen = menu.exec(event->globalPos());
    // The menu has closed by now; the chosen action is matched by pointer, and a dismissed menu
    // (null) does nothing.
    guard([&] {
        if (chosen == load)
            chooseFile();
        else if (chosen == paste)
            pasteImage();
        else if (chosen == remove)
            removeImage();
    });
}

void DbImage::mouseDoubleClickEvent(QMouseEvent*)
{
    guard([this] { chooseFile(); });
}

void DbImage::applyReadOnly(bool) {}

} // namespace kit
