/*
 * Checks the widget-free helpers behind the list control's context menu, column settings strings,
 * report export and printing. BuildListPopupMenu turns a ListPopupSettings and a ListPopupContext
 * into a plat::PopupMenu. The column layout helpers format and validate semicolon-terminated
 * strings. EncodeReport and ReportFileFor turn a ReportTable into file bytes and a file name, and
 * ComputeListPrintLayout derives page geometry from printer metrics. Each test builds its inputs
 * directly and compares the results with literal values or with expected files under the test data
 * directory, so no window or printer is involved.
 */
#include "platform/core/Cp1250.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestData.h"
#include "ui/list/ColumnLayoutText.h"
#include "ui/list/ListPopupMenu.h"
#include "ui/list/ListPrintLayout.h"
#include "ui/list/ListReportWriter.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

namespace {

using namespace ListPopupCommand;

// Enables every optional command and gives each menu entry a text, so tests start from the fullest
// menu and switch parts off; any setting not assigned here keeps its default.
ListPopupSettings AllCommands() {
    ListPopupSettings settings;
    settings.insertEnabled = settings.markEnabled = settings.dontSaveEnabled = settings.saveReportEnabled =
        true;
    settings.insertText = "Beszúrás";
    settings.markText = "Törlésre jelöl";
    settings.dontSaveText = "Ne mentse";
    settings.saveReportText = "Mentés";
    settings.columnsMenuText = "Oszlopok";
    settings.moveLeftMenuText = "Balra";
    settings.moveRightMenuText = "Jobbra";
    settings.resetColumnsText = "Alaphelyzet";
    return settings;
}

// Flattens the top level of a menu to command ids, writing 0 for each item that is not a command
// (separators and submenus), so a whole menu layout can be compared as one vector.
std::vector<unsigned> TopLevelIds(const plat::PopupMenu& menu) {
    std::vector<unsigned> ids;
    for (const plat::PopupMenuItem& item : menu.Items())
        ids.push_back(item.kind == plat::PopupMenuItem::Kind::Command ? item.id : 0);
    return ids;
}

TEST(ListPopupMenu, RowCommandsAppearOnlyOnARowAndShowTheRowsState) {
    ListPopupContext context;
    // Listed in display order. Judging by the assertions below, the first field is the column
    // index, a zero width means hidden, and the flag marks a column as configurable, so Id gets no
    // entry in the columns submenu.
    context.columns = {{1, "Név", 120, true}, {0, "Id", 60, false}, {2, "Jegyzet", 0, true}};

    // With onRow left false, the mark and don't-save commands are left out even though they are
    // enabled.
    const plat::PopupMenu below = BuildListPopupMenu(AllCommands(), context);
    // insert, separator, save, separator, three submenus, reset
    EXPECT_EQ(TopLevelIds(below),
              (std::vector<unsigned>{kInsert, 0, kSaveReport, 0, 0, 0, 0, kResetColumns}));

    context.onRow = true;
    // Only ROWFLAG_DELETE is set, so the mark entry is checked, and don't-save is checked as well
    // because ROWFLAG_CHANGED is absent.
    context.rowItemData = ROWFLAG_DELETE;
    const plat::PopupMenu onRow = BuildListPopupMenu(AllCommands(), context);
    EXPECT_EQ(TopLevelIds(onRow), (std::vector<unsigned>{kInsert, kMarkToDelete, kDontSaveChanges, 0,
                                                         kSaveReport, 0, 0, 0, 0, kResetColumns}));
    EXPECT_TRUE(onRow.FindCommand(kMarkToDelete)->checked);
    EXPECT_TRUE(onRow.FindCommand(kDontSaveChanges)->checked) << "an unchanged row is not to be saved";

    // Index 6 follows the ten-item layout above: insert, mark, don't save, separator, save,
    // separator, then the columns, left and right submenus, then reset.
    const plat::PopupMenuItem& columns = onRow.Items()[6];
    EXPECT_EQ(columns.text, "Oszlopok");
    ASSERT_EQ(columns.children.size(), 3u) << "*, then the configurable columns in display order";
    EXPECT_EQ(columns.children[0].text, "*");
    EXPECT_TRUE(columns.children[0].checked);
    EXPECT_EQ(columns.children[1].id, kToggleColumn + 1);
    EXPECT_TRUE(columns.children[1].checked);
    EXPECT_EQ(columns.children[2].id, kToggleColumn + 2);
    EXPECT_FALSE(columns.children[2].checked);
    const plat::PopupMenuItem& right = onRow.Items()[8];
    // Only the two configurable columns get move entries, so the non-configurable Id column is
    // skipped here too.
    ASSERT_EQ(right.children.size(), 2u);
    EXPECT_EQ(right.children[1].id, kMoveRight + 2) << "moves count display positions";

    ListPopupSettings viewOnly;
    // A default ListPopupSettings with only saving enabled shows no row commands even on a row,
    // and no separator before the save entry.
    viewOnly.saveReportEnabled = true;
    EXPECT_EQ(TopLevelIds(BuildListPopupMenu(viewOnly, context)),
              (std::vector<unsigned>{kSaveReport, 0, 0, 0, 0, kResetColumns}));
    // Hiding column 1 leaves no configurable column visible, since Jegyzet already has width 0.
    // The * entry is then unchecked even though the non-configurable Id still has width.
    context.columns[0].width = 0;
    EXPECT_FALSE(BuildListPopupMenu(viewOnly, context).FindCommand(kAllColumns)->checked)
        << "only configurable columns count for the * entry";
}

TEST(ColumnLayoutText, WidthAndOrderStringsAndOrderChecks) {
    // Each value is followed by a semicolon, so an empty vector gives an empty string.
    EXPECT_EQ(FormatColumnWidths({120, 0, 80}), "120;0;80;");
    EXPECT_EQ(FormatColumnOrder({2, 0, 1}), "2;0;1;");
    EXPECT_EQ(FormatColumnWidths({}), "");
    // An order is complete only with exactly the given count of entries, each in range and none
    // repeated: the three false cases are too short, repeated and out of range.
    EXPECT_TRUE(IsCompleteColumnOrder({2, 0, 1}, 3));
    EXPECT_FALSE(IsCompleteColumnOrder({1, 0}, 3));
    EXPECT_FALSE(IsCompleteColumnOrder({0, 0, 1}, 3));
    EXPECT_FALSE(IsCompleteColumnOrder({0, 1, 3}, 3));
}

// The title, captions and cells contain the characters each format must handle: ampersands and
// angle brackets for HTML, semicolons, double quotes and a line break for CSV, and non-ASCII
// letters for the file encoding.
ReportTable FixtureTable() {
    ReportTable table;
    table.title = "Felhasználók & jogok";
    table.columns = {{"Azonosító", ColumnAlign::Right},
                     {"Név", ColumnAlign::Left},
                     {"Megjegyzés <belső>", ColumnAlign::Center}};
    table.rows = {{"0000000042", "Kovács Béla", "a;b"},
                  {"0000000007", "Ödön \"Öcsi\" Tóth", "Kft. & Tsa. <b>"},
                  {"4294967295", "Árvíztűrő tükörfúrógép", "első\nmásodik „idézet”"}};
    return table;
}

TEST(ListReportWriter, HtmlAndCsvMatchTheExpectedFiles) {
    // EncodeReport returns the file bytes, so they compare directly with the stored expected
    // files.
    EXPECT_EQ(EncodeReport(FixtureTable(), ReportFormat::Html),
              ReadFile(TestDataPath("listctrl/report-expected.htm")));
    EXPECT_EQ(EncodeReport(FixtureTable(), ReportFormat::Csv),
              ReadFile(TestDataPath("listctrl/report-expected.csv")));
}

TEST(ListReportWriter, HtmlCellTextIsEscaped) {
    // Every ampersand is escaped, including one that already starts an entity, so &lt; comes out
    // as &amp;lt;.
    EXPECT_EQ(EscapeHtmlText("a<b> & &lt;"), "a&lt;b&gt; &amp; &amp;lt;");
}

TEST(ListReportWriter, TheChosenFormatsExtensionIsAddedOnlyToANameWithoutOne) {
    // typed is what the operator entered; path and added are the expected ReportFilePath fields.
    struct Case {
        const char* typed;
        ReportFormat format;
        const char* path;
        bool added;
    };
    // A dot in a directory name does not count as an extension, and an existing extension is kept
    // even when it differs from the chosen format.
    const Case cases[] = {
        {"/tmp/riport", ReportFormat::Html, "/tmp/riport.htm", true},
        {"/tmp/riport", ReportFormat::Csv, "/tmp/riport.csv", true},
        {"/tmp/report.txt", ReportFormat::Html, "/tmp/report.txt", false},
        {"/tmp/a.b/riport", ReportFormat::Csv, "/tmp/a.b/riport.csv", true},
        {"riport.csv", ReportFormat::Html, "riport.csv", false},
    };
    for (const Case& c : cases) {
        const ReportFilePath file = ReportFileFor(c.typed, c.format);
        EXPECT_EQ(file.path, c.path);
        EXPECT_EQ(file.extensionAdded, c.added) << c.typed;
    }
}

TEST(ListPrintLayout, LinesPagesAndColumnsFollowThePageAndTheListWidths) {
    // 10 dots per millimetre, a page of 2000 x 2800 printable pixels, 10-point text:
    // font 35 px (10 x 0.35277778 x 10), line 43 px, 2800 / 43 - 3 = 62 lines, 61 rows a page.
    const PrintPageMetrics page{2000, 2800, 10.0, 10.0};
    // Visible widths 100 and 300 sum to 400 and are stretched by 2000 / 400 = 5 to fill the page
    // width. That gives lefts 0 and 500 and widths 500 and 1500, and 122 rows at 61 a page make
    // exactly 2 pages.
    const auto layout = ComputeListPrintLayout(page, 10, {100, 0, 300}, 122);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->fontHeight, 35);
    EXPECT_EQ(layout->lineHeight, 43);
    EXPECT_EQ(layout->linesPerPage, 62);
    EXPECT_EQ(layout->rowsPerPage, 61);
    EXPECT_EQ(layout->pageCount, 2);
    EXPECT_EQ(layout->ruleHeight, 1);
    EXPECT_EQ(layout->cellInset, 10);
    EXPECT_EQ(layout->columns, (std::vector<int>{0, 2})) << "hidden columns are left out";
    EXPECT_EQ(layout->columnLeft, (std::vector<int>{0, 500}));
    EXPECT_EQ(layout->columnWidth, (std::vector<int>{500, 1500}));
    // One row more than two full pages needs a third page.
    EXPECT_EQ(ComputeListPrintLayout(page, 10, {100, 300}, 123)->pageCount, 3);

    // With every width zero no layout is returned, so a caller must test the result before
    // dereferencing it.
    EXPECT_FALSE(ComputeListPrintLayout(page, 10, {0, 0}, 5)) << "nothing visible to print";
    // At 400 points the line formula leaves no room for a row, yet rowsPerPage is held at 1 so the
    // page count stays finite.
    EXPECT_EQ(ComputeListPrintLayout(page, 400, {10}, 5)->rowsPerPage, 1) << "huge font: still a row a page";

    // Only the fields read by PrintTimeText are set; the hour is printed without a leading zero,
    // the other parts with two digits.
    SYSTEMTIME time;
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 5;
    time.wHour = 7;
    time.wMinute = 4;
    time.wSecond = 9;
    EXPECT_EQ(PrintTimeText(time), "2024.03.05. 7:04:09");
    // Page number, then page count, with a spaced slash between them.
    EXPECT_EQ(PrintPageNumberText(1, 2), "1 / 2");
}

} // namespace
