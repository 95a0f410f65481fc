#pragma once
// Member pictures are stored as PNG data. A PNG is kept byte for byte; any other picture that Qt
// can read is converted to PNG; anything else is refused with a message the user can act on.
#include <QByteArray>
#include <QString>

class QMimeData;

namespace admin {

// True when the data starts with the PNG file signature.
bool isPng(const QByteArray& data);

// PNG data for the picture in data; `source` names where it came from, for the error message.
// Throws kit::Error when the data is not a picture.
QByteArray pngFromData(const QByteArray& data, const QString& source);

// PNG data of the file; throws kit::Error when it cannot be read or is not a picture.
QByteArray pngFromFile(const QString& fileName);

// PNG data of the picture held by the clipboard contents (raw PNG when offered, else the image
// converted); throws kit::Error when there is no picture.
QByteArray pngFromMimeData(const QMimeData* mime);

} // namespace admin
