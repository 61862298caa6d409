/*
 * Drives a CMyListCtrl inside a ListHost and checks what it paints and how it reacts: row colours
 * by class, parity and column; grey text for greyed columns and locked cells; masked passwords;
 * the room a cell's text gets; header sorting; the Ctrl+Shift column-id dialog; keys and delete
 * marks; Reset; the resize mask; and sideways scrolling. Pixels are read from host grabs at points
 * taken from GetCellRect, and dialogs are answered in advance through ScriptedMessageBox.
 */
#include "platform/qt/Fonts.h"
#include "platform/qt/QtColor.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/ui/ListTestFixture.h"
#include "ui/list/CListItemDelegate.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/ListColours.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

COLORREF PixelAt(const QImage& image, const QPoint& point) {
    return plat::ColorrefFromQRgb(image.pixel(point));
}

// A point inside the cell but right of any short text.
QPoint Background(CMyListCtrl& list, int row, int column) {
    // GetCellRect reports failure through its return value. The EXPECT makes a bad row or column
    // fail the test, since the point would otherwise come from a default, empty QRect.
    QRect cell;
    EXPECT_TRUE(list.GetCellRect(row, column, cell));
    // The point is two pixels inside the right edge, on the cell's middle row.
    return {cell.right() - 2, cell.center().y()};
}

TEST(ListControlWidget, PaintsEachRowInItsClassColourByParityAndColumn) {
    ListHost host;
    host.AddRows({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {"6", "f"}});
    CMyListCtrl& list = *host.list;
    // Row 4 gets red and dark together and row 3 gets green and changed, so the priority rules of
    // PickCellColours show up in the painted list.
    list.SetRowChanged(1);
    list.SetRowFlags(2, ROWFLAG_CHANGED | ROWFLAG_DELETE);
    list.SetRowHighlightGreen(3);
    list.SetRowChanged(3);
    list.SetRowHighlightRed(4);
    list.SetRowHighlightDark(4);
    list.SetRowHighlightAmber(5);

    const QImage image = host.GrabRows();
    struct Case {
        int row, column;
        COLORREF colour;
    };
    // Row 1, column 3 is the odd-row changed colour at 15/16: 176 becomes 165 and 224 becomes 210.
    const Case cases[] = {
        {0, 0, RGB(255, 255, 255)}, {0, 1, RGB(239, 239, 239)}, // normal, odd column darkened
        {1, 0, RGB(176, 176, 224)}, {1, 3, RGB(165, 165, 210)}, // changed, odd row
        {2, 0, RGB(255, 208, 255)},                             // changed and marked
        {3, 0, RGB(176, 224, 176)},                             // green wins over changed
        {4, 2, RGB(48, 48, 48)},                                // dark wins over red
        {5, 0, RGB(224, 192, 112)}, {5, 1, RGB(210, 180, 105)}, // amber
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(image, Background(list, c.row, c.column)), c.colour) << c.row << "," << c.column;

    // Below the last row the list shows its own background.
    QRect last;
    list.GetCellRect(5, 0, last);
    // The pixel is taken 10 pixels below the last row's bottom, where no row is drawn.
    EXPECT_EQ(PixelAt(image, {last.center().x(), last.bottom() + 10}), kListBackground);
}

