/*
 * Tests cell editing in a list control through a real window. Each test clicks cells, types into
 * the edit box or answers scripted menus, then checks the stored text, the row flags, the
 * changed-row count and the edits announced to the owner. The fixture installs five column editors
 * and a notify handler. Inside the callback, the handler records the edited cell, its previous
 * text and row data, and the text now stored. When rejectText matches the new text, the handler
 * undoes the edit, which lets tests reach the undo path. Key settles the event loop after each
 * keystroke, so commits, moves and menus have run before anything is checked.
 */
#include "platform/qt/QtColor.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "tests/ui/ListTestFixture.h"
#include "ui/list/CCellEditBox.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/ListColours.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// The command id given to SetCellEditNotify; the handler expects it back unchanged.
constexpr int kCellEditCommand = 200;

// A list of five columns, one of each editor kind, with three rows; announced edits are recorded
// with what the list says about them inside the handler.
class ListEditing : public ::testing::Test {
protected:
    // Indices in the order SetUp passes the editors and the host names the headers.
    enum Column { Name, Code, Password, Kind, Group };

    // One recorded announcement. previousData is the row's data word before the commit, so flags
    // the commit clears, like ROWFLAG_DARK, stay visible.
    struct Announcement {
        int row, column;
        std::string previousText;
        std::uint32_t previousData;
        std::string newText;
    };

    void SetUp() override {
        // The tests below show Text's second flag keeping to digits and its third writing
        // capitals. In the choice list the blank entry is skipped, but ids stay index plus one:
        // "[0] Nem" gets id 1 and "[1] Igen" gets id 3.
        list.SetColumnEditors({ColumnEditor::Text(20, false, false), ColumnEditor::Text(6, true, true),
                               ColumnEditor::Password(12, false, false),
                               ColumnEditor::Choice(std::vector<std::string>{"[0] Nem", "", "[1] Igen"}),
                               ColumnEditor::TextOrChoice(20, false, false, {"Porta", "Raktár"})});
        // The handler reads the list's edit state while the notification runs. newText is read
        // from the cell itself, so it records the committed text before any undo.
        list.SetCellEditNotify(kCellEditCommand, [this](int command) {
            EXPECT_EQ(command, kCellEditCommand);
            announced.push_back({list.GetEditedRow(), list.GetEditedColumn(),
                                 list.GetEditedCellPreviousText(), list.GetEditedRowPreviousData(),
                                 list.GetItemText(list.GetEditedRow(), list.GetEditedColumn())});
            // The undo runs inside the handler, so the test afterwards sees the original text and
            // flags and the changed count back at zero.
            if (rejectText && list.GetItemText(list.GetEditedRow(), list.GetEditedColumn()) == *rejectText)
                list.UndoCellEdit();
        });
        // Clicks, focus changes and key delivery below depend on the window being active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.window.get()));
    }

    QPoint CellCentre(int row, int column) {
        QRect cell;
        // If GetCellRect cannot give the cell, the expectation fails and the centre of an empty
        // rectangle is used.
        EXPECT_TRUE(list.GetCellRect(row, column, cell));
        return cell.center();
    }

