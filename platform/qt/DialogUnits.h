#pragma once

#include <QRect>

namespace plat {

// Dialog layouts are given in dialog units. The base units are fixed at those of 8-point MS Sans
// Serif at 96 dpi (6 x 13 pixels) rather than measured from whatever font this machine substitutes,
// so that the pixel sizes the layouts were drawn for stay exact.
inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;

// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero.
// -1 when denominator is 0 or the result does not fit, as the classic MulDiv does.
int MulDiv(int number, int numerator, int denominator);

int DluToPixelsX(int dialogUnits);
int DluToPixelsY(int dialogUnits);
// Maps the four edges separately (so a width can round differently at different positions).
QRect DluRectToPixels(int x, int y, int width, int height);

} // namespace plat
