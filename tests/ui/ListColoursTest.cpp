/*
 * Tests the colour rules for list cells. PickCellColours turns a row's item data, row and column
 * numbers and greyed and locked flags into background and text colours, and EditBoxBackground
 * gives the in-place editor's background.
 */
#include "ui/list/ListColours.h"

#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

namespace {

TEST(ListColours, RowClassAndParityPickTheBackground) {
    struct Case {
        std::uint32_t itemData;
        COLORREF even, odd;
    };
    // Row 0 is even and row 7 odd. Dark beats red, red beats green and amber, green beats changed,
    // amber beats delete, and a warning looks like a delete mark; ROWFLAG_SHOW_PASSWORD and the
    // low bits 0x123 leave the colour alone.
    const Case cases[] = {
        {0, RGB(255, 255, 255), RGB(224, 224, 224)},
        {ROWFLAG_CHANGED, RGB(208, 208, 255), RGB(176, 176, 224)},
        {ROWFLAG_DELETE, RGB(255, 208, 208), RGB(224, 176, 176)},
        {ROWFLAG_CHANGED | ROWFLAG_DELETE, RGB(255, 208, 255), RGB(224, 176, 224)},
        {ROWFLAG_WARNING, RGB(255, 208, 208), RGB(224, 176, 176)},
        {ROWFLAG_WARNING | ROWFLAG_CHANGED, RGB(255, 208, 255), RGB(224, 176, 224)},
        {ROWFLAG_GREEN | ROWFLAG_CHANGED, RGB(208, 255, 208), RGB(176, 224, 176)},
        {ROWFLAG_AMBER | ROWFLAG_DELETE, RGB(255, 224, 144), RGB(224, 192, 112)},
        {ROWFLAG_RED | ROWFLAG_GREEN | ROWFLAG_AMBER, RGB(255, 0, 0), RGB(224, 0, 0)},
        {ROWFLAG_DARK | ROWFLAG_RED, RGB(48, 48, 48), RGB(0, 0, 0)},
        {ROWFLAG_SHOW_PASSWORD | 0x123, RGB(255, 255, 255), RGB(224, 224, 224)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickCellColours(c.itemData, 0, 0, false, false).background, c.even)
            << std::hex << c.itemData;
        EXPECT_EQ(PickCellColours(c.itemData, 7, 0, false, false).background, c.odd)
            << std::hex << c.itemData;
    }
}

TEST(ListColours, OddColumnsAreFifteenSixteenthsOfTheRowColour) {
    // 255 × 15/16 = 239.06, and amber's odd-row colour (224, 192, 112) becomes (210, 180, 105).
    // Column 2 is even and keeps the row colour.
    EXPECT_EQ(PickCellColours(0, 0, 1, false, false).background, RGB(239, 239, 239));
    EXPECT_EQ(PickCellColours(ROWFLAG_AMBER, 1, 3, false, false).background, RGB(210, 180, 105));
    EXPECT_EQ(PickCellColours(ROWFLAG_AMBER, 1, 2, false, false).background, RGB(224, 192, 112));
    // Channels are truncated: 17 × 15/16 = 15.94 gives 15, and 1 gives 0.
    EXPECT_EQ(DarkenForOddColumn(RGB(1, 16, 17)), RGB(0, 15, 15));
}

TEST(ListColours, TextIsWhiteOnDarkAndRedElseGreyWhenGreyedOrLocked) {
    struct Case {
        std::uint32_t itemData;
        bool greyed, locked;
        COLORREF text;
    };
    // Dark and red rows keep white text whatever the flags; otherwise, either greyed or locked
    // turns the text grey.
    const Case cases[] = {
        {0, false, false, RGB(0, 0, 0)},
        {0, true, false, RGB(128, 128, 128)},
        {ROWFLAG_CHANGED, false, true, RGB(128, 128, 128)},
        {ROWFLAG_DARK, true, true, RGB(255, 255, 255)},
        {ROWFLAG_RED, true, false, RGB(255, 255, 255)},
        {ROWFLAG_GREEN, false, true, RGB(128, 128, 128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickCellColours(c.itemData, 2, 1, c.greyed, c.locked).text, c.text)
            << std::hex << c.itemData;
}

TEST(ListColours, EditBoxIgnoresHighlights) {
    // The dark, red and green highlights are ignored here. Only the changed and delete classes and
    // row parity count, with row 1 odd and row 2 even.
    EXPECT_EQ(EditBoxBackground(ROWFLAG_DARK | ROWFLAG_CHANGED, 0), RGB(208, 208, 255));
    EXPECT_EQ(EditBoxBackground(ROWFLAG_RED | ROWFLAG_DELETE, 1), RGB(224, 176, 176));
    EXPECT_EQ(EditBoxBackground(ROWFLAG_GREEN, 1), RGB(224, 224, 224));
    EXPECT_EQ(EditBoxBackground(ROWFLAG_CHANGED | ROWFLAG_DELETE, 2), RGB(255, 208, 255));
}

} // namespace
