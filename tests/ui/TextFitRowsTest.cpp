// Room made for texts wider than their controls: along the row, into its free space, order and
// neighbours kept.
#include "ui/controls/TextFitRows.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds a control item from its rectangle, the width its text needs (0 by default, as for a
// control with no text to fit) and whether it is right-aligned. The last field is false here and
// true only in Obstacle.
TextFitItem Control(int left, int top, int width, int height, int needed = 0, bool rightAligned = false) {
    return {QRect(left, top, width, height), needed, rightAligned, false};
}

// A combo whose widest item needs `needed`: it may give up what it has beyond that.
TextFitItem Combo(int left, int top, int width, int height, int needed) {
    // The fifth field is min(width, needed), the narrowest this combo may be made. Combo(112, 10,
    // 80, 20, 60) may shrink to 60. With needed 200 the minimum stays at the 80 it already has.
    return {QRect(left, top, width, height), needed, false, false, std::min(width, needed)};
}

// An obstacle's needed width is its own width and its last field is true. The cases below expect
// every obstacle back at exactly the place it was given.
TextFitItem Obstacle(int left, int top, int width, int height) {
    return {QRect(left, top, width, height), width, false, true};
}

// Controls of a window `right` pixels wide, and where fitting puts them.
struct RowCase {
    // Passed to SCOPED_TRACE so a failing expectation names its case.
    const char* name;
    std::vector<TextFitItem> items;
    // The right limit passed to FitRowsToTexts; no expected place ends past it.
    int right;
    // Expected rectangles, one per item and in the same order as items.
    std::vector<QRect> places;
};

TEST(TextFitRows, ControlsThatFitStayWhereTheyAre) {
    // Built overlapping by a pixel, as dialog units may round: still left alone.
    const std::vector<TextFitItem> items = {Control(10, 10, 60, 20, 50), Control(69, 10, 40, 20, 40),
                                            Control(10, 40, 300, 20)};
    // Across the cases, 4 acts as the left limit a cut row starts from and 2 as the gap kept
    // between neighbours.
    const std::vector<QRect> places = FitRowsToTexts(items, 4, 300, 2);
    for (std::size_t at = 0; at < items.size(); ++at)
        EXPECT_EQ(places[at], items[at].place) << at;
}

// In the first case, the check box grows 60 → 75. The label whose left edge touches it at 160
// moves 15 to 175, and the field at 226 moves to 241. The control at 400 is not glued to them,
// since 331 < 400, and it stays put.
TEST(TextFitRows, AWideTextPushesItsRowOnIntoTheFreeSpaceKeepingWhatIsGlued) {
    // Pulled-back case: the 120-wide text runs 100..220, and its neighbour closes to the 2-pixel
    // gap at 222..322. That is 42 past 280, so both shift left 42, to 58 and 180.
    const RowCase cases[] = {
        {"a check box pushes the label glued to it and the field glued to that",
         {Control(100, 10, 60, 16, 75), Control(160, 10, 66, 16, 66, true), Control(226, 8, 90, 20),
          Control(400, 8, 100, 20)},
         600,
         {QRect(100, 10, 75, 16), QRect(175, 10, 66, 16), QRect(241, 8, 90, 20), QRect(400, 8, 100, 20)}},
        {"a right-aligned label grows to the left into its gap first",
         {Control(10, 10, 60, 20), Control(120, 10, 50, 16, 80, true), Control(170, 10, 60, 20)},
         280,
         {QRect(10, 10, 60, 20), QRect(90, 10, 80, 16), QRect(170, 10, 60, 20)}},
        {"two lines of one left edge each keep the field beside them clear",
         {Control(10, 10, 50, 10, 90), Control(10, 20, 50, 10, 70), Control(62, 12, 40, 16)},
         280,
         {QRect(10, 10, 90, 10), QRect(10, 20, 70, 10), QRect(102, 12, 40, 16)}},
        {"a wide box under a label leaves the field beside the label free to move",
         {Control(100, 10, 50, 10, 90), Control(152, 5, 40, 16), Control(100, 22, 200, 20)},
         400,
         {QRect(100, 10, 90, 10), QRect(192, 5, 40, 16), QRect(100, 22, 200, 20)}},
        {"a row that would run past the edge is pulled back left",
         {Control(10, 10, 40, 20), Control(100, 10, 60, 20, 120), Control(170, 10, 100, 20)},
         280,
         {QRect(10, 10, 40, 20), QRect(58, 10, 120, 20), QRect(180, 10, 100, 20)}},
        {"an obstacle bounds the row beside it",
         {Control(10, 10, 40, 20, 70), Control(52, 10, 40, 20), Obstacle(150, 0, 100, 200)},
         280,
         {QRect(10, 10, 70, 20), QRect(82, 10, 40, 20), QRect(150, 0, 100, 200)}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitRowsToTexts(c.items, 4, c.right, 2), c.places);
    }
}