    void Click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, CellCentre(row, column));
    }

    // The cell as the list lays it out: its column's left edge and width, its row's top and height.
    QRect CellFromListGeometry(int row, int column) {
        // Built from header and view geometry rather than from GetCellRect, so box positions are
        // checked against a second source.
        return QRect(list.GetHeaderCtrl()->sectionViewportPosition(column), list.rowViewportPosition(row),
                     list.GetHeaderCtrl()->sectionSize(column), list.rowHeight(row));
    }

    CCellEditBox& Box() {
        EXPECT_TRUE(list.IsEditing());
        return *list.GetEditBox();
    }

    void Retype(const char* text) {
        // Selecting everything first makes the typed text replace the cell's text instead of
        // adding to it.
        Box().selectAll();
        QTest::keyClicks(&Box(), QString::fromUtf8(text)); // ASCII: the test keyboard knows no accents
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the edit box, not to the list. Settling lets the queued commit, move or menu
        // run.
        QTest::keyClick(&Box(), key, modifiers);
        ListHost::Settle();
    }

    // Declared before the window: an edit still open when the window goes is committed and
    // announced while it closes.
    std::vector<Announcement> announced;
    // When set, the handler undoes every edit whose new text equals this.
    std::optional<std::string> rejectText;
    // Every menu the list opens is answered here (dismissed unless a test queues an answer), so that
    // no menu waits for a person.
    plat::ScriptedMenuChooser chooser;
    // Members are destroyed in reverse order, so the window goes while the chooser and the
    // announcements still exist.
    ListHost host{{"Név", "Kód", "Jelszó", "Típus", "Csoport"}};
    CMyListCtrl& list = *host.list;

    // Row 1 has an empty password and group, and row 2 an empty Kind, for the tests on empty
    // cells.
    void Fill() {
        host.AddRows({{"Béla", "12", "titok", "[0] Nem", "Porta"},
                      {"Ödön", "7", "", "[1] Igen", ""},
                      {"Zsolt", "99", "x", "", "Raktár"}});
    }
};

TEST_F(ListEditing, EnterWritesTheTextMarksTheRowAndAnnouncesTheEdit) {
    Fill();
    // Row 0 starts dark so the commit can be seen replacing ROWFLAG_DARK with ROWFLAG_CHANGED.
    list.SetRowHighlightDark(0);
    Click(0, Name);
    ASSERT_TRUE(list.IsEditing());
    EXPECT_EQ(Box().text(), QStringLiteral("Béla"));
    // The first column is inset 4 px on the left. Other columns, such as Code further down, are
    // inset 6 px.
    EXPECT_EQ(Box().geometry(), CellFromListGeometry(0, Name).adjusted(4, 0, -6, -1))
        << "over its cell, inset 4 px left in the first column, 6 px right and 1 px at the bottom";
    EXPECT_EQ(Box().palette().color(QPalette::Text), plat::ToQColor(kEditBoxText));
    EXPECT_EQ(Box().palette().color(QPalette::Base), plat::ToQColor(RGB(255, 255, 255)))
        << "highlights do not colour it";
    Retype("Bertalan");
    Key(Qt::Key_Return);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(list.GetItemText(0, Name), "Bertalan");
    // Exactly ROWFLAG_CHANGED: the dark flag is gone, not kept alongside.
    EXPECT_EQ(list.GetItemData(0), ROWFLAG_CHANGED) << "changed, and no longer dark";
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].row, 0);
    EXPECT_EQ(announced[0].column, Name);
    EXPECT_EQ(announced[0].previousText, "Béla");
    // The announcement still carries the data from before the commit.
    EXPECT_EQ(announced[0].previousData, ROWFLAG_DARK);
    EXPECT_EQ(announced[0].newText, "Bertalan") << "the handler sees the new text";

    // Enter on an unchanged text changes nothing.
    Click(1, Name);
    // Enter without retyping leaves Ödön unchanged: no flag and no announcement.
    Key(Qt::Key_Return);
    EXPECT_EQ(list.GetItemData(1), 0u);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ListEditing, EscapeKeepsTheCellAndTheOwnerCanUndoAnEdit) {
    Fill();
    Click(1, Name);
    Retype("Elvetett");
    // Escape drops the typed text without announcing anything.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(list.GetItemText(1, Name), "Ödön");
    EXPECT_EQ(list.GetChangedRowCount(), 0);
    EXPECT_TRUE(announced.empty());

    rejectText = "rossz";
    // A flag set before the edit must come back after the undo.
    list.SetRowFlags(2, ROWFLAG_GREEN);
    Click(2, Name);
    Retype("rossz");
    Key(Qt::Key_Return);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(list.GetItemText(2, Name), "Zsolt") << "undone inside the handler";
    EXPECT_EQ(list.GetItemData(2), ROWFLAG_GREEN);
    EXPECT_EQ(list.GetChangedRowCount(), 0) << "the counters follow the undo";
}

