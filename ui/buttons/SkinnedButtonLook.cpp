/*
 * Paints a push button in three steps: choose one of four three-colour gradients from the state,
 * fill the button one pixel row at a time with a colour blended for that row, then place and draw
 * the icon and caption. PaintSkinnedButton drives all three. It measures the caption's pixel width
 * with the painter's font before calling LayoutSkinnedButton, because the icon's position depends
 * on that width. The colour and layout functions only compute values and draw nothing.
 */
#include "ui/buttons/SkinnedButtonLook.h"

#include "platform/qt/Gdi.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QString>

namespace {

// Integer interpolation with each term truncated on its own, so the sum can be one below the exact
// value: from 208 to 224 at position 1 of span 3 gives 416/3 = 138 plus 224/3 = 74, which is 212
// instead of 213.33. The span must be above zero.
unsigned RowChannel(unsigned from, unsigned to, int position, int span) {
    const int fromTerm = static_cast<int>(from) * (span - position) / span;
    const int toTerm = static_cast<int>(to) * position / span;
    return static_cast<unsigned>(fromTerm + toTerm);
}

// Each of red, green and blue is blended on its own with the same position and span.
COLORREF RowBlend(COLORREF from, COLORREF to, int position, int span) {
    return RGB(RowChannel(GetRValue(from), GetRValue(to), position, span),
               RowChannel(GetGValue(from), GetGValue(to), position, span),
               RowChannel(GetBValue(from), GetBValue(to), position, span));
}

// Offsets of the caption edges and of the icon for the state.
int CaptionShift(const SkinnedButtonState& state) {
    // A press wins over focus and hover. A positive shift moves down and right, a negative one up
    // and left.
    if (state.pressed)
        return 2;
    return state.focus || state.hover ? -2 : 0;
}

int IconShift(const SkinnedButtonState& state) {
    // Integer division truncates toward zero, so 2 gives 1, -2 gives -1 and 0 stays 0.
    return CaptionShift(state) / 2;
}

} // namespace

// The order of the checks sets the priority. The enabled flag is not consulted, so a disabled
// button keeps the gradient of its other flags.
const SkinnedButtonGradient& SkinnedButtonColours(const SkinnedButtonState& state) {
    if (state.pressed)
        return kSkinnedButtonPressed;
    if (state.hover)
        return kSkinnedButtonHover;
    if (state.focus)
        return kSkinnedButtonFocus;
    return kSkinnedButtonNormal;
}

// For height 10, middleRow is 5: rows 0 to 4 run from top toward middle, and rows 5 to 9 run from
// middle toward bottom at positions 0 to 4. The exact bottom colour is reached only with an odd
// height: for height 11, row 10 has position 5, which equals the span.
COLORREF SkinnedButtonRowColour(const SkinnedButtonGradient& gradient, int y, int height) {
    const int middleRow = height / 2;
    // A button of one pixel has no halves to blend between.
    if (middleRow == 0)
        return gradient.middle;
    if (y < middleRow)
        return RowBlend(gradient.top, gradient.middle, y, middleRow);
    return RowBlend(gradient.middle, gradient.bottom, y - middleRow, middleRow);
}

SkinnedButtonLayout LayoutSkinnedButton(QSize buttonSize, QSize iconSize, int captionWidth, bool hasIcon,
                                        bool withCaption, const SkinnedButtonState& state) {
    SkinnedButtonLayout layout;
    const QPoint centre(buttonSize.width() / 2, buttonSize.height() / 2);
    const int captionShift = CaptionShift(state);
    const int iconShift = IconShift(state);
    // The caption rectangle starts as the whole button. Only its left and top edges are moved
    // later.
    QRect caption(0, 0, buttonSize.width(), buttonSize.height());
    if (hasIcon && withCaption) {
        // The icon, a 16-pixel gap and the caption are centred as one block. For a 100×30 button,
        // a 16×16 icon and a 40-pixel caption, the block is 72 wide and the icon's top-left corner
        // at rest is (14, 7).
        const int blockWidth = iconSize.width() + captionWidth + 16;
        layout.drawIcon = true;
        layout.iconTopLeft =
            centre - QPoint(blockWidth / 2, iconSize.height() / 2) + QPoint(iconShift, iconShift);
        // With a 16-pixel icon the left edge becomes 16, so the caption's centre moves from 50 to
        // 58.
        caption.setLeft((iconSize.width() + 16) / 2);
    } else if (hasIcon) {
        // Without a caption only the icon is drawn, centred. If there is no icon, the caption is
        // drawn even when withCaption is false.
        layout.drawIcon = true;
        layout.drawCaption = false;
        layout.iconTopLeft =
            centre - QPoint(iconSize.width() / 2, iconSize.height() / 2) + QPoint(iconShift, iconShift);
    }
    // The right and bottom edges stay where they are, so a shift of 2 moves the centre of the text
    // by 1 pixel.
    caption.setLeft(caption.left() + captionShift);
    caption.setTop(caption.top() + captionShift);
    layout.captionRect = caption;
    return layout;
}

void PaintSkinnedButton(QPainter& painter, QSize size, const SkinnedButtonState& state,
                        const QString& caption, const QPixmap& icon, bool withCaption) {
    const SkinnedButtonGradient& gradient = SkinnedButtonColours(state);
    // Each row is a one-pixel-high fill whose colour is worked out for that row.
    for (int y = 0; y < size.height(); ++y)
        plat::FillSolidRect(painter, 0, y, size.width(), 1,
                            SkinnedButtonRowColour(gradient, y, size.height()));

    const bool hasIcon = !icon.isNull();
    // Using the device-independent size gives a high-DPI pixmap its logical size, not its pixel
    // count.
    const QSize iconSize = hasIcon ? icon.deviceIndependentSize().toSize() : QSize();
    // The width is measured even when no caption will be drawn, because the layout takes it as an
    // input.
    const int captionWidth = QFontMetrics(painter.font()).horizontalAdvance(caption);
    const SkinnedButtonLayout layout =
        LayoutSkinnedButton(size, iconSize, captionWidth, hasIcon, withCaption, state);
    if (layout.drawIcon)
        painter.drawPixmap(QRect(layout.iconTopLeft, iconSize), icon);
    if (layout.drawCaption) {
        // The enabled flag changes only the caption's colour.
        plat::SetTextColour(painter, state.enabled ? kSkinnedButtonCaption : kSkinnedButtonDisabledCaption);
        plat::DrawTextCentered(painter, layout.captionRect, caption);
    }
}
