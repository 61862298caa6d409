// The main list's double-clicks in a logged-in main window against the stand-in: a department's id
// opens its panel with its validators, a second one is refused while the panel is open, a row without
// an id is refused; and a view switch settles the panel's pending edits before anything else. A time
// zone's and a work group's id open their week panels the same way.
#include "app/login/CWRBLoginDlg.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/shell/CAppObjects.h"
#include "common/CLanguageTable.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainListCells.h"
#include "tests/app/PrivateSettings.h"
#include "tests/app/StoredSessionLogin.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StatementsAtExit.h"
#include "ui/buttons/CToolButton.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupMenu.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Name of the stored session that every test's main window logs in through.
constexpr const char* kSession = "Duplaklikk";
const char* const kFinishFirst =
    "Előbb fejezze be (zárja be) az aktuálisan szerkesztett állománycsoport szerkesztését!";

// Each test gets its own operator and its own department with one validator user, all deleted at
// exit through m_cleanup. The main window then logs in with the stored session and starts on the
// departments view. Members are built in declaration order, so m_info comes before m_database, and
// m_database before m_cleanup. Members are destroyed in reverse order, so the window goes first,
// and the database outlives its cleanup.
class MainListDoubleClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_login = DevServerDatabase::UniqueName("dcl");
        m_database.CreateOperator(m_login, m_password);
        m_cleanup.Add(DevServerDatabase::DeleteOperatorStatement(m_login));
        m_department = DevServerDatabase::UniqueName("Dep");
        m_database.Execute("INSERT INTO `departments` (`name`) VALUES ('" + m_department + "')");
        m_departmentId =
            m_database.QueryValue("SELECT `id` FROM `departments` WHERE `name`='" + m_department + "'");
        m_cleanup.Add("DELETE FROM `departments` WHERE `id`=" + m_departmentId);
        // The validator is deleted by its department id, so its own row id never has to be read.
        m_cleanup.Add("DELETE FROM `validators` WHERE `departmentId`=" + m_departmentId);
        m_user = DevServerDatabase::UniqueName("val");
        m_database.Execute("INSERT INTO `users` (`name`) VALUES ('" + m_user + "')");
        m_userId = m_database.QueryValue("SELECT `id` FROM `users` WHERE `name`='" + m_user + "'");
        m_cleanup.Add("DELETE FROM `users` WHERE `id`=" + m_userId);
        m_database.Execute("INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (" +
                           m_departmentId + ", " + m_userId + ", 1)");

        // The session must be stored before OnInitDialog, because the login runner set next logs
        // in with it. An empty command line means the window sees no switches.
        ASSERT_TRUE(StoreStandInSession(kSession, m_info, m_login, m_password));
        m_window.SetCommandLine({});
        m_window.SetLoginDialogRunner(LogInWithStoredSession(kSession));
        ASSERT_TRUE(m_window.OnInitDialog());
        m_window.show();
        // Waiting until the window is exposed ensures that the cell rectangles and the synthetic
        // double-clicks land on a shown viewport.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        // Every test starts on the departments view, because that view is pressed last.
        m_window.ViewButton(kViewDepartments)->Press();
    }
    void TearDown() override { m_window.TearDown(); }

    CMyListCtrl& List() { return *m_window.MainList(); }
    // Finds the row by a linear search over the given name column, with the departments' name
    // column as the default. It returns -1 when the name is absent, and callers assert against
    // that.
    int RowOf(const std::string& name, int nameColumn = DEPARTMENTS_COL_NAME) {
        for (int row = 0; row < List().GetItemCount(); ++row) {
            if (List().GetItemTextById(row, nameColumn) == name)
                return row;
        }
        return -1;
    }
    void DoubleClick(int row, int columnId) { DoubleClickCell(List(), row, columnId); }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    PrivateSettings m_settings;
    // Records every message shown and answers with queued replies, so tests compare against
    // Shown() and queue an answer before the press that asks.
    plat::ScriptedMessageBox m_messages;
    plat::ScriptedMenuChooser m_chooser;
    CAppObjects m_objects;
    CWRBClientDlg m_window;
    std::string m_login;
    std::string m_password = "Dupla-Jelszo-7";
    std::string m_department;
    std::string m_departmentId;
    std::string m_user;
    std::string m_userId;
};

TEST_F(MainListDoubleClickTest, ADepartmentsIdOpensItsPanelOnceAndARowWithoutIdIsRefused) {
    const int row = RowOf(m_department);
    ASSERT_GE(row, 0);
    DoubleClick(row, DEPARTMENTS_COL_NAME);
    // The panel object may already exist, so visibility, not a non-null pointer, tells whether a
    // double-click opened it.
    ASSERT_NE(g_departmentEditDlg, nullptr);
    EXPECT_FALSE(g_departmentEditDlg->isVisible()) << "only the id column opens it";

    DoubleClick(row, DEPARTMENTS_COL_ID);
    ASSERT_TRUE(g_departmentEditDlg->isVisible());
    EXPECT_EQ(g_departmentEditDlg->RecordIdText(),
              IdText(static_cast<std::uint32_t>(std::stoul(m_departmentId))));
    EXPECT_EQ(g_departmentEditDlg->RecordName(), m_department);
    CMyListCtrl& validators = *g_departmentEditDlg->List();
    ASSERT_EQ(validators.GetItemCount(), 1);
    EXPECT_EQ(validators.GetItemText(0, 0),
              IdReferenceText(static_cast<std::uint32_t>(std::stoul(m_userId)), m_user));
    EXPECT_TRUE(m_messages.Shown().empty());

    // A second double-click on the id while the panel is open only adds the finish-first message
    // and leaves the panel as it is.
    DoubleClick(row, DEPARTMENTS_COL_ID);
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_EQ(m_messages.Shown()[0].text, kFinishFirst);

    // The panel has to close settled first. Otherwise, the next double-click would get the
    // finish-first refusal instead of the no-id refusal.
    ASSERT_TRUE(g_departmentEditDlg->CloseSettled());
    // The inserted row has no id yet, and it is taken to be the list's last row.
    List().ExecutePopupCommand(ListPopupCommand::kInsert, -1);
    DoubleClick(List().GetItemCount() - 1, DEPARTMENTS_COL_ID);
    ASSERT_EQ(m_messages.Shown().size(), 2u);
    EXPECT_EQ(m_messages.Shown()[1].text,
              "Az állománycsoport addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd "
              "próbálja újra!");
    EXPECT_FALSE(g_departmentEditDlg->isVisible());
}

