// The view switch of a logged-in main window against the stand-in: leaving a view saves or keeps its
// edits as the operator answers, each view keeps its filter rules, and save-and-reload fills the view
// again with its rules.
#include "app/login/CStoredSession.h"
#include "app/login/CWRBLoginDlg.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/shell/CAppObjects.h"
#include "common/OperatorSession.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/PrivateSettings.h"
#include "tests/app/StoredSessionLogin.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StatementsAtExit.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/CToolButton.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupMenu.h"
#include "ui/list/ListRowFlags.h"
#include "views/events/EventListState.h"
#include "views/filter/CFilterRulesDlg.h"
#include "views/filter/ViewFilterRules.h"
#include "views/frame/CViewHost.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QTest>

namespace {

constexpr const char* kSession = "Nezetek";

class ViewSwitchTest : public ::testing::Test {
protected:
    // The operator and the department are created before logging in, so the departments view lists
    // the department when first filled. The session is stored before OnInitDialog, because the
    // login runner loads it there. The global filter rules are cleared so no rules from an earlier
    // test carry over.
    void SetUp() override {
        m_login = DevServerDatabase::UniqueName("vsw");
        m_database.CreateOperator(m_login, m_password);
        m_department = DevServerDatabase::UniqueName("Dep");
        // TearDown deletes by this name with a trailing %, which also removes the renamed "-x" and
        // "-uj" rows.
        m_database.Execute("INSERT INTO `departments` (`name`) VALUES ('" + m_department + "')");
        ASSERT_TRUE(StoreStandInSession(kSession, m_info, m_login, m_password));
        m_window.SetCommandLine({});
        m_window.SetLoginDialogRunner(LogInWithStoredSession(kSession));
        ASSERT_TRUE(m_window.OnInitDialog());
        m_window.show();
        g_viewFilterRules.Clear();
    }
    void TearDown() override {
        // The window is torn down before the rows it showed are deleted.
        m_window.TearDown();
        m_database.Execute("DELETE FROM `departments` WHERE `name` LIKE '" + m_department + "%'");
        // Client queries whose text holds the department name are removed as well.
        m_database.Execute("DELETE FROM `clientqueries` WHERE `query` LIKE '%" + m_department + "%'");
        m_database.DeleteOperator(m_login);
    }

    CMyListCtrl& List() { return *m_window.MainList(); }
    void Press(int view) { m_window.ViewButton(view)->Press(); }
    // The row of the test's own department in the departments view.
    int DepartmentRow() {
        for (int row = 0; row < List().GetItemCount(); ++row) {
            if (List().GetItemTextById(row, DEPARTMENTS_COL_NAME).starts_with(m_department))
                return row;
        }
        return -1;
    }
    void Rename(int row, const std::string& name) {
        List().SetItemTextById(row, DEPARTMENTS_COL_NAME, name);
        // Setting the text alone is not what the tests count: SetRowChanged marks the row, and
        // GetChangedRowCount reports marked rows.
        List().SetRowChanged(row);
    }

