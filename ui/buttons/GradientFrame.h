#pragma once

#include "platform/core/Colorref.h"

class QPainter;

// A bevel of `steps` one-pixel rings inside the rectangle, shared by the view buttons, the list
// header and the panel backgrounds. Ring 0 (innermost) has the fill colour, the outer ring the full
// light and shadow colours; the rings between blend per channel. A raised frame is light at the top
// and left and shadowed at the bottom and right, a sunken one the other way round. With `fill` the
// rectangle inside the rings is filled with fillColour; without it the inside is left untouched.
// The callers use 4 or 7 steps; a single step draws the outer ring alone, fewer draws nothing.
void DrawGradientFrame(QPainter& dc, int x, int y, int width, int height, bool fill, COLORREF fillColour,
                       int steps, COLORREF lightColour, COLORREF shadowColour, bool sunken);

// The colour of ring `ring` (0 innermost) of `steps`: from × (1 − t) + to × t per channel with
// t = ring / (steps − 1) in single precision, clamped to 0…255 and truncated.
COLORREF GradientRingColour(COLORREF from, COLORREF to, int ring, int steps);