TEST_F(ListEditing, LosingTheFocusOrAClickElsewhereCommits) {
    Fill();
    // Parented to the window, so it is destroyed with it. It gives the focus somewhere outside the
    // list.
    auto* other = new QLineEdit(host.window.get());
    other->setGeometry(10, 330, 100, 20);
    other->show();
    Click(0, Name);
    Retype("Fokusz");
    // Moving the focus away commits the box.
    other->setFocus(Qt::MouseFocusReason);
    ListHost::Settle();
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(list.GetItemText(0, Name), "Fokusz");

    Click(1, Name);
    Retype("Kattintas");
    // A point in the viewport below the three rows.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, {390, 280}); // below the rows
    EXPECT_EQ(list.GetItemText(1, Name), "Kattintas");
    EXPECT_EQ(announced.size(), 2u);

    Click(2, Name);
    Retype("Fejlec");
    // A click on the header's first section. The commit must be announced before the header sorts.
    QTest::mouseClick(list.GetHeaderCtrl()->viewport(), Qt::LeftButton, Qt::NoModifier, {30, 8});
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[2].newText, "Fejlec") << "committed before the header's sort";
}

TEST_F(ListEditing, BlindPasswordBoxOpensEmptyAndTakesTypedTextOnlyOnEnter) {
    Fill();
    Click(0, Password);
    EXPECT_EQ(Box().echoMode(), QLineEdit::Password);
    EXPECT_EQ(Box().text(), QString()) << "the stored password is not shown";
    // Enter with nothing typed keeps the stored password and announces nothing.
    Key(Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(0, Password), "titok") << "Enter without typing keeps the password";
    EXPECT_TRUE(announced.empty());

    Click(0, Password);
    QTest::keyClicks(&Box(), QStringLiteral("uj"));
    // Password echo mode masks the typed letters.
    EXPECT_NE(Box().displayText(), QStringLiteral("uj"));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(list.IsEditing()) << "Tab does nothing in a blind box";
    // The blind box is still open here; a click elsewhere discards what was typed in it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, {390, 280});
    EXPECT_EQ(list.GetItemText(0, Password), "titok") << "a click elsewhere drops a blind password";

    Click(0, Password);
    QTest::keyClicks(&Box(), QStringLiteral("uj"));
    Key(Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(0, Password), "uj");
    // One star per character: "uj" shows as "**".
    EXPECT_EQ(list.DisplayText(0, Password), "**");

    // In a box that writes capitals, turning the typed letters into capitals does not make them
    // untyped.
    list.SetColumnEditor(Password, ColumnEditor::Password(12, false, true));
    // The password editor now writes capitals, so typing "kapu7b" stores "KAPU7B".
    Click(0, Password);
    QTest::keyClicks(&Box(), QStringLiteral("kapu7b"));
    Key(Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(0, Password), "KAPU7B");
    list.SetColumnEditor(Password, ColumnEditor::Password(12, false, false));

    // ROWFLAG_SHOW_PASSWORD makes the box open in normal echo with the stored text.
    list.SetRowFlags(1, ROWFLAG_SHOW_PASSWORD);
    list.SetItemText(1, Password, "latszik");
    Click(1, Password);
    EXPECT_EQ(Box().echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Box().text(), QStringLiteral("latszik"));
    // Tab moves on to Kind, a choice column, so a menu opens. The chooser then dismisses it.
    Key(Qt::Key_Tab);
    ASSERT_EQ(chooser.Shown().size(), 1u)
        << "a visible password moves on like any text: to the choice next to it";
    EXPECT_TRUE(chooser.Shown()[0].menu.FindIdByText("[1] Igen").has_value());
}