// The panel asks its own question before the view is left: Cancel keeps the operator in the view with
// the panel open, No drops the panel's edits and the view changes, so the edits can never be saved
// later under another department.
TEST_F(MainListDoubleClickTest, LeavingTheViewSettlesThePanelsEditsFirst) {
    const int row = RowOf(m_department);
    ASSERT_GE(row, 0);
    DoubleClick(row, DEPARTMENTS_COL_ID);
    ASSERT_TRUE(g_departmentEditDlg->isVisible());
    CMyListCtrl& validators = *g_departmentEditDlg->List();
    // Marking the validator for deletion gives the panel one pending change, so leaving the view
    // has to ask about it.
    validators.SetRowSelected(0, true);
    validators.ToggleDeleteMarks();
    ASSERT_EQ(validators.GetMarkedRowCount(), 1);

    // The answer is queued before the press, because the question is asked during the press
    // itself.
    m_messages.QueueAnswer(plat::MessageAnswer::Cancel);
    m_window.ViewButton(kViewOperators)->Press();
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_EQ(m_messages.Shown()[0].text,
              "0 elem megváltozott,\n1 törlésre lett jelölve.\n\nKívánja végrehajtani a változtatásokat?");
    EXPECT_EQ(g_currentView, kViewDepartments);
    EXPECT_TRUE(g_departmentEditDlg->isVisible());
    EXPECT_EQ(validators.GetMarkedRowCount(), 1);

    // The view changes only on this second press, because Cancel left both the view and the
    // deletion mark in place.
    m_messages.QueueAnswer(plat::MessageAnswer::No);
    m_window.ViewButton(kViewOperators)->Press();
    EXPECT_EQ(g_currentView, kViewOperators);
    EXPECT_FALSE(g_departmentEditDlg->isVisible());
    EXPECT_EQ(validators.GetMarkedRowCount(), 0);
    // The validator row is still in the database, so the marked deletion was dropped, not carried
    // out.
    EXPECT_EQ(
        m_database.QueryValue("SELECT COUNT(*) FROM `validators` WHERE `departmentId`=" + m_departmentId),
        "1");
}

// A time zone's and a work group's id open their week panels on the group's week, once.
TEST_F(MainListDoubleClickTest, ATimeZonesAndAWorkGroupsIdOpenTheirWeekPanels) {
    struct Case {
        int view;
        const char* table;
        int idColumn;
        int nameColumn;
        // The panel global is read through a function after the view is switched. By then each
        // panel is asserted to exist before any double-click.
        CWeekPanel* (*panel)();
        const char* finishFirst;
    };
    const Case cases[] = {
        {kViewTimeZones, "timezones", TIMEZONES_COL_ID, TIMEZONES_COL_NAME,
         []() -> CWeekPanel* { return g_timezoneEditDlg; },
         "Előbb fejezze be (zárja be) az aktuálisan szerkesztett időzóna szerkesztését!"},
        {kViewWorkGroups, "workgroups", WORKGROUPS_COL_ID, WORKGROUPS_COL_NAME,
         []() -> CWeekPanel* { return g_workGroupEditDlg; },
         "Előbb fejezze be (zárja be) az aktuálisan szerkesztett munkacsoport szerkesztését!"},
    };
    for (const Case& c : cases) {
        const std::string name = DevServerDatabase::UniqueName("Het");
        m_database.Execute(std::string("INSERT INTO `") + c.table + "` (`name`) VALUES ('" + name + "')");
        const std::string id = m_database.QueryValue(std::string("SELECT `id` FROM `") + c.table +
                                                     "` WHERE `name`='" + name + "'");
        m_cleanup.Add(std::string("DELETE FROM `") + c.table + "` WHERE `id`=" + id);
        m_window.ViewButton(c.view)->Press();
        // The count of messages already shown is taken after the view switch, so both the silent
        // opening and the single refusal are measured from it in each loop pass.
        const std::size_t shown = m_messages.Shown().size();
        const int row = RowOf(name, c.nameColumn);
        ASSERT_GE(row, 0) << c.table;
        CWeekPanel* panel = c.panel();
        ASSERT_NE(panel, nullptr) << c.table;
        DoubleClick(row, c.idColumn);
        ASSERT_TRUE(panel->isVisible()) << c.table;
        EXPECT_EQ(panel->RecordName(), name) << c.table;
        EXPECT_EQ(panel->LoadedGroupId(), std::stoul(id)) << c.table;
        // The panel holds seven rows, the days of the loaded group's week.
        EXPECT_EQ(panel->List()->GetItemCount(), 7) << c.table;
        EXPECT_EQ(m_messages.Shown().size(), shown) << c.table;

        DoubleClick(row, c.idColumn);
        ASSERT_EQ(m_messages.Shown().size(), shown + 1) << c.table;
        EXPECT_EQ(m_messages.Shown().back().text, c.finishFirst);
        // The panel is closed settled, so the next case and TearDown start with no open panel.
        ASSERT_TRUE(panel->CloseSettled());
    }
}

} // namespace
