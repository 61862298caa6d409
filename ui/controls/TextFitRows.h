#pragma once

#include <cstddef>
#include <vector>

#include <QRect>

// The room the fitting of texts keeps inside a window's frame, and the least it keeps between controls
// that stood apart.
inline constexpr int kTextFitWindowMargin = 4;
inline constexpr int kTextFitMinGap = 2;

// One control of a window as the fitting of texts sees it.
struct TextFitItem {
    QRect place;
    int neededWidth = 0;       // what its text needs; no more than its width when it fits
    bool rightAligned = false; // a label set against the field on its right: grows to the left first
    bool fixed = false;        // an obstacle (a list, the close box): never moved nor sized
    // A control that may give up width where its row lacks room (a combo wider than its widest item, or
    // one that must make do with the room left): the least it keeps; 0 for one that never shrinks.
    int leastWidth = 0;
};

// A frame drawn around controls (a group box): it grows with them, keeping its room on their right.
struct TextFitFrame {
    QRect place;
    std::vector<std::size_t> enclosed; // the items it holds
};

// Widens the controls whose texts do not fit and makes room for them in their row: a control side by
// side with one on its left (overlapping it vertically) stays right of it, so the controls to the right
// of a wider text move on by as much as it needs, into the free space of the row, keeping their order,
// their rows and what stands glued to what (a label at its field). A row that would run past `right`
// (or into an obstacle beside it, such as the close box) is pulled back left as far as its gaps allow,
// then its shrinkable controls give up width. A row that still cannot hold its texts is cut at its
// right end: a control never stands past `right` or over the obstacle, where a click meant for the
// obstacle would reach it. Controls built overlapping stay so. Returns the places in the order of
// `items`; obstacles keep theirs.
std::vector<QRect> FitRowsToTexts(const std::vector<TextFitItem>& items, int left, int right, int minGap);

// How wide a window must be for its rows to hold their texts without pulling them back: the right end
// of the rightmost control once pushed, plus `margin`; obstacles count where they stand, except those in
// the right half (the close box), which keep their distance from the window's right edge and so from
// the controls of their rows; `frames` keep theirs too. The window's width itself when it is wide
// enough.
int WidthForTexts(const std::vector<TextFitItem>& items, int left, int width, int margin, int minGap,
                  const std::vector<TextFitFrame>& frames = {});

// Each frame once its controls stand at `places`: as wide as it was, or wider by as much as they now
// reach past where they were, but not past `right`.
std::vector<QRect> GrowFrames(const std::vector<TextFitFrame>& frames, const std::vector<TextFitItem>& items,
                              const std::vector<QRect>& places, int right);