TEST(ListControlWidget, GreyedColumnsAndLockedCellsHaveGreyTextAndPasswordsShowMasked) {
    ListHost host({"Name", "Password"});
    const std::string long259(259, 'x');
    const std::string long260 = std::string(258, 'x') + "őű"; // characters, not bytes, count
    host.AddRows({{"Béla", "titok"}, {"Ödön", "jelszó"}, {long259, ""}, {long260, "x"}});
    CMyListCtrl& list = *host.list;
    list.SetColumnEditors({ColumnEditor::Text(20, false, false), ColumnEditor::Password(20, false, false)});
    // ROWFLAG_SHOW_PASSWORD lets row 1's password show in clear text.
    list.SetRowFlags(1, ROWFLAG_SHOW_PASSWORD);

    const auto* delegate = dynamic_cast<const CListItemDelegate*>(list.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    bool whole = false;
    // The mask has one asterisk per character of "titok" and is drawn whole.
    EXPECT_EQ(delegate->DisplayText(0, 1, &whole), QStringLiteral("*****"));
    EXPECT_TRUE(whole);
    EXPECT_EQ(delegate->DisplayText(1, 1, &whole), QStringLiteral("jelszó")) << "the row may show it";
    EXPECT_EQ(delegate->DisplayText(2, 1, &whole), QString());
    delegate->DisplayText(2, 0, &whole);
    // long260 is 258 ASCII characters plus two two-byte ones: 262 bytes but 260 characters.
    EXPECT_FALSE(whole) << "259 characters: shortened like any cell";
    delegate->DisplayText(3, 0, &whole);
    EXPECT_TRUE(whole) << "260 characters: drawn whole";

    // Text pixels of a normal cell are dark; greyed and locked cells draw theirs in grey.
    const auto hasPixelOf = [&](int row, int column, COLORREF colour) {
        // Grabs again on every call, so toggling greying or setting the locked callback shows up.
        const QImage image = host.GrabRows();
        QRect cell;
        list.GetCellRect(row, column, cell);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (PixelAt(image, {x, y}) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasPixelOf(0, 0, RGB(0, 0, 0)));
    list.ToggleColumnGreyed(0);
    EXPECT_FALSE(hasPixelOf(0, 0, RGB(0, 0, 0)));
    EXPECT_TRUE(hasPixelOf(0, 0, RGB(128, 128, 128)));
    list.ToggleColumnGreyed(0);
    // Only cell (0, 0) is locked, so row 1 keeps black text.
    list.SetCellLockedCallback([](CMyListCtrl&, int row, int column) { return row == 0 && column == 0; });
    EXPECT_TRUE(hasPixelOf(0, 0, RGB(128, 128, 128)));
    EXPECT_TRUE(hasPixelOf(1, 0, RGB(0, 0, 0)));
}

// A text fits between the insets, or takes the narrow right margin when it misses the inset by
// little, or else is shortened between the insets: so an id written with ten digits shows whole in
// the 70-pixel default width the views give it, in the list's font.
TEST(ListControlWidget, ATenDigitIdShowsWholeInItsDefaultWidth) {
    const QRect cell(100, 20, 70, 18);
    struct Case {
        int textWidth;
        QRect room;
    };
    // In a cell from x 100 to 170 the text room runs from 106 to 164, 58 pixels. Texts of 60 or 62
    // take the narrow margin and get 62, while 63 is too wide even for that and is shortened
    // within the 58.
    for (const Case& c : {Case{58, QRect(106, 20, 58, 18)}, Case{60, QRect(106, 20, 62, 18)},
                          Case{62, QRect(106, 20, 62, 18)}, Case{63, QRect(106, 20, 58, 18)}})
        EXPECT_EQ(CListItemDelegate::TextRoom(cell, c.textWidth), c.room) << c.textWidth;

    ListHost host({"Azonosító", "Név"}, 70);
    host.list->setFont(plat::DialogFont());
    host.AddRows({{"0000000042", "Nagy László"}});
    const QFontMetrics metrics(plat::DialogFont());
    QRect idCell;
    ASSERT_TRUE(host.list->GetCellRect(0, 0, idCell));
    const int idWidth = metrics.horizontalAdvance(QStringLiteral("0000000042"));
    // Uses the dialog font that the views use, so the id is measured as it will be drawn.
    EXPECT_LE(idWidth, CListItemDelegate::TextRoom(idCell, idWidth).width()) << "shown whole, not shortened";
}

TEST(ListControlWidget, HeaderClicksSortAndReverseAndMoveTheArrow) {
    ListHost host({"Id", "Name"});
    host.AddRows({{"10", "Zoltán"}, {"9", "Béla"}, {"", "csaba"}, {"4294967295", "Cukor"}});
    CMyListCtrl& list = *host.list;
    CMyHeaderCtrl* header = list.GetHeaderCtrl();
    list.SetRowChanged(1);
    list.SetRowSelected(0, true);
    const auto click = [&](int column) {
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 8);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    };

    // The Id column sorts by number with the empty text first: 9 comes before 10, and 4294967295
    // comes last.
    click(0);
    EXPECT_EQ(host.Column(0), (std::vector<std::string>{"", "9", "10", "4294967295"}));
    EXPECT_EQ(list.GetHeaderItemState(0), HEADER_ARROW_ASCENDING);
    EXPECT_EQ(list.GetItemData(1), ROWFLAG_CHANGED | 1u)
        << "flags move with the row; sort index = old position";
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{2}) << "the selection moves with its row";
    EXPECT_EQ(list.GetChangedRowCount(), 1);

    click(0);
    EXPECT_EQ(host.Column(0), (std::vector<std::string>{"4294967295", "10", "9", ""}));
    EXPECT_EQ(list.GetHeaderItemState(0), HEADER_ARROW_DESCENDING);

    click(1);
    // Names do not sort by byte value, which would put the lower-case csaba after Zoltán.
    EXPECT_EQ(host.Column(1), (std::vector<std::string>{"Béla", "Cukor", "csaba", "Zoltán"}));
    // Only one column carries an arrow at a time.
    EXPECT_EQ(list.GetHeaderItemState(0), HEADER_ARROW_NONE);
    EXPECT_EQ(list.GetHeaderItemState(1), HEADER_ARROW_ASCENDING);

    list.EnableSorting(false);
    click(0);
    EXPECT_EQ(host.Column(1), (std::vector<std::string>{"Béla", "Cukor", "csaba", "Zoltán"}));
    // With sorting disabled, the click neither reorders the rows nor changes the sort column.
    EXPECT_EQ(list.GetSortColumn(), 1);
}

