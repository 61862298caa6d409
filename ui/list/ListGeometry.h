#pragma once

#include <optional>

#include <QRect>

// Geometry of the list control that needs no widget.

// The painted scroll bars lie outside the list, in its parent: the vertical one along the right
// edge, one bar thicker than the list so that it also covers the corner, the horizontal one along
// the bottom edge.
QRect VerticalSkinBarRect(const QRect& listGeometry);
QRect HorizontalSkinBarRect(const QRect& listGeometry);

// The horizontal scroll position that brings a column into view, or none when it may stay where it
// is. `columnLeft` is the column's left edge in content coordinates (independent of scrolling).
// With acceptPartial a column of which any part shows is left alone; otherwise a column that is
// wider than the view or begins left of it is aligned at the left edge, and one that ends right of
// the view is aligned at the right edge.
std::optional<int> ColumnScrollPosition(int columnLeft, int columnWidth, int scrollPosition, int viewWidth,
                                        bool acceptPartial);
