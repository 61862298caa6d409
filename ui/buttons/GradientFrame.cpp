/*
 * Draws a bevel as nested one-pixel outlines. Each outline's two colours come from
 * GradientRingColour, which blends linearly per channel from the fill colour towards the light or
 * shadow target. The loop starts at the innermost ring. The rings never overlap, so the drawing
 * order does not change the result.
 */
#include "ui/buttons/GradientFrame.h"

#include "platform/qt/Gdi.h"

#include <algorithm>

namespace {

unsigned BlendChannel(unsigned from, unsigned to, float t) {
    const float value = static_cast<float>(from) * (1.0f - t) + static_cast<float>(to) * t;
    // The clamp keeps rings outside 0…steps−1 within a channel's range, and the cast truncates, so
    // 127.9 becomes 127.
    return static_cast<unsigned>(std::clamp(value, 0.0f, 255.0f));
}

} // namespace

COLORREF GradientRingColour(COLORREF from, COLORREF to, int ring, int steps) {
    // One ring alone is the outer edge; the blend would otherwise divide by zero.
    const float t = steps <= 1 ? 1.0f : static_cast<float>(ring) / static_cast<float>(steps - 1);
    return RGB(BlendChannel(GetRValue(from), GetRValue(to), t),
               BlendChannel(GetGValue(from), GetGValue(to), t),
               BlendChannel(GetBValue(from), GetBValue(to), t));
}

void DrawGradientFrame(QPainter& dc, int x, int y, int width, int height, bool fill, COLORREF fillColour,
                       int steps, COLORREF lightColour, COLORREF shadowColour, bool sunken) {
    if (steps < 1)
        return;
    if (fill)
        plat::FillSolidRect(dc, x + steps, y + steps, width - 2 * steps, height - 2 * steps, fillColour);
    // A sunken frame swaps the two targets, so its shadow falls on the top and left.
    const COLORREF topLeftTarget = sunken ? shadowColour : lightColour;
    const COLORREF bottomRightTarget = sunken ? lightColour : shadowColour;
    for (int ring = 0; ring < steps; ++ring) {
        // Ring 0 is inset by steps − 1 and the last ring by 0, so the ring with the full light and
        // shadow colours lies on the rectangle's outer edge.
        const int inset = steps - ring - 1;
        plat::Draw3dRect(dc, x + inset, y + inset, width - 2 * inset, height - 2 * inset,
                         GradientRingColour(fillColour, topLeftTarget, ring, steps),
                         GradientRingColour(fillColour, bottomRightTarget, ring, steps));
    }
}
