#pragma once
// Member pictures are stored as PNG data. A PNG is kept byte for byte; any other picture that Qt
// can read is converted to PNG; anything else is refused with a message the user can act on.
#include <QByteArray>
#include <QString>

class QMimeData;

namespace admin {

// The largest picture the member's portrait column holds (MEDIUMBLOB).
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024 - 1;

// True when the data starts with the PNG file signature.
bool isPng(const QByteArray& data);

// PNG data for the picture in data; `source` names where it came from, for the error message.
// Throws kit::Error when the data is not a picture, is a damaged PNG, or is too large to store.
QByteArray pngFromData(const QByteArray& data, const QString& source);

// PNG data of the file; throws kit::Error when it is gone, cannot be read, is empty or too
// large, or is not a picture.
QByteArray pngFromFile(const QString& fileName);

// PNG data of the picture held by the clipboard contents (raw PNG when offered, else the image
// converted); throws kit::Error when there is no picture.
QByteArray pngFromMimeData(const QMimeData* mime);

} // namespace admin
