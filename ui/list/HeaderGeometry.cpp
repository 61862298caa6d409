/*
 * Computes pixel positions in a header cell: the caption's start, the sort arrow's shadow and face
 * origins, and the three bars that make up the arrow.
 */
#include "ui/list/HeaderGeometry.h"

std::array<QRect, 3> SortArrowBars(int x, int y, bool ascending) {
    const QRect narrow(x + 2, 0, 2, 2);
    const QRect middle(x + 1, 0, 4, 2);
    const QRect wide(x, 0, 6, 2);
    std::array<QRect, 3> bars =
        ascending ? std::array<QRect, 3>{narrow, middle, wide} : std::array<QRect, 3>{wide, middle, narrow};
    for (int i = 0; i < 3; ++i)
        bars[static_cast<std::size_t>(i)].moveTop(y + 2 * i);
    return bars;
}

QPoint SortArrowShadowOrigin(const QRect& section) {
    return {section.left() + 5, 6};
}

QPoint SortArrowOrigin(const QRect& section) {
    return {section.left() + 4, 5};
}

QPoint HeaderTextOrigin(const QRect& section, bool hasArrow) {
    // 14 px keeps the caption clear of the arrow, whose shadow reaches left+11.
    return {section.left() + (hasArrow ? 14 : 4), section.top() + 2};
}