TEST(ListControlWidget, CtrlShiftHeaderClickOffersTheColumnIdsInsteadOfSorting) {
    ListHost host({"Id", "Name"});
    host.AddRows({{"2"}, {"1"}});
    CMyListCtrl& list = *host.list;
    list.SetColumnNameCallback(
        [](int id) { return id == 101 ? std::string("USERS_COL_NAME") : std::string(); });
    plat::ScriptedMessageBox box;
    box.QueueAnswer(plat::MessageAnswer::Yes);
    CMyHeaderCtrl* header = list.GetHeaderCtrl();
    // Ctrl+Shift on a left click lists every column's index and id, named where the callback knows
    // it, instead of sorting.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                      {header->sectionViewportPosition(1) + 5, 8});
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].text,
              "0: 100\n1: USERS_COL_NAME\n\nDo you want to copy column info to the clipboard?");
    EXPECT_EQ(box.Shown()[0].buttons, plat::MessageButtons::YesNo);
    // No is the box's default answer, so copying needs an explicit Yes.
    EXPECT_EQ(plat::DefaultAnswer(box.Shown()[0]), plat::MessageAnswer::No);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0: 100\n1: USERS_COL_NAME\n"));
    EXPECT_EQ(host.Column(0), (std::vector<std::string>{"2", "1"})) << "no sort";
    // −1 means no column has been sorted.
    EXPECT_EQ(list.GetSortColumn(), -1);
}

TEST(ListControlWidget, KeysSelectAllDeselectAndToggleDeleteMarks) {
    ListHost host;
    host.AddRows({{"1"}, {"2"}, {"3"}});
    CMyListCtrl& list = *host.list;
    list.setFocus();
    // Ctrl+A selects every row, and Escape clears the selection.
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.GetSelectedCount(), 3);
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(list.GetSelectedCount(), 0);

    list.SetRowSelected(0, true);
    list.SetRowSelected(2, true);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(list.GetMarkedRowCount(), 0) << "marking is off unless the view enables it";

    ListPopupSettings popup;
    popup.markEnabled = true;
    // Reset with marking enabled also drops the columns, so the list is rebuilt with one column
    // and three rows.
    list.Reset(popup);
    list.InsertColumnWithId(0, {"Id"}, 50, 7);
    for (const char* text : {"1", "2", "3"})
        list.InsertItem(list.GetItemCount(), text);
    list.SetRowFlags(0, ROWFLAG_DELETE);
    std::vector<std::pair<int, std::uint32_t>> announced;
    // The notify carries the command id given here and is called once per toggled row. During that
    // call the row and its data before the toggle can be read.
    list.SetDeleteMarkNotify(108, [&](int command) {
        EXPECT_EQ(command, 108);
        announced.emplace_back(list.GetDeleteMarkRow(), list.GetDeleteMarkPreviousData());
    });
    list.SetRowSelected(0, true);
    list.SetRowSelected(1, true);
    // Delete toggles the mark on each selected row: row 0 loses the mark it had, and row 1 gains
    // one.
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(list.GetItemData(0), 0u);
    EXPECT_EQ(list.GetItemData(1), ROWFLAG_DELETE);
    EXPECT_EQ(list.GetMarkedRowCount(), 1);
    EXPECT_EQ(announced, (std::vector<std::pair<int, std::uint32_t>>{{0, ROWFLAG_DELETE}, {1, 0}}));
}

