#pragma once

#include <vector>

#include <QRect>

// A control beside a field of a window, as the field's widening sees it.
struct FieldNeighbour {
    QRect place;
    bool frame = false; // a group box: the controls it holds stand inside its margin
};

// The rightmost pixel column a field standing at `field` may reach when it widens along its row, its
// left edge kept: within the window `windowWidth` pixels wide, inside each frame that holds it (keeping
// on its right the margin the frame keeps on the left of the controls it holds) and short of every
// other control standing on its right in its row, the close box among them. Hidden controls count: one
// that shows later must not find the field over its place. Never left of the field's own right edge: a
// field that already reaches further keeps its width.
int FieldRoomRight(const QRect& field, const std::vector<FieldNeighbour>& neighbours, int windowWidth);