TEST_F(ListEditing, TabAndArrowsMoveTheEditorWithinTheList) {
    Fill();
    Click(1, Name);
    Retype("Tab");
    Key(Qt::Key_Tab);
    EXPECT_EQ(list.GetItemText(1, Name), "Tab") << "committed on the move";
    ASSERT_TRUE(list.IsEditing());
    EXPECT_EQ(Box().text(), QStringLiteral("7")) << "the next column's editor";
    // Backtab returns to Name, which now shows the text committed by Tab.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Box().text(), QStringLiteral("Tab"));
    // Up moves to row 0 in the same column.
    Key(Qt::Key_Up);
    EXPECT_EQ(Box().text(), QStringLiteral("Béla"));
    Retype("Fent");
    Key(Qt::Key_Up);
    EXPECT_TRUE(list.IsEditing()) << "above the first row: nothing happens";
    EXPECT_EQ(Box().text(), QStringLiteral("Fent"));
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Box().text(), QStringLiteral("Fent")) << "before the first column: nothing";
    Key(Qt::Key_Escape);

    // The suggestion menu is dismissed by the chooser, leaving the box open in the last row and
    // last column.
    Click(2, Group);
    list.DeselectAll();
    list.SetRowSelected(2, true);
    Key(Qt::Key_Down);
    EXPECT_TRUE(list.IsEditing()) << "below the last row: nothing";
    Key(Qt::Key_Tab);
    EXPECT_TRUE(list.IsEditing()) << "after the last column: nothing";
}

TEST_F(ListEditing, DigitsOnlyBoxesTakeDigitsAndTurnOeIntoZero) {
    Fill();
    Click(0, Code);
    Box().clear();
    // Counts the InputRefused signals sent while typing into the digits-only box.
    QSignalSpy refused(&list, &CMyListCtrl::InputRefused);
    // Of "1a2-", the list refuses 'a' and '-', hence two refusals.
    QTest::keyClicks(&Box(), QStringLiteral("1a2-"));
    EXPECT_EQ(refused.count(), 2) << "the owner hears of each dropped key, to tell the operator";
    // Sent as a raw key event carrying the text, since the test keyboard cannot type accents.
    QKeyEvent oe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ö"));
    QApplication::sendEvent(&Box(), &oe);
    QKeyEvent capitalOe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ö"));
    QApplication::sendEvent(&Box(), &capitalOe);
    // "12", then ö and Ö, each turned into 0, gives "1200".
    EXPECT_EQ(Box().text(), QStringLiteral("1200"));
    QTest::keyClicks(&Box(), QStringLiteral("3456"));
    // Only "34" of "3456" fits in the six-character limit.
    EXPECT_EQ(Box().text(), QStringLiteral("120034")) << "limited to six characters";
    Key(Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(0, Code), "120034");

    // Letters turn into capitals in an upper-case box; elsewhere ö stays ö.
    list.SetColumnEditor(Name, ColumnEditor::Text(20, false, true));
    Click(1, Name);
    Box().clear();
    QTest::keyClicks(&Box(), QStringLiteral("abc"));
    // The same ö event, sent to an upper-case text box, becomes Ö rather than 0.
    QApplication::sendEvent(&Box(), &oe);
    EXPECT_EQ(Box().text(), QStringLiteral("ABCÖ"));
}

// Screen readers name the edit box and the choice menu after their column; the menu key and
// Shift+F10 open the list's own menu at the current row, as the right button does.
TEST_F(ListEditing, EditorsAndMenusAreNamedAndTheKeyboardOpensTheListsMenu) {
    Fill();
    Click(1, Name);
    EXPECT_EQ(Box().accessibleName(), QStringLiteral("Név"));
    Key(Qt::Key_Escape);
    // A choice column opens its menu on a click; the menu carries the column's name.
    Click(0, Kind);
    ASSERT_EQ(chooser.Shown().size(), 1u);
    EXPECT_EQ(chooser.Shown()[0].menu.Name(), "Típus");

    list.setFocus();
    // Row 2 is made current so the keyboard menu opens there.
    list.setCurrentIndex(list.model()->index(2, 0));
    // Both keys are checked, and each must add exactly one shown menu.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        const std::size_t before = chooser.Shown().size();
        QTest::keyClick(&list, key, modifiers);
        ASSERT_EQ(chooser.Shown().size(), before + 1) << key;
        EXPECT_EQ(chooser.Shown().back().menu.Name(), "Helyi menü");
        QRect current;
        list.GetCellRect(2, 0, current);
        // The menu's global position must lie within row 2's first cell, mapped to global
        // coordinates.
        EXPECT_TRUE(QRect(list.viewport()->mapToGlobal(current.topLeft()), current.size())
                        .contains(chooser.Shown().back().globalPosition))
            << "at the current row";
    }
}

