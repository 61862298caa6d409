#pragma once

#include "platform/core/Colorref.h"

class QPainter;

// The background of the header band and the about box: per pixel column two wave rows (a cosine of
// five half-periods and a sine of two and a half over the width) split the column into three
// stripes, each blended from the base colour towards its own light colour by the column's place.
struct WaveRows {
    int first;
    int second; // first <= second
};

// The rows of column x: the centre line plus amplitude x cos and x sin, each product cut toward
// zero, computed in single precision as the drawing always was.
WaveRows WaveStripeRows(int x, int width, int amplitude, int centre);

// The light colours of the three stripes, the same in the header band and the about box.
inline constexpr COLORREF kWaveStripeLight = 0xD0C0B0;
inline constexpr COLORREF kWaveStripeLighter = 0xE0D0C0;
inline constexpr COLORREF kWaveStripeLightest = 0xF0E0D0;

struct WaveColours {
    COLORREF base;
    COLORREF above;
    COLORREF between;
    COLORREF below;
};

// Fills width x height pixels from (0, 0), column by column.
void PaintWaveStripes(QPainter& painter, int width, int height, int amplitude, int centre,
                      const WaveColours& colours);
