/*
 * Tests the CListRows store, its per-row item data and cell texts, plus CListColumns and two flag
 * helpers. In CListRows, the flag bits in the item data drive the changed and marked counters, and
 * each cell's text must follow row inserts, deletes, reorders and new columns. The tests check the
 * counters against flag transitions, check cell texts against plain vectors of strings, and check
 * that the space of replaced texts is reclaimed. MarkEditedRow, MakeBitRangeMask and the id lookup
 * of CListColumns are checked last.
 */
#include "ui/list/CListColumns.h"
#include "ui/list/CListRows.h"
#include "ui/list/ListRowFlags.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Appends count empty rows, each at the current end.
CListRows RowsWith(int count) {
    CListRows rows;
    for (int i = 0; i < count; ++i)
        rows.InsertRow(rows.RowCount());
    return rows;
}

TEST(ListRows, CountersFollowOnlyTheTransitionsOfTheirFlags) {
    CListRows rows = RowsWith(3);
    // Counters move only when a flag goes from unset to set or back.
    rows.AddRowFlag(0, ROWFLAG_CHANGED);
    rows.AddRowFlag(0, ROWFLAG_CHANGED); // already set: no second count
    rows.AddRowFlag(1, ROWFLAG_DELETE | ROWFLAG_CHANGED);
    // Row 2 gets neither ROWFLAG_CHANGED nor ROWFLAG_DELETE, so it adds to neither count.
    rows.AddRowFlag(2, ROWFLAG_GREEN | ROWFLAG_SHOW_PASSWORD | ROWFLAG_WARNING);
    EXPECT_EQ(rows.ChangedRowCount(), 2);
    EXPECT_EQ(rows.MarkedRowCount(), 1) << "a warning row is drawn like a marked one but not counted";

    rows.SetRowFlags(2, rows.ItemData(2) & ~ROWFLAG_CHANGED); // clearing an unset flag
    rows.SetRowFlags(0, 0);
    EXPECT_EQ(rows.ChangedRowCount(), 1);
    // Row 1 keeps CHANGED but loses DELETE: changed stays 1 and marked drops to 0.
    rows.SetRowFlags(1, ROWFLAG_CHANGED);
    EXPECT_EQ(rows.ChangedRowCount(), 1);
    EXPECT_EQ(rows.MarkedRowCount(), 0);
    EXPECT_FALSE(rows.SetRowFlags(3, ROWFLAG_CHANGED)) << "a row outside the list";
    EXPECT_EQ(rows.ChangedRowCount(), 1);
}

TEST(ListRows, DeletingAFlaggedRowTakesItOutOfTheCounts) {
    CListRows rows = RowsWith(4);
    rows.SetRowFlags(1, ROWFLAG_CHANGED | ROWFLAG_DELETE);
    rows.SetRowFlags(2, ROWFLAG_CHANGED);
    // Deleting row 1 removes its contributions, so two changed become one and the one marked
    // becomes none.
    rows.DeleteRow(1);
    EXPECT_EQ(rows.ChangedRowCount(), 1);
    EXPECT_EQ(rows.MarkedRowCount(), 0);
    EXPECT_EQ(rows.ItemData(1), ROWFLAG_CHANGED) << "the later rows moved up";
    rows.DeleteAllRows();
    EXPECT_EQ(rows.ChangedRowCount(), 0);
    EXPECT_EQ(rows.RowCount(), 0);
}

