// The department panel against the stand-in: a department's validators shown, edited and stored as a
// whole set when the panel closes, with the operator's answer to the closing question deciding; a
// save the server cannot take keeps the panel open with its edits, and a load that failed never lets
// a partial list replace the stored set.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainWindowWithList.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupMenu.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

namespace {

const std::string kQuestion =
    "1 elem megváltozott,\n1 törlésre lett jelölve.\n\nKívánja végrehajtani a változtatásokat?";

class DepartmentPanelOnStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        // The three level keys give the words for levels 0, 1 and 2, which Row compares, for
        // example "[2] Elfogadó" for the stored level 2.
        g_languageTable.Clear();
        g_languageTable.Add("common_viewer", "Megtekintő");
        g_languageTable.Add("common_validator", "Érvényesítő");
        g_languageTable.Add("common_acceptor", "Elfogadó");
        m_server.Start();
        ConnectTo(m_server.Port());
        // A unique operator name makes AuditRows count only this test's statements in
        // `clientqueries`.
        g_operatorName = DevServerDatabase::UniqueName("dpo");
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + g_operatorName + "'");

        const std::string name = DevServerDatabase::UniqueName("dep");
        m_database.Execute("INSERT INTO `departments` (`name`) VALUES ('" + name + "')");
        // The id comes back as text and is pasted unquoted into the later statements.
        m_departmentId = m_database.QueryValue("SELECT `id` FROM `departments` WHERE `name`='" + name + "'");
        m_cleanup.Add("DELETE FROM `departments` WHERE `id`=" + m_departmentId);
        // This also removes whatever set a test stores for the department, not only the row
        // inserted below.
        m_cleanup.Add("DELETE FROM `validators` WHERE `departmentId`=" + m_departmentId);
        for (const char* prefix : {"va", "vb"}) {
            const std::string user = DevServerDatabase::UniqueName(prefix);
            m_database.Execute("INSERT INTO `users` (`name`) VALUES ('" + user + "')");
            const std::string id =
                m_database.QueryValue("SELECT `id` FROM `users` WHERE `name`='" + user + "'");
            m_cleanup.Add("DELETE FROM `users` WHERE `id`=" + id);
            // IdReferenceText builds the text the user cell shows and the chooser answers with, so
            // Row and QueueText can compare against it.
            m_users.push_back(IdReferenceText(static_cast<std::uint32_t>(std::stoul(id)), user));
            m_userIds.push_back(id);
        }
        // Only the first user is stored, so the panel opens with a single row.
        m_database.Execute("INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (" +
                           m_departmentId + ", " + m_userIds[0] + ", 2)");
        // The main window must be exposed before the panel, which docks against it, is shown.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        // The globals are reset so that the next test starts disconnected, unnamed and with an
        // empty language table.
        g_serverConnection.Disconnect();
        g_operatorName.clear();
        g_languageTable.Clear();
    }

    void ConnectTo(std::uint16_t port) {
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info, port);
    }
    std::vector<std::vector<std::string>> Stored() {
        // Ordering by user and level keeps the comparisons with expected vectors stable.
        return m_database.Query("SELECT `userId`, `validatorLevel` FROM `validators` WHERE `departmentId`=" +
                                m_departmentId + " ORDER BY `userId`, `validatorLevel`");
    }
    int AuditRows() {
        return std::stoi(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" +
                                               g_operatorName + "'"));
    }
    std::vector<std::string> Row(int row) const {
        // Column 0 is the user text and column 1 is the level text.
        return {panel.List()->GetItemText(row, 0), panel.List()->GetItemText(row, 1)};
    }
    // The operator's edit: the stored validator marked for deletion, the second user added as a
    // validator.
    void EditValidators() {
        CMyListCtrl& list = *panel.List();
        list.SetRowSelected(0, true);
        list.ToggleDeleteMarks();
        list.DeselectAll();
        // Inserting at -1 appends a row, so the list grows from 1 to 2 rows.
        list.ExecutePopupCommand(ListPopupCommand::kInsert, -1);
        ASSERT_EQ(list.GetItemCount(), 2);
        // A choice applies to the selected rows.
        list.DeselectAll();
        list.SetRowSelected(1, true);
        // Each answer is queued before its cell editor opens, since opening the editor is what
        // takes the choice.
        chooser.QueueText(m_users[1]);
        list.OpenCellEditor(1, 0);
        chooser.QueueText("[1] Érvényesítő");
        list.OpenCellEditor(1, 1);
        ASSERT_EQ(Row(1), (std::vector<std::string>{m_users[1], "[1] Érvényesítő"}));
    }
    // Clicking the "×" goes through the panel's closing question, unlike hiding the panel
    // directly.
    void Close() { panel.ItemAs<QAbstractButton>(CDockedPanel::kIdClose)->click(); }

    // Members are built in declaration order: m_database needs m_info, and m_cleanup needs
    // m_database. In reverse order, the panel is destroyed before the window it is docked on.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    DevServerProcess m_server{m_info};
    std::string m_departmentId;
    std::vector<std::string> m_users;
    std::vector<std::string> m_userIds;
    // Both take queued answers; an answer must be queued before the action that asks.
    plat::ScriptedMenuChooser chooser;
    plat::ScriptedMessageBox boxes;
    MainWindowWithList window;
    CDepartmentEditDlg panel{&window};
};