// Cut case: 200 + 2 + 100 pixels from the left limit 4 would end at 306. The field keeps its 100
// and ends at 250, and the text gets the rest, 250 − 100 − 2 − 4 = 144. Combo case: the widened
// text ends at 130, and the combo starts at 132 and must end 2 before the close box at 196, giving
// width 62, still above its minimum of 60.
TEST(TextFitRows, ARowWithoutRoomGivesUpItsGapsThenWhatItsCombosHaveToSpareThenCutsItsTexts) {
    const RowCase cases[] = {
        {"a combo wider than its widest item shrinks rather than reach under the close box",
         {Control(10, 10, 100, 20, 120), Combo(112, 10, 80, 20, 60), Obstacle(196, 2, 22, 22)},
         220,
         {QRect(10, 10, 120, 20), QRect(132, 10, 62, 20), QRect(196, 2, 22, 22)}},
        {"a combo with a wider item takes the room left, no less than it had",
         {Control(10, 10, 50, 20), Combo(62, 10, 80, 20, 200)},
         216,
         {QRect(10, 10, 50, 20), QRect(62, 10, 154, 20)}},
        {"a row that cannot hold its texts is cut at the edge, never over a text",
         {Control(10, 10, 100, 20, 200), Control(112, 10, 100, 20)},
         250,
         {QRect(4, 10, 144, 20), QRect(150, 10, 100, 20)}},
        {"a row that can make room by moving keeps its combo whole beside one that cannot",
         {Control(10, 10, 40, 20), Combo(100, 10, 80, 20, 150), Control(10, 40, 100, 20, 300),
          Control(112, 40, 100, 20)},
         240,
         {QRect(10, 10, 40, 20), QRect(90, 10, 150, 20), QRect(4, 40, 134, 20), QRect(140, 40, 100, 20)}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitRowsToTexts(c.items, 4, c.right, 2), c.places);
    }
}

} // namespace

namespace {

TEST(TextFitRows, AWindowTooNarrowForARowGrowsToItsTextsAndTheCloseBoxMovesWithItsEdge) {
    // The close box keeps its 24 pixels from the right edge; the row beside it must end 2 before it.
    const std::vector<TextFitItem> items = {Control(4, 10, 100, 20, 160), Control(106, 10, 68, 20),
                                            Obstacle(176, 2, 22, 22)};
    // The text from 4 needs 160 and ends at 164. The field follows at 166..234 and the close box
    // at 236, which is 24 from the right edge: 260 in all.
    const int grown = WidthForTexts(items, 4, 200, 4, 2);
    EXPECT_EQ(grown, 166 + 68 + 2 + 24);
    std::vector<TextFitItem> inGrownWindow = items;
    // The close box is rebuilt at its new place, 24 pixels in from the grown edge.
    inGrownWindow[2] = Obstacle(grown - 24, 2, 22, 22);
    // The right limit is the grown width less 4.
    const std::vector<QRect> places = FitRowsToTexts(inGrownWindow, 4, grown - 4, 2);
    EXPECT_FALSE(places[1].intersects(places[2])) << "the close box stays free";
    EXPECT_EQ(places[1], QRect(166, 10, 68, 20));
    // Here 4 + 90 fits within 200, and the current width comes back unchanged rather than a
    // smaller one.
    EXPECT_EQ(WidthForTexts({Control(4, 10, 100, 20, 90)}, 4, 200, 4, 2), 200) << "wide enough already";
}

} // namespace

namespace {

TEST(TextFitRows, AGroupBoxGrowsWithTheControlsItFramesAndTheWindowKeepsItsRoomBesideIt) {
    // A combo in a box 6 pixels wider than it, in a window 10 pixels wider than the box.
    const std::vector<TextFitItem> items = {Combo(12, 30, 180, 20, 260), Control(12, 60, 80, 20)};
    // A frame with its rectangle and the indices of the items it encloses.
    const std::vector<TextFitFrame> frames = {{QRect(6, 20, 192, 70), {0, 1}}};
    // The combo needs 260 from x 12, so it ends at 272. The box keeps its 6 pixels beyond that and
    // the window its 10: 288.
    EXPECT_EQ(WidthForTexts(items, 4, 208, 4, 2, frames), 12 + 260 + 6 + 10);
    const std::vector<QRect> places = FitRowsToTexts(items, 4, 284, 2);
    // The box's right edge follows the combo's new end at 272 plus the 6 pixels, so 6..278. With a
    // limit of 250, the right edge stops at 250.
    EXPECT_EQ(GrowFrames(frames, items, places, 280), (std::vector<QRect>{QRect(6, 20, 272, 70)}));
    EXPECT_EQ(GrowFrames(frames, items, places, 250), (std::vector<QRect>{QRect(6, 20, 244, 70)}))
        << "never past the window's edge";
    EXPECT_EQ(GrowFrames(frames, items, {items[0].place, items[1].place}, 280),
              (std::vector<QRect>{QRect(6, 20, 192, 70)}))
        << "controls that kept their places leave the box as it was";
}

} // namespace
