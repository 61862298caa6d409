#pragma once

#include "platform/core/Colorref.h"

// weight 0 gives the first colour, 255 the second; in between each channel is
// second * weight / 256 + first * (255 - weight) / 256 (integer division).
COLORREF BlendColors(COLORREF first, COLORREF second, unsigned weight);
// weight = factor * 255, cut toward zero (factor 0.0 to 1.0).
COLORREF BlendColorsByFactor(COLORREF first, COLORREF second, double factor);
COLORREF SwapRedBlue(COLORREF colour);
