/*
 * Checks the widget-free helpers that place the header's sort arrow and caption, and those that
 * build column-id texts.
 */
#include "ui/list/HeaderGeometry.h"

#include "ui/list/ColumnInfoText.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderGeometry, ArrowBarsNarrowTowardsTheirPoint) {
    // Each bar is 2 pixels high and 2, 4 or 6 wide, all sharing one centre. The up arrow puts the
    // narrowest bar on top, the down arrow the widest.
    const auto up = SortArrowBars(10, 5, true);
    EXPECT_EQ(up[0], QRect(12, 5, 2, 2));
    EXPECT_EQ(up[1], QRect(11, 7, 4, 2));
    EXPECT_EQ(up[2], QRect(10, 9, 6, 2));
    const auto down = SortArrowBars(10, 5, false);
    EXPECT_EQ(down[0], QRect(10, 5, 6, 2));
    EXPECT_EQ(down[1], QRect(11, 7, 4, 2));
    EXPECT_EQ(down[2], QRect(12, 9, 2, 2));

    const QRect section(100, 0, 80, 20);
    // Relative to a section at x 100, the shadow starts at +5, +6 and the arrow at +4, +5. The
    // caption starts at +14 with the flag true and at +4 with it false, always at y 2.
    EXPECT_EQ(SortArrowShadowOrigin(section), QPoint(105, 6));
    EXPECT_EQ(SortArrowOrigin(section), QPoint(104, 5));
    EXPECT_EQ(HeaderTextOrigin(section, true), QPoint(114, 2));
    EXPECT_EQ(HeaderTextOrigin(section, false), QPoint(104, 2));
}

TEST(ColumnInfoText, NamesFallBackToTheNumber) {
    const ColumnNameCallback names = [](int id) {
        return id == 96 ? std::string("USERS_COL_NAME") : std::string();
    };
    EXPECT_EQ(ColumnIdCaption(3, 17, names), "3: 17");
    EXPECT_EQ(ColumnIdCaption(1, 96, names), "1: USERS_COL_NAME");
    EXPECT_EQ(ColumnIdCaption(0, 5, nullptr), "0: 5");
    // Each line holds the position in the vector and the id or its name and ends with a newline,
    // so −1 prints as a number.
    EXPECT_EQ(ColumnInfoLines({95, 96, -1}, names), "0: 95\n1: USERS_COL_NAME\n2: -1\n");
    EXPECT_EQ(HeaderItemInfoQuestion("Név", 1, "USERS_COL_NAME", 180),
              "Title:\t\tNév\nColumn index:\t1\nColumn ID:\tUSERS_COL_NAME\nWidth:\t\t180\n\n"
              "Do you want to copy Column ID to the clipboard?");
}

} // namespace
