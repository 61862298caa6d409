#pragma once

#include "platform/core/Colorref.h"

#include <QSize>

class QPainter;
class QPixmap;
class QString;

// How a view button of the main window's button bar looks, apart from the widget: a flat colour
// derived from a base colour, and a bevel of 7 rings when the mouse is over it or it is pressed.

// The colours derived from the current colour with the stored factor (1 − the factor given): light =
// colour / factor, dark = colour × factor, shade = colour × 0.75, shadeLight = shade / factor,
// shadeDark = shade × factor; each channel in single precision, clamped to 0…255 and truncated.
struct ToolButtonColourSet {
    COLORREF colour;
    COLORREF light;
    COLORREF dark;
    COLORREF shade;
    COLORREF shadeLight;
    COLORREF shadeDark;
};

// The factor as stored: the given one clamped to 0.1…0.9, taken from 1.
float StoredToolButtonFactor(float givenFactor);
ToolButtonColourSet ComputeToolButtonColours(COLORREF colour, float storedFactor);
// The base colour with its red channel × 1.5 (clamped); green and blue unchanged.
COLORREF ToolButtonBlinkColour(COLORREF base);
// The background of the button with the focus: each channel × 1.2, clamped.
COLORREF FocusedToolButtonBackground(COLORREF background);

struct ToolButtonState {
    bool pressed = false; // the current view
    bool down = false;    // held down by mouse or keyboard
    bool hover = false;
    bool focus = false;
    bool enabled = true;
};

inline constexpr COLORREF kToolButtonCaption = RGB(0, 0, 0);
inline constexpr COLORREF kToolButtonDisabledCaption = RGB(128, 128, 128);
inline constexpr int kToolButtonFrameSteps = 7;

// Paints the whole button into a painter whose origin is the button's top-left corner. A null
// pixmap means no icon: the caption is drawn instead.
void PaintToolButton(QPainter& painter, QSize size, const ToolButtonColourSet& colours,
                     const ToolButtonState& state, const QString& caption, const QPixmap& icon);
