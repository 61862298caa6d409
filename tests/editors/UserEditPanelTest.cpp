// The user editor panel over a users list, without a server: a load marks nothing, each control writes
// its cell with the row's flag and the user's mask, and the panel stays with its user when the list is
// sorted, refilled or loses the row. The card-code converter's edits keep in step as typed.
#include "common/CColumnChangeMasks.h"
#include "common/OperatorSession.h"
#include "editors/users/CProxyConverterDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "tests/app/MainWindowWithList.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupSettings.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

namespace {

// List columns in display order; the name sits at index 1, which the sort test clicks.
constexpr int kColumns[] = {USERS_COL_ID,    USERS_COL_NAME,       USERS_COL_CARDCODE, USERS_COL_PINCODE,
                            USERS_COL_EMAIL, USERS_COL_VALID_FROM, USERS_COL_VALID_TO, USERS_COL_DOORGROUP};

class UserEditPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No view rights, so not a pass editor, and every edit right, so each control writes back;
        // the masks have room for 1000 user ids.
        g_viewRights = 0;
        g_editRights = RightMaskAll();
        g_columnChangeMasks.Allocate(1000);
        list.Reset(ListPopupSettings::ForPanel("Felhasználók"));
        list.EnableSorting(true);
        int index = 0;
        for (const int column : kColumns)
            list.InsertColumnWithId(index++, {std::to_string(column)}, 80, column);
        // Inserted as 17, 5, 9, so sorting by name moves 17 to the end; the empty and the zero
        // validity starts both show as the first of 1900.
        AddUser("17", "Zoltán", "2024-01-01 00:00:00");
        AddUser("5", "Anna", "0000-00-00 00:00:00");
        AddUser("9", "Béla", "");
        panel.SetList(&list);
        // Neither door-group entry is 77, which the no-match test relies on.
        panel.RefillChoices({{}, {}, {}, {}, {"[0000000000] Nincs megadva", "[0000000003] Portások"}, {}});
    }
    void TearDown() override {
        g_editRights = 0;
        // Allocating zero entries leaves no masks to the next test.
        g_columnChangeMasks.Allocate(0);
    }
    static std::uint32_t RightMaskAll() { return 0xFFFFFFFFu; }

    void AddUser(const std::string& id, const std::string& name, const std::string& validFrom) {
        const int row = list.InsertItem(list.GetItemCount(), id);
        list.SetItemTextById(row, USERS_COL_NAME, name);
        list.SetItemTextById(row, USERS_COL_VALID_FROM, validFrom);
        // Zero flags, so Changed starts false on every row.
        list.SetRowFlags(row, 0);
    }
    int RowOf(const std::string& id) const {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            // Rows move on sort and refill, so a user is found by its id cell; -1 means absent.
            if (list.GetItemTextById(row, USERS_COL_ID) == id)
                return row;
        }
        return -1;
    }
    QLineEdit* Edit(int id) { return panel.ItemAs<QLineEdit>(id); }
    bool Changed(const std::string& id) { return (list.GetItemData(RowOf(id)) & ROWFLAG_CHANGED) != 0; }

    // The window is built first as the parent, and the panel, declared last, is destroyed before
    // the list it points to.
    MainWindowWithList window;
    CMyListCtrl list{&window};
    CUserEditDlg panel{&window};
};

