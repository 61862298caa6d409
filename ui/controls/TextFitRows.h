#pragma once

#include <vector>

#include <QRect>

// One control of a window as the fitting of texts sees it.
struct TextFitItem {
    QRect place;
    int neededWidth = 0;       // what its text needs; no more than its width when it fits
    bool rightAligned = false; // a label set against the field on its right: grows to the left first
    bool fixed = false;        // an obstacle (a list, the close box): never moved nor sized
};

// Widens the controls whose texts do not fit and makes room for them in their row: a control side by
// side with one on its left (overlapping it vertically) stays right of it, so the controls to the right
// of a wider text move on by as much as it needs, into the free space of the row, keeping their order,
// their rows and what stands glued to what (a label at its field). A row that would run past `right`
// (or into an obstacle beside it) is pulled back left as far as its gaps allow; one that cannot hold
// its texts that way runs past the edge rather than over a text. Controls built overlapping stay so.
// Returns the places in the order of `items`; obstacles keep theirs.
std::vector<QRect> FitRowsToTexts(const std::vector<TextFitItem>& items, int left, int right, int minGap);

// How wide a window must be for its rows to hold their texts without pulling them back: the right end
// of the rightmost control once pushed, plus `margin`; obstacles count where they stand. The window's
// width itself when it is wide enough.
int WidthForTexts(const std::vector<TextFitItem>& items, int left, int width, int margin, int minGap);
