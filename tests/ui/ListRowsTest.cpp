#include "ui/list/CListColumns.h"
#include "ui/list/CListRows.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

namespace {

CListRows RowsWith(int count) {
    CListRows rows;
    for (int i = 0; i < count; ++i)
        rows.InsertRow(rows.RowCount());
    return rows;
}

TEST(ListRows, CountersFollowOnlyTheTransitionsOfTheirFlags) {
    CListRows rows = RowsWith(3);
    rows.AddRowFlag(0, ROWFLAG_CHANGED);
    rows.AddRowFlag(0, ROWFLAG_CHANGED); // already set: no second count
    rows.AddRowFlag(1, ROWFLAG_DELETE | ROWFLAG_CHANGED);
    rows.AddRowFlag(2, ROWFLAG_GREEN | ROWFLAG_SHOW_PASSWORD);
    EXPECT_EQ(rows.ChangedRowCount(), 2);
    EXPECT_EQ(rows.MarkedRowCount(), 1);

    rows.SetRowFlags(2, rows.ItemData(2) & ~ROWFLAG_CHANGED); // clearing an unset flag
    rows.SetRowFlags(0, 0);
    EXPECT_EQ(rows.ChangedRowCount(), 1);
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
    rows.SetRowFlags(0, ROWFLAG_DARK | 7);
    rows.SetRowFlags(1, ROWFLAG_RED | ROWFLAG_AMBER | 0x01ABCDEF);
    rows.SetRowFlags(2, ROWFLAG_CHANGED | ROWFLAG_DELETE | 2);
    rows.ClearAllRowFlags();
    EXPECT_EQ(rows.ItemData(0), 7u);
    EXPECT_EQ(rows.ItemData(1), 0x01ABCDEFu);
    EXPECT_EQ(rows.ItemData(2), 2u);
    EXPECT_EQ(rows.ChangedRowCount(), 0);
    EXPECT_EQ(rows.MarkedRowCount(), 0);
}

TEST(ListRows, CellsShiftWithAnInsertedColumnAndMoveWithTheirRows) {
    CListRows rows = RowsWith(2);
    rows.InsertColumn(0);
    rows.InsertColumn(1);
    EXPECT_FALSE(rows.SetText(0, 2, "x")) << "no such column";
    rows.SetText(0, 0, "a");
    rows.SetText(0, 1, "b");
    rows.SetText(1, 0, "c");
    rows.SetText(1, 1, "a much longer text than the one before it");
    rows.SetText(1, 1, "d");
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
    rows.Reorder({1, 0});
    EXPECT_EQ(rows.Text(0, 0), "c");
    EXPECT_EQ(rows.ItemData(0), ROWFLAG_CHANGED);
    EXPECT_EQ(rows.Text(1, 2), "b");
}

TEST(ListRowFlags, EditingMakesTheRowChangedAndTakesAwayDarkOnly) {
    EXPECT_EQ(MarkEditedRow(ROWFLAG_DARK | ROWFLAG_DELETE | ROWFLAG_GREEN | 5),
              ROWFLAG_CHANGED | ROWFLAG_DELETE | ROWFLAG_GREEN | 5);
    EXPECT_EQ(MarkEditedRow(0), ROWFLAG_CHANGED);
}

TEST(MakeBitRangeMask, SwapsAndClampsItsEnds) {
    struct Case {
        int lo, hi;
        std::uint32_t mask;
    };
    const Case cases[] = {{2, 5, 0x3C}, {5, 2, 0x3C},          {-3, 40, 0xFFFFFFFFu},
                          {0, 0, 1},    {31, 31, 0x80000000u}, {32, 40, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MakeBitRangeMask(c.lo, c.hi), c.mask) << c.lo << ".." << c.hi;
}

TEST(ListColumns, IdsFindTheirColumnsAfterInsertsAnywhere) {
    CListColumns columns;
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
    EXPECT_EQ(columns.Insert(-1, {}), -1);

    columns.SetSortArrow(2, HEADER_ARROW_DESCENDING);
    columns.ToggleGreyed(2);
    EXPECT_EQ(columns.HeaderState(2), HEADER_ARROW_DESCENDING | HEADER_GREYED);
    columns.SetSortArrow(2, HEADER_ARROW_NONE);
    EXPECT_TRUE(columns.IsGreyed(2)) << "the arrow leaves the greyed mark alone";
    columns.Clear();
    EXPECT_EQ(columns.IndexOfId(95), -1);
}

} // namespace
