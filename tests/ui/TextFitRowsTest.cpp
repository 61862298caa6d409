// Room made for texts wider than their controls: along the row, into its free space, order and
// neighbours kept.
#include "ui/controls/TextFitRows.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TextFitItem Control(int left, int top, int width, int height, int needed = 0, bool rightAligned = false) {
    return {QRect(left, top, width, height), needed, rightAligned, false};
}

TextFitItem Obstacle(int left, int top, int width, int height) {
    return {QRect(left, top, width, height), width, false, true};
}

TEST(TextFitRows, ControlsThatFitStayWhereTheyAre) {
    // Built overlapping by a pixel, as dialog units may round: still left alone.
    const std::vector<TextFitItem> items = {Control(10, 10, 60, 20, 50), Control(69, 10, 40, 20, 40),
                                            Control(10, 40, 300, 20)};
    const std::vector<QRect> places = FitRowsToTexts(items, 4, 300, 2);
    for (std::size_t at = 0; at < items.size(); ++at)
        EXPECT_EQ(places[at], items[at].place) << at;
}

TEST(TextFitRows, AWideTextPushesItsRowOnIntoTheFreeSpaceKeepingWhatIsGlued) {
    struct Case {
        const char* name;
        std::vector<TextFitItem> items;
        int right;
        std::vector<QRect> places;
    };
    const Case cases[] = {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitRowsToTexts(c.items, 4, c.right, 2), c.places);
    }
}

TEST(TextFitRows, ARowThatCannotHoldItsTextsKeepsThemInOrderRunningPastTheEdge) {
    const std::vector<TextFitItem> items = {Control(10, 10, 100, 20, 200), Control(112, 10, 100, 20)};
    const std::vector<QRect> places = FitRowsToTexts(items, 4, 250, 2);
    EXPECT_EQ(places[0], QRect(10, 10, 200, 20));
    EXPECT_EQ(places[1], QRect(212, 10, 100, 20)) << "never over the wide text";
}

} // namespace

namespace {

TEST(TextFitRows, AWindowTooNarrowForARowGrowsToItsTextsAndTheCloseBoxMovesWithItsEdge) {
    const std::vector<TextFitItem> items = {Control(4, 10, 100, 20, 160), Control(106, 10, 80, 20),
                                            Obstacle(176, 2, 22, 22)};
    EXPECT_EQ(WidthForTexts(items, 4, 200, 4, 2), 166 + 80 + 4);
    EXPECT_EQ(WidthForTexts({Control(4, 10, 100, 20, 90)}, 4, 200, 4, 2), 200) << "wide enough already";
}

} // namespace
