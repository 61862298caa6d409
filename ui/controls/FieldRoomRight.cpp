/*
 * Finds how far right a field may widen: it starts at the window's edge less its margin, lowers
 * that to each enclosing frame's inner edge and to each right-hand row neighbour's left edge less
 * the gap, and never goes below the field's own right edge.
 */
#include "ui/controls/FieldRoomRight.h"

#include "ui/controls/TextFitRows.h"

#include <algorithm>

namespace {

bool SharesRow(const QRect& field, const QRect& other) {
    return other.top() <= field.bottom() && other.bottom() >= field.top();
}

// The right edge a frame leaves its controls: as far from its right as the leftmost of them stands
// from its left.
int InsideFrame(const QRect& frame, const QRect& field, const std::vector<FieldNeighbour>& neighbours) {
    int leftmost = field.left();
    for (const FieldNeighbour& other : neighbours) {
        if (!other.frame && frame.contains(other.place))
            leftmost = std::min(leftmost, other.place.left());
    }
    // Example: a frame from 10 to 200 whose leftmost held control starts at 18 leaves its controls
    // room up to 200 - (18 - 10) = 192.
    return frame.right() - (leftmost - frame.left());
}

} // namespace

int FieldRoomRight(const QRect& field, const std::vector<FieldNeighbour>& neighbours, int windowWidth) {
    int right = windowWidth - kTextFitWindowMargin - 1;
    for (const FieldNeighbour& other : neighbours) {
        if (other.frame && other.place.contains(field))
            right = std::min(right, InsideFrame(other.place, field, neighbours));
        else if (other.place.left() > field.left() && SharesRow(field, other.place))
            right = std::min(right, other.place.left() - kTextFitMinGap - 1);
    }
    return std::max(right, field.right());
}
