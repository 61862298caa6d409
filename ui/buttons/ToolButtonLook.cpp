/*
 * Derives a tool button's six colours from one base colour and a factor, and paints the button.
 * The fill is flat. A 7-step gradient frame is drawn sunken when the button is pressed or held
 * down, and raised when it is hovered. The icon is drawn if there is one; otherwise the caption is
 * drawn. Callers pass the given factor through StoredToolButtonFactor and give the result to
 * ComputeToolButtonColours.
 */
#include "ui/buttons/ToolButtonLook.h"

#include "platform/qt/Gdi.h"
#include "ui/buttons/GradientFrame.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>
#include <QString>

namespace {

// The value is clamped to 0 to 255 and then truncated by the cast: 142.9 becomes 142.
unsigned ClampChannel(float value) {
    return static_cast<unsigned>(std::clamp(value, 0.0f, 255.0f));
}

// With a factor below 1 this darkens and Divided brightens. With a factor of 0.7, Divided turns
// 200 into 285.7, clamped to 255, and 100 into 142.
COLORREF Scaled(COLORREF colour, float factor) {
    return RGB(ClampChannel(static_cast<float>(GetRValue(colour)) * factor),
               ClampChannel(static_cast<float>(GetGValue(colour)) * factor),
               ClampChannel(static_cast<float>(GetBValue(colour)) * factor));
}

COLORREF Divided(COLORREF colour, float factor) {
    return RGB(ClampChannel(static_cast<float>(GetRValue(colour)) / factor),
               ClampChannel(static_cast<float>(GetGValue(colour)) / factor),
               ClampChannel(static_cast<float>(GetBValue(colour)) / factor));
}

} // namespace

// A given 0.3 is stored as 0.7. A given 0 is clamped to 0.1 and stored as 0.9, and a given 1 is
// stored as 0.1. A factor from here is never 0, so Divided never divides by zero.
float StoredToolButtonFactor(float givenFactor) {
    return 1.0f - std::clamp(givenFactor, 0.1f, 0.9f);
}

// Base (100, 150, 200) with factor 0.5 gives light (200, 255, 255), dark (50, 75, 100), shade (75,
// 112, 150), shadeLight (150, 224, 255) and shadeDark (37, 56, 75).
ToolButtonColourSet ComputeToolButtonColours(COLORREF colour, float storedFactor) {
    ToolButtonColourSet set{};
    set.colour = colour;
    set.light = Divided(colour, storedFactor);
    set.dark = Scaled(colour, storedFactor);
    // Shade always uses the fixed factor 0.75. Its light and dark colours are then derived from
    // it, not from the base.
    set.shade = Scaled(colour, 0.75f);
    set.shadeLight = Divided(set.shade, storedFactor);
    set.shadeDark = Scaled(set.shade, storedFactor);
    return set;
}

COLORREF ToolButtonBlinkColour(COLORREF base) {
    // A red of 100 becomes 150, and a red of 200 is clamped to 255.
    return RGB(ClampChannel(static_cast<float>(GetRValue(base)) * 1.5f), GetGValue(base), GetBValue(base));
}

COLORREF FocusedToolButtonBackground(COLORREF background) {
    // Channels cannot go below 0, so only the top is clamped: 200 becomes 240, and 220 gives 264,
    // clamped to 255.
    auto channel = [](unsigned value) { return static_cast<unsigned>(std::min(255.0, value * 1.2)); };
    return RGB(channel(GetRValue(background)), channel(GetGValue(background)),
               channel(GetBValue(background)));
}

void PaintToolButton(QPainter& painter, QSize size, const ToolButtonColourSet& colours,
                     const ToolButtonState& state, const QString& caption, const QPixmap& icon) {
    // Only pressed, the current view, switches to the shade colours. Down alone changes the frame
    // and the caption offset but not the colours.
    COLORREF background = state.pressed ? colours.shade : colours.colour;
    const COLORREF frameLight = state.pressed ? colours.shadeLight : colours.light;
    const COLORREF frameDark = state.pressed ? colours.shadeDark : colours.dark;
    // The focus brightening is applied after the shade choice, so a pressed, focused button is a
    // brightened shade. The frame is drawn on that background.
    if (state.focus)
        background = FocusedToolButtonBackground(background);
    plat::FillSolidRect(painter, 0, 0, size.width(), size.height(), background);

    QRect captionRect(0, 0, size.width(), size.height());
    // Pressed or down gives a sunken frame (last argument true) and moves the caption 2 down and
    // right. Hover alone gives a raised frame and moves it 2 up and left.
    if (state.pressed || state.down) {
        captionRect.setTopLeft(captionRect.topLeft() + QPoint(2, 2));
        DrawGradientFrame(painter, 0, 0, size.width(), size.height(), false, background,
                          kToolButtonFrameSteps, frameLight, frameDark, true);
    } else if (state.hover) {
        captionRect.setTopLeft(captionRect.topLeft() - QPoint(2, 2));
        DrawGradientFrame(painter, 0, 0, size.width(), size.height(), false, background,
                          kToolButtonFrameSteps, frameLight, frameDark, false);
    }

    // On a 40×40 pressed button the rectangle starts at (2, 2) with width 38, so the centre is (2
    // + 40) / 2 = 21. A 16-pixel icon then lands at 13, against 12 at rest.
    if (!icon.isNull()) {
        const QSize iconSize = icon.deviceIndependentSize().toSize();
        // The centre of a rectangle whose right and bottom edges lie outside it, as the layout counts.
        const QPoint centre((captionRect.left() + captionRect.left() + captionRect.width()) / 2,
                            (captionRect.top() + captionRect.top() + captionRect.height()) / 2);
        painter.drawPixmap(QRect(centre - QPoint(iconSize.width() / 2, iconSize.height() / 2), iconSize),
                           icon);
        // An icon replaces the caption: the caption is not drawn.
        return;
    }
    plat::SetTextColour(painter, state.enabled ? kToolButtonCaption : kToolButtonDisabledCaption);
    plat::DrawTextCentered(painter, captionRect, caption);
}