TEST_F(ListEditing, AChoiceIsPickedFromAMenuUnderTheCell) {
    Fill();
    // Id 3 is "[1] Igen" under the index-plus-one numbering.
    chooser.QueueId(3);
    Click(0, Kind);
    ASSERT_EQ(chooser.Shown().size(), 1u);
    const plat::PopupMenu& menu = chooser.Shown()[0].menu;
    ASSERT_EQ(menu.Items().size(), 2u);
    EXPECT_EQ(menu.Items()[0].id, 1u);
    // Id 1 is checked because row 0 holds "[0] Nem".
    EXPECT_TRUE(menu.Items()[0].checked);
    EXPECT_EQ(menu.Items()[1].id, 3u);
    QRect cell;
    list.GetCellRect(0, Kind, cell);
    // The menu opens 6 px right of the cell's left edge, on its bottom line.
    EXPECT_EQ(chooser.Shown()[0].globalPosition,
              list.viewport()->mapToGlobal(QPoint(cell.left() + 6, cell.bottom())))
        << "at the edit rectangle's bottom-left corner";
    EXPECT_EQ(list.GetItemText(0, Kind), "[1] Igen");
    EXPECT_EQ(list.GetItemData(0), ROWFLAG_CHANGED);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FALSE(list.IsEditing());

    // The next menu is dismissed, so row 1 keeps its value.
    chooser.QueueDismiss();
    Click(1, Kind);
    EXPECT_EQ(list.GetItemText(1, Kind), "[1] Igen");
    EXPECT_EQ(announced.size(), 1u) << "a dismissed menu changes nothing";
}

TEST_F(ListEditing, AChoiceOnASelectedRowAppliesToTheWholeSelection) {
    Fill();
    // Names B, A, B: choosing row 1's own text changes only rows 0 and 2.
    list.SetItemText(0, Name, "B");
    list.SetItemText(1, Name, "A");
    list.SetItemText(2, Name, "B");
    for (int row = 0; row < 3; ++row)
        list.SetRowSelected(row, true);
    chooser.QueueId(1);
    // Press and release are sent separately, because the menu must already be open after the press
    // alone.
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, Name));
    ASSERT_EQ(chooser.Shown().size(), 1u) << "opened by the press itself";
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, Name));
    const plat::PopupMenu& menu = chooser.Shown()[0].menu;
    ASSERT_EQ(menu.Items().size(), 1u) << "a text column offers the cell's own text";
    EXPECT_EQ(menu.Items()[0].text, "A");
    EXPECT_FALSE(list.IsEditing()) << "several rows selected: no edit box";
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(host.Column(Name), (std::vector<std::string>{"A", "A", "A"}));
    ASSERT_EQ(announced.size(), 2u) << "each changed row separately";
    EXPECT_EQ(announced[0].row, 0);
    EXPECT_EQ(announced[1].row, 2);
    EXPECT_EQ(list.GetItemData(1), 0u) << "the row that already had the text is not changed";
    EXPECT_EQ(list.GetChangedRowCount(), 2);
}

TEST_F(ListEditing, SuggestionsFollowTheEditBoxAndABlankEntryStandsForEmpty) {
    Fill();
    // Id 1 is the blank " " entry, which stands for an empty text.
    chooser.QueueId(1);
    Click(1, Group); // an empty cell
    ASSERT_EQ(chooser.Shown().size(), 1u);
    const plat::PopupMenu& menu = chooser.Shown()[0].menu;
    ASSERT_EQ(menu.Items().size(), 3u);
    EXPECT_EQ(menu.Items()[0].text, " ");
    EXPECT_EQ(menu.Items()[2].text, "Raktár");
    EXPECT_FALSE(list.IsEditing()) << "a choice closes the box";
    EXPECT_EQ(list.GetItemText(1, Group), "");
    EXPECT_TRUE(announced.empty()) << "blank on an empty cell: no change";

    chooser.QueueDismiss();
    // With the menu dismissed, the box stays open on row 0.
    Click(0, Group);
    ASSERT_TRUE(list.IsEditing()) << "dismissed: the box stays for typing";
    Retype("Kert");
    chooser.QueueId(1);
    // Clicking another cell commits the open box on row 0 before anything happens at the next
    // cell.
    Click(2, Group);
    EXPECT_EQ(list.GetItemText(0, Group), "Kert") << "the open box was committed before the next cell";
    EXPECT_EQ(list.GetItemText(2, Group), "Raktár");
    chooser.QueueText("Porta");
    Click(2, Group);
    EXPECT_EQ(list.GetItemText(2, Group), "Porta");
}

