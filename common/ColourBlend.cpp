/*
 * Mixes two COLORREF colours channel by channel, and swaps their red and blue bytes. The weight
 * runs from 0 (first) to 255 (second).
 */
#include "common/ColourBlend.h"

namespace {

unsigned BlendChannel(unsigned first, unsigned second, unsigned weight) {
    // For example, first 0, second 255 and weight 128 give 255*128/256 + 0 = 127.
    return second * weight / 256 + first * (255 - weight) / 256;
}

} // namespace

COLORREF BlendColors(COLORREF first, COLORREF second, unsigned weight) {
    if (weight == 0)
        return first & 0xFFFFFF;
    if (weight >= 255)
        return second & 0xFFFFFF;
    return RGB(BlendChannel(GetRValue(first), GetRValue(second), weight),
               BlendChannel(GetGValue(first), GetGValue(second), weight),
               BlendChannel(GetBValue(first), GetBValue(second), weight));
}

COLORREF BlendColorsByFactor(COLORREF first, COLORREF second, double factor) {
    const double weight = factor * 255.0;
    // For example, factor 0.5 gives weight 127.5, truncated to 127; negative factors give first.
    return BlendColors(first, second, weight <= 0 ? 0u : static_cast<unsigned>(weight));
}

COLORREF SwapRedBlue(COLORREF colour) {
    return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour));
}
