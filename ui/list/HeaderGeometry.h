#pragma once

#include <array>

#include <QRect>

// Pixel rules of the header's cells, kept apart from the painting so that they can be checked
// exactly.

// The three 2-px bars of a sort arrow whose top-left is (x, y): ascending points up (2, 4, 6 px wide
// from the top), descending points down (6, 4, 2).
std::array<QRect, 3> SortArrowBars(int x, int y, bool ascending);

// The arrow is drawn twice: in black as a shadow, then in light yellow one pixel up and left.
QPoint SortArrowShadowOrigin(const QRect& section);
QPoint SortArrowOrigin(const QRect& section);

// Top-left of the caption: right of the arrow when the column is sorted.
QPoint HeaderTextOrigin(const QRect& section, bool hasArrow);
