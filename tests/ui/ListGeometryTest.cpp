#include "ui/list/ListGeometry.h"

#include "ui/list/ListCellText.h"

#include <gtest/gtest.h>

namespace {

TEST(ListGeometry, ColumnScrollPositionBringsTheColumnIntoView) {
    struct Case {
        int left, width, scroll, view;
        bool acceptPartial;
        std::optional<int> position;
    };
    const Case cases[] = {
        {100, 50, 0, 400, false, std::nullopt}, // fully visible
        {380, 50, 0, 400, false, 30},           // ends right of the view: right edges meet
        {380, 50, 0, 400, true, std::nullopt},  // partly visible is enough
        {100, 50, 120, 400, false, 100},        // begins left of the view: left edges meet
        {100, 50, 140, 400, true, std::nullopt},
        {100, 50, 150, 400, true, 100}, // ends exactly at the view's left edge: nothing shows
        {600, 500, 0, 400, false, 600}, // wider than the view: its left edge wins
        {600, 500, 0, 400, true, 600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnScrollPosition(c.left, c.width, c.scroll, c.view, c.acceptPartial), c.position)
            << c.left << "+" << c.width << " at " << c.scroll << (c.acceptPartial ? " partial" : "");
}

TEST(ListGeometry, PaintedBarsLieAlongTheRightAndBottomEdges) {
    const QRect list(10, 20, 300, 200);
    EXPECT_EQ(VerticalSkinBarRect(list), QRect(310, 20, 12, 212));
    EXPECT_EQ(HorizontalSkinBarRect(list), QRect(10, 220, 300, 12));
}

TEST(ListCellText, CharactersAreCountedNotBytes) {
    EXPECT_EQ(MaskedPasswordText("jelszó"), "******");
    EXPECT_EQ(MaskedPasswordText(""), "");
    EXPECT_FALSE(IsLongCellText(std::string(259, 'a')));
    EXPECT_TRUE(IsLongCellText(std::string(260, 'a')));
    std::string accented;
    for (int i = 0; i < 130; ++i)
        accented += "ő"; // 260 bytes, 130 characters
    EXPECT_FALSE(IsLongCellText(accented));
}

} // namespace
