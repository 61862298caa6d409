/*
 * Places the painted scroll bars beside the list, in the parent's coordinates. Also works out the
 * horizontal scroll position that brings a column into view.
 */
#include "ui/list/ListGeometry.h"

#include "ui/scrollbars/CSkinScrollBarLogic.h"

namespace {
constexpr int kBar = CSkinScrollBarLogic::kThickness;
}

QRect VerticalSkinBarRect(const QRect& listGeometry) {
    // Example: a list at (10, 20) of 300×200 with bar thickness t gets a vertical bar at x 310.
    // That bar is 200+t high, reaching past the list's bottom into the corner.
    return QRect(listGeometry.x() + listGeometry.width(), listGeometry.y(), kBar,
                 listGeometry.height() + kBar);
}

QRect HorizontalSkinBarRect(const QRect& listGeometry) {
    return QRect(listGeometry.x(), listGeometry.y() + listGeometry.height(), listGeometry.width(), kBar);
}

std::optional<int> ColumnScrollPosition(int columnLeft, int columnWidth, int scrollPosition, int viewWidth,
                                        bool acceptPartial) {
    const int left = columnLeft - scrollPosition; // in view coordinates
    const int right = left + columnWidth;
    if (acceptPartial && right > 0 && left < viewWidth)
        return std::nullopt;
    if (columnWidth > viewWidth || left < 0)
        return columnLeft;
    // Example: a 400-px view scrolled to 100 shows a column at 450, 80 wide, at 350..430. It ends
    // right of the view, so the result is 450+80-400 = 130.
    if (right > viewWidth)
        return columnLeft + columnWidth - viewWidth;
    return std::nullopt;
}
