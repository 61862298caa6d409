#pragma once

#include "platform/core/Colorref.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;
class QPainter;
class QPixmap;
class QString;

// How an ordinary push button of the program looks, apart from the widget: a two-part vertical
// gradient per state, an optional icon and a centred caption.

struct SkinnedButtonState {
    bool focus = false;
    bool hover = false;
    bool pressed = false;
    bool enabled = true;
};

struct SkinnedButtonGradient {
    COLORREF top;
    COLORREF middle;
    COLORREF bottom;
};

inline constexpr SkinnedButtonGradient kSkinnedButtonNormal{RGB(208, 208, 208), RGB(224, 224, 224),
                                                            RGB(144, 144, 144)};
inline constexpr SkinnedButtonGradient kSkinnedButtonFocus{RGB(224, 224, 224), RGB(240, 240, 240),
                                                           RGB(160, 160, 160)};
inline constexpr SkinnedButtonGradient kSkinnedButtonHover{RGB(224, 208, 208), RGB(240, 224, 224),
                                                           RGB(160, 144, 144)};
inline constexpr SkinnedButtonGradient kSkinnedButtonPressed{RGB(128, 112, 112), RGB(224, 208, 208),
                                                             RGB(192, 176, 176)};
inline constexpr COLORREF kSkinnedButtonCaption = RGB(0, 0, 0);
inline constexpr COLORREF kSkinnedButtonDisabledCaption = RGB(128, 128, 128);

// Pressed beats hover, hover beats focus.
const SkinnedButtonGradient& SkinnedButtonColours(const SkinnedButtonState& state);

// Row y of a button `height` pixels high: the upper half (y < height / 2) runs from top to middle,
// the lower half from middle to bottom, per channel with each of the two terms truncated on its own.
COLORREF SkinnedButtonRowColour(const SkinnedButtonGradient& gradient, int y, int height);

struct SkinnedButtonLayout {
    bool drawIcon = false;
    QPoint iconTopLeft;
    bool drawCaption = true;
    QRect captionRect; // the caption is centred in it on one line
};

// Where icon and caption go. Focus or hover move them up and left, a press down and right (the
// caption rectangle's left and top edges by 2, the icon by 1).
SkinnedButtonLayout LayoutSkinnedButton(QSize buttonSize, QSize iconSize, int captionWidth, bool hasIcon,
                                        bool withCaption, const SkinnedButtonState& state);

// Paints the whole button into a painter whose origin is the button's top-left corner. A null
// pixmap means no icon.
void PaintSkinnedButton(QPainter& painter, QSize size, const SkinnedButtonState& state,
                        const QString& caption, const QPixmap& icon, bool withCaption);
