#pragma once

#include <string>

#include <QByteArray>

// True when the bytes decode as a JPEG picture: only such pictures go to the file store (a user's
// photo, a firm's logo and map), whatever the file's name says.
bool IsJpegPicture(const QByteArray& bytes);
// The same for a file's contents; false when it cannot be read.
bool IsJpegPictureFile(const std::string& path);