TEST_F(DepartmentPanelOnStandIn, AChangeSavedByClosingThePanelReplacesTheStoredSet) {
    ASSERT_TRUE(panel.OpenRecord(m_departmentId, "Raktár"));
    panel.ShowKeepingForeground();
    ASSERT_TRUE(panel.IsLoadComplete());
    ASSERT_EQ(panel.List()->GetItemCount(), 1);
    EXPECT_EQ(Row(0), (std::vector<std::string>{m_users[0], "[2] Elfogadó"}));
    EditValidators();

    // Cancel keeps the panel and its edits, No drops the edits and closes.
    boxes.QueueAnswer(plat::MessageAnswer::Cancel);
    // Cancel keeps both edits: the inserted row counts as changed and the old row as marked,
    // giving 2.
    Close();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.List()->GetChangedRowCount() + panel.List()->GetMarkedRowCount(), 2);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kQuestion);
    EXPECT_EQ(boxes.Shown()[0].buttons, plat::MessageButtons::YesNoCancel);

    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    Close();
    EXPECT_FALSE(panel.isVisible());
    // Three boxes were shown: the question answered Cancel, the question answered Yes, and the
    // confirmation shown after the save.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[2].text, "A változások mentésre kerültek!");
    // The marked level-2 row is gone, and only the second user at level 1 remains.
    EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{{m_userIds[1], "1"}}));
    EXPECT_EQ(AuditRows(), 2) << "the deletion of the set and the one insert";
    // A successful save clears every changed and marked flag.
    EXPECT_EQ(panel.List()->GetChangedRowCount() + panel.List()->GetMarkedRowCount(), 0);
}

TEST_F(DepartmentPanelOnStandIn, ASaveTheServerCannotTakeKeepsThePanelOpenUntilARetryStoresItOnce) {
    ASSERT_TRUE(panel.OpenRecord(m_departmentId, "Raktár"));
    panel.show();
    EditValidators();

    // With the server stopped, the Yes answer leads to a connection-error box, which is the second
    // box shown.
    m_server.Stop();
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    Close();
    EXPECT_TRUE(panel.isVisible());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Nem sikerült kapcsolódni a szerverhez!");
    // The failed save left the stored set untouched, and the edits stay in the list for a retry.
    EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{{m_userIds[0], "2"}}));
    EXPECT_EQ(panel.List()->GetChangedRowCount() + panel.List()->GetMarkedRowCount(), 2);

    m_server.Start();
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    Close();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{{m_userIds[1], "1"}}));
    // Still 2 audit rows, one delete and one insert, so the failed attempt stored nothing and the
    // retry stored the set once.
    EXPECT_EQ(AuditRows(), 2);
}

TEST_F(DepartmentPanelOnStandIn, AListThatCouldNotBeLoadedCannotBeEditedNorReplaceTheStoredSet) {
    // The server is stopped before opening, so the load cannot read and reports the connection
    // error.
    m_server.Stop();
    EXPECT_TRUE(panel.OpenRecord(m_departmentId, "Raktár")) << "the panel shows what it could read";
    EXPECT_FALSE(panel.IsLoadComplete());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Nem sikerült kapcsolódni a szerverhez!");
    CMyListCtrl& list = *panel.List();
    // An incomplete load offers neither insert nor delete-marking, and the user column has no
    // editor.
    EXPECT_FALSE(list.GetPopupSettings().insertEnabled);
    EXPECT_FALSE(list.GetPopupSettings().markEnabled);
    const ColumnEditor* editor = list.GetColumnEditor(0);
    EXPECT_TRUE(editor == nullptr || editor->kind == EDITOR_NONE);

    m_server.Start();
    panel.show();
    // Nothing was edited, so the close settles without a question and the stored row stays.
    EXPECT_TRUE(panel.CloseSettled());
    EXPECT_EQ(boxes.Shown().size(), 1u) << "nothing to ask";
    EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{{m_userIds[0], "2"}}));
}

} // namespace
