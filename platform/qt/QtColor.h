#pragma once

#include "platform/core/Colorref.h"

#include <QColor>
#include <QRgb>

namespace plat {

// The one road from the program's colours (0x00BBGGRR, red in the low byte) to Qt's. Handing a
// COLORREF to QColor(QRgb) or to QImage would read it as 0xRRGGBB and swap red and blue.
inline QColor ToQColor(COLORREF colour) {
    return QColor(static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                  static_cast<int>(GetBValue(colour)));
}

inline COLORREF ToColorref(const QColor& colour) {
    return RGB(static_cast<unsigned>(colour.red()), static_cast<unsigned>(colour.green()),
               static_cast<unsigned>(colour.blue()));
}

// Opaque pixel value for QImage::pixel comparisons and QImage::setPixel.
inline QRgb ToQRgb(COLORREF colour) {
    return qRgb(static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                static_cast<int>(GetBValue(colour)));
}

inline COLORREF ColorrefFromQRgb(QRgb pixel) {
    return RGB(static_cast<unsigned>(qRed(pixel)), static_cast<unsigned>(qGreen(pixel)),
               static_cast<unsigned>(qBlue(pixel)));
}

} // namespace plat
