/*
 * Computes two wave rows for each pixel column and fills the column as three rectangles, each one
 * pixel wide. Each rectangle's colour is blended by the column's place across the width.
 * PaintWaveStripes calls WaveStripeRows once per column.
 */
#include "app/shell/WaveStripes.h"

#include "app/mainwindow/MainWindowGlobals.h"
#include "common/ColourBlend.h"
#include "platform/qt/Gdi.h"

#include <cmath>
#include <utility>

WaveRows WaveStripeRows(int x, int width, int amplitude, int centre) {
    // For example, with width 100 and x 10, a = π/2 and b = π/4. With amplitude 20 and centre 50,
    // cos gives about 0, so the first row is 50. Sin gives 14.14, cut to 14, so the second row is
    // 64.
    const float a = g_pi * 5.0f * static_cast<float>(x) / static_cast<float>(width);
    const float b = g_pi * 2.5f * static_cast<float>(x) / static_cast<float>(width);
    int first = static_cast<int>(std::cos(a) * static_cast<float>(amplitude)) + centre;
    int second = static_cast<int>(std::sin(b) * static_cast<float>(amplitude)) + centre;
    // The swap keeps first <= second, so the middle rectangle's height is never negative.
    if (second < first)
        std::swap(first, second);
    return {first, second};
}

void PaintWaveStripes(QPainter& painter, int width, int height, int amplitude, int centre,
                      const WaveColours& colours) {
    for (int x = 0; x < width; ++x) {
        const WaveRows rows = WaveStripeRows(x, width, amplitude, centre);
        // The factor runs from 0 at column 0 up to (width-1)/width at the last column.
        const float factor = static_cast<float>(x) / static_cast<float>(width);
        plat::FillSolidRect(painter, x, 0, 1, rows.first,
                            BlendColorsByFactor(colours.base, colours.above, factor));
        plat::FillSolidRect(painter, x, rows.first, 1, rows.second - rows.first,
                            BlendColorsByFactor(colours.base, colours.between, factor));
        plat::FillSolidRect(painter, x, rows.second, 1, height - rows.second,
                            BlendColorsByFactor(colours.base, colours.below, factor));
    }
}