TEST_F(UserEditPanelTest, ALoadMarksNothingAndAnEditMarksItsColumnAndRow) {
    panel.LoadListRow(RowOf("5"));
    // Loading the same row twice still marks nothing: a load only fills the controls.
    panel.LoadListRow(RowOf("5"));
    EXPECT_EQ(Edit(CUserEditDlg::kIdName)->text(), QStringLiteral("Anna"));
    // User 5's zero-date cell is shown as the first of 1900.
    EXPECT_EQ(panel.ItemAs<QDateTimeEdit>(CUserEditDlg::kIdValidFrom)->text(),
              QStringLiteral("1900-01-01 00:00:00"));
    EXPECT_EQ(list.GetChangedRowCount(), 0);
    EXPECT_EQ(g_columnChangeMasks.GetEntry(5), 0u);

    QTest::keyClicks(Edit(CUserEditDlg::kIdName), QStringLiteral(" Kiss"));
    EXPECT_EQ(list.GetItemTextById(RowOf("5"), USERS_COL_NAME), "Anna Kiss");
    EXPECT_TRUE(Changed("5"));
    // Only user 5's mask gets the name's bit, 1 << 1.
    EXPECT_EQ(g_columnChangeMasks.GetEntry(5), 1u << 1);

    // An operator's change of the validity start writes the picker's text into the cell.
    auto* from = panel.ItemAs<QDateTimeEdit>(CUserEditDlg::kIdValidFrom);
    from->setDateTime(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    EXPECT_EQ(list.GetItemTextById(RowOf("5"), USERS_COL_VALID_FROM), "2024-06-01 08:00:00");
    // The mask accumulates: the validity start adds bit 29 to the name's bit.
    EXPECT_EQ(g_columnChangeMasks.GetEntry(5), (1u << 1) | (1u << 29));
}

TEST_F(UserEditPanelTest, AChoiceThatMatchesNoItemLeavesTheListWithoutASelection) {
    // 77 is not among the door-group choices loaded in setup, so the combo box selects nothing and
    // the cell keeps its text.
    list.SetItemTextById(RowOf("9"), USERS_COL_DOORGROUP, "[0000000077] Törölt csoport");
    panel.LoadListRow(RowOf("9"));
    auto* doorGroups = panel.ItemAs<QComboBox>(CUserEditDlg::kIdDoorGroup);
    EXPECT_EQ(doorGroups->currentIndex(), -1);
    EXPECT_EQ(list.GetItemTextById(RowOf("9"), USERS_COL_DOORGROUP), "[0000000077] Törölt csoport");
    EXPECT_FALSE(Changed("9"));
}

TEST_F(UserEditPanelTest, ThePanelStaysWithItsUserThroughASortARefillAndADeletion) {
    panel.LoadListRow(RowOf("17"));
    QTest::keyClicks(Edit(CUserEditDlg::kIdName), QStringLiteral("!"));
    // Sorted by name, Zoltán moves from the first row to the last.
    list.OnColumnClick(1, Qt::NoModifier);
    // Sorted by name the rows are Anna, Béla, Zoltán.
    ASSERT_EQ(RowOf("17"), 2);
    QTest::keyClicks(Edit(CUserEditDlg::kIdEmail), QStringLiteral("z@k.hu"));
    EXPECT_EQ(list.GetItemTextById(RowOf("17"), USERS_COL_EMAIL), "z@k.hu");
    EXPECT_EQ(list.GetItemTextById(RowOf("17"), USERS_COL_NAME), "Zoltán!");
    // Row 0 is now Anna, whose email stays empty.
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_EMAIL), "");
    EXPECT_EQ(panel.CurrentRow(), 2);

    // Refilled in another order: found again by its id.
    list.DeleteAllItems();
    AddUser("9", "Béla", "");
    AddUser("17", "Zoltán", "");
    QTest::keyClicks(Edit(CUserEditDlg::kIdPinCode), QStringLiteral("1"));
    EXPECT_EQ(list.GetItemTextById(RowOf("17"), USERS_COL_PINCODE), "1");
    EXPECT_EQ(list.GetItemTextById(RowOf("9"), USERS_COL_PINCODE), "");

    // Gone from the list: a change reaches no row at all.
    list.DeleteItem(RowOf("17"));
    // With the row gone the panel holds no row, so later typing writes nowhere.
    EXPECT_EQ(panel.CurrentRow(), -1);
    QTest::keyClicks(Edit(CUserEditDlg::kIdPinCode), QStringLiteral("2"));
    EXPECT_EQ(list.GetItemTextById(RowOf("9"), USERS_COL_PINCODE), "");
    EXPECT_FALSE(Changed("9"));
}

TEST_F(UserEditPanelTest, ANewRowWithoutAnIdKeepsItsPlaceAndChangesGoToTheMaskOfIdZero) {
    // A row with an empty id; its changes land in mask entry 0.
    const int row = list.InsertItem(list.GetItemCount(), "");
    panel.LoadListRow(row);
    QTest::keyClicks(Edit(CUserEditDlg::kIdName), QStringLiteral("Uj"));
    EXPECT_EQ(list.GetItemTextById(row, USERS_COL_NAME), "Uj");
    EXPECT_EQ(g_columnChangeMasks.GetEntry(0), 1u << 1);
}