TEST(ListControlWidget, ResetStartsAFreshFillButKeepsSortStateAndCallbacks) {
    ListHost host;
    host.AddRows({{"1"}, {"2"}});
    CMyListCtrl& list = *host.list;
    list.SetRowChanged(0);
    list.SetColumnEditors({ColumnEditor::Text(5, false, false)});
    list.SetCellLockedCallback([](CMyListCtrl&, int, int) { return true; });
    int inserted = 0;
    list.SetRowInsertedCallback([&](CMyListCtrl&, int) { ++inserted; });
    list.SetConfigurableColumns(0x1);
    list.OnColumnClick(0, Qt::NoModifier);

    // The reset clears rows, columns, change counts and editors and widens the configurable mask
    // to every bit. It keeps sort column 0 from the click above.
    list.Reset(ListPopupSettings{});
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 0);
    EXPECT_EQ(list.GetChangedRowCount(), 0);
    EXPECT_EQ(list.GetColumnEditor(0), nullptr);
    EXPECT_EQ(list.GetConfigurableColumns(), 0xFFFFFFFFu);
    EXPECT_EQ(list.GetSortColumn(), 0);

    list.InsertColumnWithId(0, {"Id", ColumnAlign::Right, 120}, 60, 95);
    list.InsertColumnWithId(1, {"Name"}, 180, 96);
    // The third header field is a saved width that beats the 60 passed as the default.
    EXPECT_EQ(list.GetColumnWidth(0), 120) << "a saved width wins";
    EXPECT_EQ(list.GetColumnWidth(1), 180) << "no saved width: the default";
    list.InsertItem(0, "x");
    EXPECT_TRUE(list.SetItemTextById(0, 96, "Béla"));
    // These calls address columns by id, not by position; an unknown id sets nothing and reads as
    // empty.
    EXPECT_FALSE(list.SetItemTextById(0, 97, "nobody"));
    EXPECT_EQ(list.GetItemTextById(0, 96), "Béla");
    EXPECT_EQ(list.GetItemTextById(0, 97), "");
    EXPECT_FALSE(list.IsCellLocked(0, 0)) << "the locked callback went with the reset";
}

TEST(ListControlWidget, ColumnsOutsideTheMaskCannotBeResizedByTheOperator) {
    ListHost host;
    CMyListCtrl& list = *host.list;
    // Column 1 is shown as Interactive, while columns 0 and 3 lie outside the mask and are Fixed.
    list.SetConfigurableColumns(MakeBitRangeMask(1, 2));
    QHeaderView* header = list.GetHeaderCtrl();
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(3), QHeaderView::Fixed);

    // A drag on the divider at the right edge of column 0 leaves its width alone.
    const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    // The divider is the last pixel of section 0; dragging it 40 pixels to the right leaves the
    // width at its 80.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, {divider, 8});
    QTest::mouseMove(header->viewport(), {divider + 40, 8});
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, {divider + 40, 8});
    EXPECT_EQ(list.GetColumnWidth(0), 80);
}

TEST(ListControlWidget, EnsureColumnVisibleScrollsTheListSideways) {
    ListHost host({"A", "B", "C", "D", "E", "F", "G"}, 150);
    host.AddRows({{"1"}});
    CMyListCtrl& list = *host.list;
    QScrollBar* bar = list.horizontalScrollBar();
    ASSERT_TRUE(list.EnsureColumnVisible(6, false));
    // Seven 150-pixel columns span 1050 pixels, so showing the last one scrolls until its right
    // edge meets the viewport's: 1050 − viewport width.
    EXPECT_EQ(bar->value(), 7 * 150 - list.viewport()->width());
    ASSERT_TRUE(list.EnsureColumnVisible(1, true));
    EXPECT_EQ(bar->value(), 150) << "not visible at all: moved to the left edge";
    const int before = bar->value();
    list.EnsureColumnVisible(3, true);
    EXPECT_EQ(bar->value(), before) << "partly visible is enough";
    // There is no column 7, so nothing can be shown.
    EXPECT_FALSE(list.EnsureColumnVisible(7, false));
}

} // namespace
