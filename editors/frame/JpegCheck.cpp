#include "editors/frame/JpegCheck.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

bool IsJpegPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    // Read as JPEG only: a PNG or GIF that Qt could read as itself does not count.
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    return !reader.read().isNull();
}

bool IsJpegPictureFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) && IsJpegPicture(file.readAll());
}