TEST_F(ListEditing, ChoiceCallbacksGiveItemsAndPerRowTexts) {
    Fill();
    std::vector<int> calls;
    // With a negative choice, the callback fills the menu items and returns nothing. Otherwise it
    // returns the text for one row.
    list.SetColumnEditor(Kind, ColumnEditor::Choice([&](CMyListCtrl&, int row, int,
                                                        std::vector<std::string>& items, int choice) {
                             calls.push_back(choice);
                             if (choice < 0) {
                                 items = {"egy", "kettő"};
                                 return std::string();
                             }
                             return items[static_cast<std::size_t>(choice)] + " #" + std::to_string(row);
                         }));
    list.SetRowSelected(0, true);
    list.SetRowSelected(2, true);
    chooser.QueueText("kettő");
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, Kind));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, Kind));
    // One call with -1 builds the menu. "kettő" is index 1, which is then asked for once for each
    // of the two selected rows.
    EXPECT_EQ(calls, (std::vector<int>{-1, 1, 1}));
    EXPECT_EQ(list.GetItemText(0, Kind), "kettő #0");
    EXPECT_EQ(list.GetItemText(2, Kind), "kettő #2");
}

TEST_F(ListEditing, LockedCellsOpenNothingAndTheCursorShowsWhatAClickOpens) {
    Fill();
    // Every cell of row 2 counts as locked.
    list.SetCellLockedCallback([](CMyListCtrl&, int row, int) { return row == 2; });
    Click(2, Name);
    Click(2, Kind);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_TRUE(chooser.Shown().empty());

    // The position comes from QTest::mouseMove, and a move event is also sent straight to the
    // viewport. The cursor shape is read after that.
    const auto cursorOver = [&](int row, int column) {
        QTest::mouseMove(list.viewport(), CellCentre(row, column));
        QMouseEvent move(QEvent::MouseMove, CellCentre(row, column),
                         list.viewport()->mapToGlobal(CellCentre(row, column)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        return list.viewport()->cursor().shape();
    };
    list.DeselectAll();
    // A locked cell shows the plain arrow; a text cell shows the I-beam; a choice cell shows the
    // hand.
    EXPECT_EQ(cursorOver(2, Name), Qt::ArrowCursor);
    EXPECT_EQ(cursorOver(0, Name), Qt::IBeamCursor);
    EXPECT_EQ(cursorOver(0, Kind), Qt::PointingHandCursor);
    list.SetRowSelected(0, true);
    list.SetRowSelected(1, true);
    // With two rows selected, a text-or-choice cell opens a menu, so the hand shows. A password
    // cell keeps the I-beam.
    EXPECT_EQ(cursorOver(1, Group), Qt::PointingHandCursor) << "several rows: suggestions open as a menu";
    EXPECT_EQ(cursorOver(1, Password), Qt::IBeamCursor);
}

TEST_F(ListEditing, TheBoxFollowsItsCellWhenColumnsChange) {
    Fill();
    Click(0, Code);
    const QRect before = Box().geometry();
    // Code is not the first column, so the box is inset 6 px on both sides.
    EXPECT_EQ(before, CellFromListGeometry(0, Code).adjusted(6, 0, -6, -1));
    // The box moves 60 px right, so Name was 80 px wide before it was widened to 140 px.
    list.SetColumnWidth(Name, 140);
    ListHost::Settle();
    EXPECT_EQ(Box().geometry(), before.translated(60, 0));
    EXPECT_EQ(Box().geometry(), CellFromListGeometry(0, Code).adjusted(6, 0, -6, -1));
    EXPECT_TRUE(list.IsEditing());
}

} // namespace