TEST_F(UserEditPanelTest, ThePassEditorsPickersWriteNoStartAndAQuietEnd) {
    g_viewRights = 0x00100000; // pass editor
    panel.LoadListRow(RowOf("17"));
    // For a pass editor a new start is not written: the cell keeps 2024-01-01.
    panel.ItemAs<QDateTimeEdit>(CUserEditDlg::kIdValidFrom)
        ->setDateTime(QDateTime(QDate(2025, 1, 1), QTime()));
    EXPECT_EQ(list.GetItemTextById(RowOf("17"), USERS_COL_VALID_FROM), "2024-01-01 00:00:00");
    // The end is written, but quietly: no row flag and no mask bit.
    panel.ItemAs<QDateTimeEdit>(CUserEditDlg::kIdValidTo)->setDateTime(QDateTime(QDate(2025, 2, 1), QTime()));
    EXPECT_EQ(list.GetItemTextById(RowOf("17"), USERS_COL_VALID_TO), "2025-02-01 00:00:00");
    EXPECT_FALSE(Changed("17"));
    EXPECT_EQ(g_columnChangeMasks.GetEntry(17), 0u);
    g_viewRights = 0;
}

TEST_F(UserEditPanelTest, TheConverterReturnsTheFacilityAndCardCodeIntoTheCardCodeCell) {
    // Queued before the card-code handler runs the converter dialog; the step drives that dialog
    // from inside.
    plat::ScriptedDialogRunner runner;
    runner.QueueStep([](plat::DialogBase& dialog) {
        auto* decimal = dialog.ItemAs<QLineEdit>(CProxyConverterDlg::kIdDecimal);
        EXPECT_EQ(decimal->text(), QStringLiteral("0"));
        // 1099511627776 is 2^40, one past the largest ten-hex-digit value, so it is clamped to
        // 1099511627775, FFFFFFFFFF.
        decimal->setText(QStringLiteral("1099511627776"));
        EXPECT_EQ(decimal->text(), QStringLiteral("1099511627775"));
        EXPECT_EQ(dialog.ItemAs<QLineEdit>(CProxyConverterDlg::kIdHexadecimal)->text(),
                  QStringLiteral("FFFFFFFFFF"));
        // The card part stays clamped at 65535, so facility 1 gives 1 * 65536 + 65535 = 131071.
        dialog.ItemAs<QLineEdit>(CProxyConverterDlg::kIdFacility)->setText(QStringLiteral("1"));
        EXPECT_EQ(decimal->text(), QStringLiteral("131071"));
        dialog.ItemAs<QAbstractButton>(plat::kIdOk)->click();
    });
    panel.LoadListRow(RowOf("9"));
    panel.OnClickedCardCode();
    EXPECT_EQ(list.GetItemTextById(RowOf("9"), USERS_COL_CARDCODE), "131071");
    EXPECT_TRUE(Changed("9"));
    // The card code's mask bit is 9.
    EXPECT_EQ(g_columnChangeMasks.GetEntry(9), 1u << 9);
}

TEST_F(UserEditPanelTest, AnOInTheCardCodeIsTypedAsZeroAndMarksTheCardCodeColumn) {
    panel.LoadListRow(RowOf("9"));
    // Typed as a keyboard sends them: the key and its text.
    const struct {
        Qt::Key key;
        const char* text;
    } keys[] = {{Qt::Key_1, "1"},
                {Qt::Key_Odiaeresis, "ö"},
                {Qt::Key_2, "2"},
                {Qt::Key_Odiaeresis, "Ö"},
                {Qt::Key_X, "x"}};
    // Both cases of ö become 0 and the x is dropped, so 1, ö, 2, Ö, x leaves 1020.
    for (const auto& typed : keys)
        QTest::sendKeyEvent(QTest::Click, Edit(CUserEditDlg::kIdCardCode), typed.key,
                            QString::fromUtf8(typed.text), Qt::NoModifier);
    EXPECT_EQ(Edit(CUserEditDlg::kIdCardCode)->text(), QStringLiteral("1020"));
    EXPECT_EQ(list.GetItemTextById(RowOf("9"), USERS_COL_CARDCODE), "1020");
    EXPECT_TRUE(Changed("9"));
    EXPECT_EQ(g_columnChangeMasks.GetEntry(9), 1u << 9);
}

} // namespace