TEST(ListRows, ClearAllRowFlagsKeepsEachRowsSortIndex) {
    CListRows rows = RowsWith(3);
    // The non-flag bits of the item data survive the clearing: 7, 0x00ABCDEF and 2 remain while
    // every flag bit goes and both counters return to zero.
    rows.SetRowFlags(0, ROWFLAG_DARK | 7);
    rows.SetRowFlags(1, ROWFLAG_RED | ROWFLAG_AMBER | ROWFLAG_WARNING | 0x00ABCDEF);
    rows.SetRowFlags(2, ROWFLAG_CHANGED | ROWFLAG_DELETE | 2);
    rows.ClearAllRowFlags();
    EXPECT_EQ(rows.ItemData(0), 7u);
    EXPECT_EQ(rows.ItemData(1), 0x00ABCDEFu);
    EXPECT_EQ(rows.ItemData(2), 2u);
    EXPECT_EQ(rows.ChangedRowCount(), 0);
    EXPECT_EQ(rows.MarkedRowCount(), 0);
}

TEST(ListRows, CellsShiftWithAnInsertedColumnAndMoveWithTheirRows) {
    CListRows rows = RowsWith(2);
    // Rows exist before the columns; each InsertColumn adds an empty cell at that index in every
    // row.
    rows.InsertColumn(0);
    rows.InsertColumn(1);
    EXPECT_FALSE(rows.SetText(0, 2, "x")) << "no such column";
    rows.SetText(0, 0, "a");
    rows.SetText(0, 1, "b");
    rows.SetText(1, 0, "c");
    rows.SetText(1, 1, "a much longer text than the one before it");
    // Overwriting with a shorter text must not leave the tail of the longer one.
    rows.SetText(1, 1, "d");
    // A column inserted at 1 shifts the existing cells right, so b and d move to column 2.
    rows.InsertColumn(1);
    EXPECT_EQ(rows.Text(0, 1), "");
    EXPECT_EQ(rows.Text(0, 2), "b");
    EXPECT_EQ(rows.Text(1, 2), "d");
    rows.SetText(0, 1, "middle");
    rows.SetText(0, 0, "");
    EXPECT_EQ(rows.Text(0, 0), "");
    EXPECT_EQ(rows.Text(0, 1), "middle");
    EXPECT_EQ(rows.Text(0, 2), "b");
    EXPECT_EQ(rows.Text(1, 0), "c");
    EXPECT_EQ(rows.Text(5, 0), "") << "outside the rows";
    EXPECT_FALSE(rows.SetText(-1, 0, "x"));

    rows.SetRowFlags(1, ROWFLAG_CHANGED);
    // Reorder takes, for each new position, the old row index to put there; texts and item data
    // move together.
    rows.Reorder({1, 0});
    EXPECT_EQ(rows.Text(0, 0), "c");
    EXPECT_EQ(rows.ItemData(0), ROWFLAG_CHANGED);
    EXPECT_EQ(rows.Text(1, 2), "b");
}

// Texts whose lengths need one, two and three bytes of length, an empty one, and a text taken from
// the very row it is written into: every neighbour keeps its text through each edit.
TEST(ListRows, CellsOfAnyLengthKeepTheirNeighboursThroughEdits) {
    CListRows rows = RowsWith(3);
    for (int column = 0; column < 3; ++column)
        rows.InsertColumn(column);
    // The lengths sit on either side of each length-byte boundary the comment above names. The
    // neighbours are written after the long text on each pass, so a text outgrowing its room must
    // not overwrite them.
    const std::vector<std::size_t> lengths = {0, 1, 127, 128, 16383, 16384, 300000, 5};
    for (std::size_t length : lengths) {
        const std::string text(length, static_cast<char>('a' + length % 26));
        rows.SetText(1, 1, text);
        rows.SetText(0, 0, "first");
        rows.SetText(2, 2, std::to_string(length));
        EXPECT_EQ(rows.Text(1, 1), text) << length;
        EXPECT_EQ(rows.Text(1, 0), "");
        EXPECT_EQ(rows.Text(1, 2), "");
        EXPECT_EQ(rows.Text(0, 0), "first");
        EXPECT_EQ(rows.Text(2, 2), std::to_string(length));
    }
    rows.SetText(0, 1, "own text");
    rows.SetText(0, 2, "longer than the text before it");
    rows.SetText(0, 1, rows.Text(0, 2)); // the source moves while it is written
    // A substring of the same row's first cell is written into its last cell, giving irst.
    rows.SetText(0, 2, rows.Text(0, 0).substr(1));
    EXPECT_EQ(rows.Text(0, 0), "first");
    EXPECT_EQ(rows.Text(0, 1), "longer than the text before it");
    EXPECT_EQ(rows.Text(0, 2), "irst");
}

