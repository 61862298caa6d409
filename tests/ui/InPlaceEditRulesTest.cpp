/*
 * Tests the widget-free rules behind the list's in-place editor: the editor's rectangle, where
 * Tab, Back-Tab, Up and Down lead, which ways of ending an edit keep the text, which cursor a cell
 * shows, and how choice lists become popup menus with ids and submenus.
 */
#include "ui/list/InPlaceEditRules.h"

#include "ui/list/ChoiceMenu.h"

#include <gtest/gtest.h>

namespace {

TEST(InPlaceEditRules, EditRectangleIsInsetAndCutAtTheNextColumn) {
    const QRect cell(100, 40, 80, 17); // right edge at 180 (one past)
    // The editor starts 4 + inset pixels in from the cell's left and ends 6 pixels short of its
    // right edge, at 174. It is one pixel lower than the cell.
    EXPECT_EQ(CellEditRect(cell, 2, std::nullopt), QRect(106, 40, 68, 16));
    EXPECT_EQ(CellEditRect(cell, 0, std::nullopt), QRect(104, 40, 70, 16));
    // A next column starting at or after this cell's left cuts the right edge to 6 pixels before
    // that start: 150 − 6 = 144 gives width 38. At 100 the width would be negative and stays 0,
    // and a start left of the cell is ignored.
    EXPECT_EQ(CellEditRect(cell, 2, 150), QRect(106, 40, 38, 16)) << "next column starts inside this one";
    EXPECT_EQ(CellEditRect(cell, 2, 100), QRect(106, 40, 0, 16)) << "next column at the same left edge";
    EXPECT_EQ(CellEditRect(cell, 2, 60), QRect(106, 40, 68, 16)) << "next column moved before this one";
}

TEST(InPlaceEditRules, NavigationStaysInsideTheList) {
    struct Case {
        EditKey key;
        CellPosition from;
        std::optional<CellPosition> to;
    };
    const Case cases[] = {
        {EditKey::Tab, {1, 1}, CellPosition{1, 2}}, {EditKey::BackTab, {1, 1}, CellPosition{1, 0}},
        {EditKey::Up, {1, 1}, CellPosition{0, 1}},  {EditKey::Down, {1, 1}, CellPosition{2, 1}},
        {EditKey::Tab, {1, 3}, std::nullopt},       {EditKey::BackTab, {1, 0}, std::nullopt},
        {EditKey::Up, {0, 1}, std::nullopt},        {EditKey::Down, {2, 1}, std::nullopt},
        {EditKey::Enter, {1, 1}, std::nullopt},
    };
    // With 3 rows and 4 columns, Tab and Back-Tab step the column and Up and Down step the row,
    // giving nullopt when the step would leave the list. Enter never navigates.
    for (const Case& c : cases)
        EXPECT_EQ(NavigationTarget(c.key, c.from, 3, 4), c.to) << static_cast<int>(c.key);
}

TEST(InPlaceEditRules, BlindPasswordsAreTakenOnlyOnEnter) {
    struct Case {
        EditEnd end;
        bool commitsText, commitsPassword;
    };
    const Case cases[] = {
        {EditEnd::Enter, true, true},         {EditEnd::Move, true, false},
        {EditEnd::ClickOutside, true, false}, {EditEnd::FocusLost, true, false},
        {EditEnd::Escape, false, false},
    };
    for (const Case& c : cases) {
        // Every end except Escape keeps ordinary text; with the second argument true, only Enter
        // keeps it.
        EXPECT_EQ(CommitsOnEnd(c.end, false), c.commitsText) << static_cast<int>(c.end);
        EXPECT_EQ(CommitsOnEnd(c.end, true), c.commitsPassword) << static_cast<int>(c.end);
    }
    EXPECT_TRUE(KeyMovesEditor(EditKey::Down, false));
    // With that flag set, Down no longer moves the editor; Enter never moves it.
    EXPECT_FALSE(KeyMovesEditor(EditKey::Down, true));
    EXPECT_FALSE(KeyMovesEditor(EditKey::Enter, false));
}

TEST(InPlaceEditRules, CursorShowsWhatAClickWouldOpen) {
    const ColumnEditor text = ColumnEditor::Text(10, false, false);
    const ColumnEditor choice = ColumnEditor::Choice(std::vector<std::string>{"a"});
    const ColumnEditor password = ColumnEditor::Password(10, false, false);
    const ColumnEditor none = ColumnEditor::None();
    // For a text editor the third argument picks the I-beam at 1 and the hand at 2. A true second
    // argument forces the arrow, as do a None editor and a null pointer.
    EXPECT_EQ(CursorForCell(&text, false, 1), CellCursor::IBeam);
    EXPECT_EQ(CursorForCell(&text, false, 2), CellCursor::Hand);
    EXPECT_EQ(CursorForCell(&text, true, 1), CellCursor::Arrow);
    EXPECT_EQ(CursorForCell(&choice, false, 0), CellCursor::Hand);
    EXPECT_EQ(CursorForCell(&password, false, 5), CellCursor::IBeam);
    EXPECT_EQ(CursorForCell(&none, false, 1), CellCursor::Arrow);
    EXPECT_EQ(CursorForCell(nullptr, false, 1), CellCursor::Arrow);
}

TEST(ChoiceMenu, EntriesKeepTheirPositionsAndTheCellsTextIsChecked) {
    // Ids are 1-based positions in the input list, so the empty second entry is skipped but still
    // uses id 2. The entry equal to the cell's text is checked.
    const plat::PopupMenu menu = BuildChoiceMenu({"[0] Nem", "", "[1] Igen"}, "[1] Igen", 60);
    ASSERT_EQ(menu.Items().size(), 2u) << "the empty item shows no entry";
    EXPECT_EQ(menu.Items()[0].id, 1u);
    EXPECT_FALSE(menu.Items()[0].checked);
    EXPECT_EQ(menu.Items()[1].id, 3u) << "but keeps its place";
    EXPECT_TRUE(menu.Items()[1].checked);
    // A single space is stored as empty; other texts are kept as they are.
    EXPECT_EQ(StoredChoiceText(" "), "");
    EXPECT_EQ(StoredChoiceText("x "), "x ");
}

TEST(ChoiceMenu, LongListsAreSplitIntoNamedSubmenusByScreenHeight) {
    // The chunk sizes are 60 for 1080, 40 for 800, and never below 1.
    EXPECT_EQ(ChoiceMenuChunkSize(1080), 60);
    EXPECT_EQ(ChoiceMenuChunkSize(800), 40);
    EXPECT_EQ(ChoiceMenuChunkSize(100), 1) << "a tiny screen still gets entries";
    std::vector<std::string> items;
    for (int i = 1; i <= 150; ++i)
        items.push_back("Tétel " + std::to_string(i));
    const plat::PopupMenu menu = BuildChoiceMenu(items, "Tétel 125", ChoiceMenuChunkSize(1080));
    // 150 entries in chunks of 60 make three submenus of 60, 60 and 30, each named after its first
    // entry plus " ->". Command ids keep the global position, and FindCommand searches inside the
    // submenus.
    ASSERT_EQ(menu.Items().size(), 3u);
    EXPECT_EQ(menu.Items()[0].text, "Tétel 1 ->");
    EXPECT_EQ(menu.Items()[1].text, "Tétel 61 ->");
    EXPECT_EQ(menu.Items()[2].text, "Tétel 121 ->");
    EXPECT_EQ(menu.Items()[0].children.size(), 60u);
    EXPECT_EQ(menu.Items()[2].children.size(), 30u);
    EXPECT_EQ(menu.Items()[2].children.back().id, 150u);
    ASSERT_NE(menu.FindCommand(125), nullptr);
    EXPECT_TRUE(menu.FindCommand(125)->checked);
    EXPECT_EQ(BuildChoiceMenu(std::vector<std::string>(60, "x"), "", 60).Items().size(), 60u)
        << "exactly N: no split";
}

} // namespace
