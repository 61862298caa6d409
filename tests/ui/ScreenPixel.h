#pragma once

#include "platform/core/Colorref.h"

#include <QImage>

// The colour of a pixel as it reached the image, read with Qt's own channel accessors and not with
// the platform layer's conversion, so that a red/blue swap in that conversion cannot cancel out.
inline COLORREF ScreenPixel(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return RGB(static_cast<unsigned>(qRed(pixel)), static_cast<unsigned>(qGreen(pixel)),
               static_cast<unsigned>(qBlue(pixel)));
}