// Random inserts, deletes, edits, new columns and reorders, checked against plain vectors of texts;
// enough edits of long texts that the room of replaced texts is given back more than once.
TEST(ListRows, AnyMixOfChangesMatchesPlainStorage) {
    // A fixed seed makes the sequence of actions repeatable, so a failure reproduces.
    std::mt19937 random(7);
    // below(n) draws from 0 to n-1 and needs n above zero. The expected.empty() test routes an
    // empty list to an insert before any row-indexed action, and there are always at least two
    // columns.
    const auto below = [&](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };
    CListRows rows;
    std::vector<std::vector<std::string>> expected;
    std::size_t columns = 0;
    const auto addColumn = [&](std::size_t at) {
        rows.InsertColumn(static_cast<int>(at));
        for (auto& row : expected)
            row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), std::string());
        ++columns;
    };
    addColumn(0);
    addColumn(1);
    for (int step = 0; step < 4000; ++step) {
        // Out of 100: 20 inserts, 5 deletes, 1 column insert while fewer than 6 columns exist
        // (that value reorders once 6 are reached), 1 reorder, and the rest edits.
        const std::size_t action = below(100);
        if (action < 20 || expected.empty()) {
            const std::size_t at = below(expected.size() + 1);
            rows.InsertRow(static_cast<int>(at));
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at),
                            std::vector<std::string>(columns));
        } else if (action < 25) {
            const std::size_t at = below(expected.size());
            rows.DeleteRow(static_cast<int>(at));
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (action < 26 && columns < 6) {
            addColumn(below(columns + 1));
        } else if (action < 27) {
            std::vector<int> order(expected.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = static_cast<int>(i);
            std::shuffle(order.begin(), order.end(), random);
            rows.Reorder(order);
            std::vector<std::vector<std::string>> moved;
            for (int from : order)
                moved.push_back(std::move(expected[static_cast<std::size_t>(from)]));
            expected = std::move(moved);
        } else {
            const std::size_t row = below(expected.size());
            const std::size_t column = below(columns);
            // One edit in ten is up to 20000 characters long, so long texts are replaced often
            // enough to exercise reclaiming.
            const std::size_t length = below(10) == 0 ? below(20000) : below(40);
            std::string text(length, static_cast<char>('A' + below(26)));
            rows.SetText(static_cast<int>(row), static_cast<int>(column), text);
            expected[row][column] = std::move(text);
        }
    }
    ASSERT_EQ(rows.RowCount(), static_cast<int>(expected.size()));
    for (std::size_t row = 0; row < expected.size(); ++row)
        for (std::size_t column = 0; column < columns; ++column)
            ASSERT_EQ(rows.Text(static_cast<int>(row), static_cast<int>(column)), expected[row][column])
                << "row " << row << ", column " << column;
}

