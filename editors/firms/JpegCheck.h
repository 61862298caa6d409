#pragma once

#include <QByteArray>

// True when the bytes decode as a JPEG picture: only such bytes go to the info-panel image folder,
// whatever the file's name says.
bool IsJpegPicture(const QByteArray& bytes);