    // Declared before m_database, which is built from it; members are built in declaration order.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    PrivateSettings m_settings;
    // Queued answers are used by the next message boxes, and Shown lists every box that appeared.
    plat::ScriptedMessageBox m_messages;
    CAppObjects m_objects;
    CWRBClientDlg m_window;
    std::string m_login;
    std::string m_password = "Nezet-Jelszo-7";
    std::string m_department;
};

TEST_F(ViewSwitchTest, PressingTheShownViewsButtonOnlyLaysTheWindowOutAgain) {
    Press(kViewDepartments);
    const int row = DepartmentRow();
    ASSERT_GE(row, 0);
    // An edit is left pending so that any save or reload would show up in the checks below.
    Rename(row, m_department + "-x");
    Press(kViewDepartments);
    EXPECT_TRUE(m_messages.Shown().empty()) << "nothing is saved";
    EXPECT_EQ(List().GetItemTextById(row, DEPARTMENTS_COL_NAME), m_department + "-x")
        << "nothing is reloaded";
    EXPECT_EQ(List().GetChangedRowCount(), 1);
    EXPECT_TRUE(m_window.ViewButton(kViewDepartments)->IsPressed());
    EXPECT_EQ(g_currentView, kViewDepartments);
}

TEST_F(ViewSwitchTest, ARefusedLeaveKeepsTheOldViewAndReleasesTheNewButton) {
    Press(kViewDepartments);
    const int row = DepartmentRow();
    ASSERT_GE(row, 0);
    Rename(row, m_department + "-x");

    // The answer is queued before the press because the press itself asks the question.
    m_messages.QueueAnswer(plat::MessageAnswer::Cancel);
    Press(kViewOperators);
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    // One Yes/No/Cancel question: Cancel keeps the old view, its pressed button, its pending edit
    // and its controls.
    EXPECT_EQ(m_messages.Shown()[0].buttons, plat::MessageButtons::YesNoCancel);
    EXPECT_EQ(g_currentView, kViewDepartments);
    EXPECT_EQ(m_window.CurrentViewButton(), m_window.ViewButton(kViewDepartments));
    EXPECT_TRUE(m_window.ViewButton(kViewDepartments)->IsPressed());
    EXPECT_FALSE(m_window.ViewButton(kViewOperators)->IsPressed());
    EXPECT_EQ(List().GetChangedRowCount(), 1);
    EXPECT_TRUE(g_saveAndReloadButton->isEnabled());
    EXPECT_TRUE(m_window.FilterBar() != nullptr && g_filterButton->isVisibleTo(&m_window))
        << "the departments view keeps its controls";

    // No: the edit is dropped and the operator goes on.
    m_messages.QueueAnswer(plat::MessageAnswer::No);
    // No drops the edit; the database count of 0 confirms nothing was saved.
    Press(kViewOperators);
    EXPECT_EQ(g_currentView, kViewOperators);
    EXPECT_FALSE(m_window.ViewButton(kViewDepartments)->IsPressed());
    EXPECT_EQ(
        m_database.QueryValue("SELECT COUNT(*) FROM `departments` WHERE `name`='" + m_department + "-x'"),
        "0");
}

TEST_F(ViewSwitchTest, EachViewKeepsItsFilterRulesForTheRun) {
    Press(kViewDepartments);
    ASSERT_NE(g_filterRulesDlg, nullptr);
    CMyListCtrl& rules = *g_filterRulesDlg->RuleList();
    // Inserting at -1 on an empty list gives row 0; column 2 holds the rule's value.
    rules.ExecutePopupCommand(ListPopupCommand::kInsert, -1);
    rules.SetItemText(0, 2, "Nagy");

    Press(kViewOperators);
    // The same rule list widget shows the operators view's own rules, which are none.
    EXPECT_EQ(rules.GetItemCount(), 0) << "the operators view has rules of its own";
    Press(kViewDoors);
    EXPECT_FALSE(g_filterRulesDlg->isVisible());
    // The doors view hides the rules panel and brings no filter SQL.
    EXPECT_TRUE(CurrentFilterSql.empty());
    Press(kViewDepartments);
    ASSERT_EQ(rules.GetItemCount(), 1);
    EXPECT_EQ(rules.GetItemText(0, 2), "Nagy");
    // Back in departments, the kept rule rebuilds its LIKE clause with the value between % signs.
    EXPECT_EQ(CurrentFilterSql, " AND (u.name LIKE '%Nagy%') \n");
    // The panel is shown again by an explicit call, after which it is visible.
    m_window.ShowFilterRulesPanel();
    EXPECT_TRUE(g_filterRulesDlg->isVisible());
}

TEST_F(ViewSwitchTest, SaveAndReloadStoresTheEditAndFillsTheViewAgain) {
    Press(kViewDepartments);
    const int row = DepartmentRow();
    ASSERT_GE(row, 0);
    Rename(row, m_department + "-uj");
    // Yes is queued for a question the save may ask; the edit is stored, and the reload empties
    // the changed-row count.
    m_messages.QueueAnswer(plat::MessageAnswer::Yes);
    m_window.SaveAndReloadView();

    EXPECT_EQ(
        m_database.QueryValue("SELECT COUNT(*) FROM `departments` WHERE `name`='" + m_department + "-uj'"),
        "1");
    EXPECT_EQ(g_currentView, kViewDepartments);
    EXPECT_TRUE(m_window.ViewButton(kViewDepartments)->IsPressed());
    EXPECT_EQ(List().GetChangedRowCount(), 0) << "filled again from the server";
    const int reloaded = DepartmentRow();
    ASSERT_GE(reloaded, 0);
    EXPECT_EQ(List().GetItemTextById(reloaded, DEPARTMENTS_COL_NAME), m_department + "-uj");
    EXPECT_TRUE(g_saveAndReloadButton->isEnabled());
    // The layout went to the operator's row.
    EXPECT_NE(m_database.QueryValue("SELECT `columnWidths` FROM `installers` WHERE `name`='" + m_login + "'")
                  .find("i8;"),
              std::string::npos);
}

// "Mentés és frissítés" in the event view loads with the rules as they stand now: a rule written since
// the view was filled narrows the list at once, without a trip through another view.
TEST_F(ViewSwitchTest, SaveAndReloadInTheEventViewLoadsWithTheRulesOfNow) {
    Press(kViewEventList);
    ASSERT_EQ(g_currentView, kViewEventList);
    const std::string note = DevServerDatabase::UniqueName("Megj");
    // Deletes the inserted events when the test ends, even when an ASSERT stops it early.
    const StatementsAtExit cleanup(m_database, "DELETE FROM `eventlist` WHERE `note` LIKE '" + note + "%'");
    // Two events whose notes differ only in their -a and -b suffixes, so a rule on "-b" must keep
    // exactly one.
    m_database.Execute("INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), 0, 37, '" +
                       note + "-a'), (NOW(), 0, 37, '" + note + "-b')");
    // Collects only this test's notes, so events from elsewhere do not disturb the counts.
    const auto notesShown = [&] {
        std::vector<std::string> notes;
        for (int row = 0; row < List().GetItemCount(); ++row) {
            std::string text = List().GetItemTextById(row, EVENTLIST_COL_NOTE);
            if (text.starts_with(note))
                notes.push_back(std::move(text));
        }
        return notes;
    };
    // Rows arrive from the monitor thread, so the test polls for up to 20 seconds instead of
    // checking once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notesShown().size() == 2; }, 20'000))
        << "the monitor thread brings both new events";

    ASSERT_NE(g_filterRulesDlg, nullptr);
    // The rule field is picked by its filterId; column 0 of a rule row takes that field's text.
    const auto noteField = std::find_if(g_filterRulesDlg->Fields().begin(), g_filterRulesDlg->Fields().end(),
                                        [](const FilterField& field) { return field.filterId == 8; });
    ASSERT_NE(noteField, g_filterRulesDlg->Fields().end());
    CMyListCtrl& rules = *g_filterRulesDlg->RuleList();
    rules.ExecutePopupCommand(ListPopupCommand::kInsert, -1);
    rules.SetItemText(0, 0, noteField->text);
    rules.SetItemText(0, 2, note + "-b");
    // Saved and reloaded without leaving the view, so the rule has to be taken up by this reload
    // alone.
    m_window.SaveAndReloadView();

    // The loader's request carries the rule at once, before any rows arrive.
    EXPECT_NE(CurrentEventListRequest().filterSql.find("e.note LIKE '%" + note + "-b%'"), std::string::npos)
        << "the loader's next statements carry the rule";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return notesShown() == std::vector<std::string>{note + "-b"}; }, 20'000))
        << "the list holds only the rule's event";
}

} // namespace