TEST(ListRows, RoomOfReplacedTextsIsGivenBack) {
    CListRows rows = RowsWith(2);
    rows.InsertColumn(0);
    rows.InsertColumn(1);
    rows.SetText(1, 1, "kept");
    // Each edit outgrows the row's room while the other row was written last: about six megabytes
    // of texts are left behind.
    std::size_t length = 0;
    // The two rows alternate and each edit is 100 characters longer than the last, from 20000 to
    // 39900, so a new text never fits its old room.
    for (int edit = 0; edit < 200; ++edit) {
        length = 20000 + static_cast<std::size_t>(edit) * 100;
        rows.SetText(edit % 2, 0, std::string(length, static_cast<char>('a' + edit % 26)));
    }
    // Total text storage stays under 4 MiB although the written texts add up to far more, which
    // shows the room of replaced texts is reused.
    EXPECT_LT(rows.TextBytes(), std::size_t{4} << 20);
    // Row 1 was written last, by edit 199, and row 0 by edit 198 with a text 100 characters
    // shorter.
    EXPECT_EQ(rows.Text(1, 0), std::string(length, static_cast<char>('a' + 199 % 26)));
    EXPECT_EQ(rows.Text(0, 0), std::string(length - 100, static_cast<char>('a' + 198 % 26)));
    EXPECT_EQ(rows.Text(1, 1), "kept");
}

TEST(ListRowFlags, EditingMakesTheRowChangedAndTakesAwayDarkOnly) {
    // ROWFLAG_CHANGED is added and only ROWFLAG_DARK is removed; other flags and the low value 5
    // are kept.
    EXPECT_EQ(MarkEditedRow(ROWFLAG_DARK | ROWFLAG_DELETE | ROWFLAG_GREEN | 5),
              ROWFLAG_CHANGED | ROWFLAG_DELETE | ROWFLAG_GREEN | 5);
    EXPECT_EQ(MarkEditedRow(0), ROWFLAG_CHANGED);
}

TEST(MakeBitRangeMask, SwapsAndClampsItsEnds) {
    struct Case {
        int lo, hi;
        std::uint32_t mask;
    };
    // Ends may come in either order and are clamped to bits 0 to 31, so a range wholly above 31
    // gives 0; bits 2 to 5 inclusive give 0x3C.
    const Case cases[] = {{2, 5, 0x3C}, {5, 2, 0x3C},          {-3, 40, 0xFFFFFFFFu},
                          {0, 0, 1},    {31, 31, 0x80000000u}, {32, 40, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MakeBitRangeMask(c.lo, c.hi), c.mask) << c.lo << ".." << c.hi;
}

TEST(ListColumns, IdsFindTheirColumnsAfterInsertsAnywhere) {
    CListColumns columns;
    // Each column is given an id (95 to 97 here, -1 for none), and IndexOfId follows the shifts
    // that later inserts cause.
    columns.Insert(0, {"Id", ColumnAlign::Right, 60, 95});
    columns.Insert(1, {"Name", ColumnAlign::Left, 180, 96});
    columns.Insert(1, {"Worker", ColumnAlign::Left, 80, 97});
    columns.Insert(9, {"Untracked", ColumnAlign::Left, 10, -1});
    EXPECT_EQ(columns.IndexOfId(95), 0);
    EXPECT_EQ(columns.IndexOfId(97), 1);
    EXPECT_EQ(columns.IndexOfId(96), 2) << "shifted by the insert before it";
    EXPECT_EQ(columns.IdAt(3), -1);
    EXPECT_EQ(columns.IdAt(columns.Count()), -1);
    EXPECT_EQ(columns.IdAt(-1), -1);
    EXPECT_EQ(columns.IndexOfId(-5), -1);
    EXPECT_EQ(columns.IndexOfId(500), -1);
    // A negative insert position is refused with -1.
    EXPECT_EQ(columns.Insert(-1, {}), -1);

    // The sort arrow and the greyed mark are separate bits of the header state, set independently.
    columns.SetSortArrow(2, HEADER_ARROW_DESCENDING);
    columns.ToggleGreyed(2);
    EXPECT_EQ(columns.HeaderState(2), HEADER_ARROW_DESCENDING | HEADER_GREYED);
    columns.SetSortArrow(2, HEADER_ARROW_NONE);
    EXPECT_TRUE(columns.IsGreyed(2)) << "the arrow leaves the greyed mark alone";
    // Clear drops the columns together with their ids.
    columns.Clear();
    EXPECT_EQ(columns.IndexOfId(95), -1);
}

} // namespace
