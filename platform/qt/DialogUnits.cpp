/*
 * Converts dialog units to pixels with fixed base units: x scales by the X base over 4 and y by
 * the Y base over 8, both through a rounding MulDiv.
 */
#include "platform/qt/DialogUnits.h"

#include <cstdint>
#include <limits>

namespace plat {

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    // Rounds on the magnitude, half away from zero: 7 * 6 / 4 = 10.5 gives 11, and -7 * 6 / 4
    // gives -11.
    magnitude = (magnitude + divisor / 2) / divisor;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

int DluToPixelsX(int dialogUnits) {
    return MulDiv(dialogUnits, kDialogBaseUnitX, 4);
}

int DluToPixelsY(int dialogUnits) {
    return MulDiv(dialogUnits, kDialogBaseUnitY, 8);
}

QRect DluRectToPixels(int x, int y, int width, int height) {
    const int left = DluToPixelsX(x);
    const int top = DluToPixelsY(y);
    // Far edges come from their own positions: x = 1, width = 1 gives left 2 (1.5) and right 3,
    // one pixel wide, but at x = 0 it is two.
    const int right = DluToPixelsX(x + width);
    const int bottom = DluToPixelsY(y + height);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace plat
