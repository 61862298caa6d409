// The record editors as a logged-in main window opens them against the stand-in: the door group's
// guest settings cell and the ticket programs button, the worktime day's result written back into its
// row, the user editor of a firm-bound operator, an anti-passback error resolved from its row, the
// info panel following the events view's rows, and an alarm acknowledged from its row while the list
// is filled anew.
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/panels/CRecordMessageDlg.h"
#include "app/shell/CAppObjects.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/OperatorSession.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "platform/qt/DialogBase.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainListCells.h"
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
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/worktime/WorktimeCells.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr const char* kSession = "Szerkesztok";

class MainWindowEditorPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_login = DevServerDatabase::UniqueName("mep");
        m_database.CreateOperator(m_login, m_password);
        m_cleanup.Add(DevServerDatabase::DeleteOperatorStatement(m_login));
    }
    void TearDown() override {
        if (m_loggedIn)
            m_window.TearDown();
    }

    void LogIn() {
        ASSERT_TRUE(StoreStandInSession(kSession, m_info, m_login, m_password));
        m_window.SetCommandLine({});
        m_window.SetLoginDialogRunner(LogInWithStoredSession(kSession));
        ASSERT_TRUE(m_window.OnInitDialog());
        m_loggedIn = true;
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    std::string Insert(const std::string& table, const std::string& columns, const std::string& values) {
        m_database.Execute("INSERT INTO `" + table + "` (" + columns + ") VALUES (" + values + ")");
        const std::string id = m_database.QueryValue("SELECT LAST_INSERT_ID()");
        m_cleanup.Add("DELETE FROM `" + table + "` WHERE `id`=" + id);
        return id;
    }
    CMyListCtrl& List() { return *m_window.MainList(); }
    // The row whose cell holds `text` (a name, or a reference that ends with it).
    int RowOf(int columnId, const std::string& text) {
        for (int row = 0; row < List().GetItemCount(); ++row) {
            const std::string cell = List().GetItemTextById(row, columnId);
            if (cell.size() >= text.size() && cell.compare(cell.size() - text.size(), text.size(), text) == 0)
                return row;
        }
        return -1;
    }
    void DoubleClick(int row, int columnId) { DoubleClickCell(List(), row, columnId); }
    // Leaves the view without saving what the test left pending in it.
    void LeaveViewDroppingEdits() {
        m_messages.QueueAnswer(plat::MessageAnswer::No);
        m_window.ViewButton(kViewDepartments)->Press();
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    PrivateSettings m_settings;
    plat::ScriptedMessageBox m_messages;
    plat::ScriptedMenuChooser m_chooser;
    CAppObjects m_objects;
    CWRBClientDlg m_window;
    std::string m_login;
    std::string m_password = "Szerk-Jelszo-8";
    bool m_loggedIn = false;
};

// The guest settings cell is never edited in place: its one choice opens the guest panel on the row's
// group and the cell stays as it was; a second group is refused while the panel is open, and so is the
// ticket programs editor; a row not yet saved has no group to open.
TEST_F(MainWindowEditorPathsTest, TheGuestSettingsCellOpensThePanelAndTheProgramsWaitForIt) {
    const std::string name = DevServerDatabase::UniqueName("Vendeg");
    const std::string id = Insert("doorgroups", "`name`", "'" + name + "'");
    m_cleanup.Add("DELETE FROM `doorgroupguestrules` WHERE `groupId`=" + id);
    int programEditorRuns = 0;
    m_window.Screens().ntakProgramEditor = [&programEditorRuns](QWidget*) { ++programEditorRuns; };
    LogIn();
    m_window.ViewButton(kViewDoorGroups)->Press();
    ASSERT_EQ(g_currentView, kViewDoorGroups);
    const int row = RowOf(DOORGROUPS_COL_NAME, name);
    ASSERT_GE(row, 0);
    const int cell = List().GetColumnIndexById(DOORGROUPS_COL_GUEST_PREFERENCES);
    // As the operator's click on the cell: the row selected, the cell's menu and its one choice.
    const auto chooseEdit = [&](int onRow) {
        List().DeselectAll();
        List().SetRowSelected(onRow, true);
        m_chooser.QueueText(g_languageTable.GetText("common_edit"));
        List().OpenCellEditor(onRow, cell);
    };

    ASSERT_NE(g_editNtakProgramsButton, nullptr);
    g_editNtakProgramsButton->click();
    EXPECT_EQ(programEditorRuns, 1) << "nothing open: the editor runs";

    chooseEdit(row);
    ASSERT_EQ(m_chooser.Shown().size(), 1u) << "the cell's one choice";
    ASSERT_NE(g_doorGroupGuestEditDlg, nullptr);
    ASSERT_TRUE(g_doorGroupGuestEditDlg->isVisible());
    EXPECT_EQ(std::stoul(g_doorGroupGuestEditDlg->RecordIdText()), std::stoul(id));
    EXPECT_EQ(g_doorGroupGuestEditDlg->RecordName(), name);
    EXPECT_EQ(List().GetItemText(row, cell), "...") << "the cell's edit is undone";
    EXPECT_EQ(List().GetItemData(row) & ROWFLAG_CHANGED, 0u) << "nothing of the row is to be saved";
    EXPECT_TRUE(m_messages.Shown().empty());

    chooseEdit(row);
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_EQ(m_messages.Shown()[0].text,
              "Előbb fejezze be (zárja be) az aktuálisan szerkesztett ajtócsoport szerkesztését!");
    g_editNtakProgramsButton->click();
    ASSERT_EQ(m_messages.Shown().size(), 2u);
    EXPECT_EQ(m_messages.Shown()[1].text, "Előbb fejezze be a vendégbeállítások szerkesztését!");
    EXPECT_EQ(programEditorRuns, 1) << "refused while the guest panel is open";

    ASSERT_TRUE(g_doorGroupGuestEditDlg->CloseSettled());
    List().ExecutePopupCommand(ListPopupCommand::kInsert, -1);
    const int unsaved = List().GetItemCount() - 1;
    const std::string unsavedCell = List().GetItemText(unsaved, cell);
    chooseEdit(unsaved);
    ASSERT_EQ(m_messages.Shown().size(), 3u);
    EXPECT_EQ(m_messages.Shown()[2].text,
              "Az ajtócsoport addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd "
              "próbálja újra!");
    EXPECT_FALSE(g_doorGroupGuestEditDlg->isVisible());
    EXPECT_EQ(List().GetItemText(unsaved, cell), unsavedCell);
    LeaveViewDroppingEdits();
}

// What the day editor reports comes back into the sheet's row: changed events mark the row with the
// operator as modifier and a full recalculation; an editor closed without changes leaves it alone.
TEST_F(MainWindowEditorPathsTest, TheWorktimeDaysResultIsWrittenIntoItsRow) {
    const std::string name = DevServerDatabase::UniqueName("Napi");
    const std::string worker = Insert("users", "`name`, `accessMode`", "'" + name + "', 2");
    m_database.Execute("INSERT INTO `worktimelist` (`userId`, `date`) VALUES (" + worker + ", '1999-05-11')");
    m_cleanup.Add("DELETE FROM `worktimelist` WHERE `userId`=" + worker);
    std::vector<WorktimeDayRequest> requests;
    WorktimeDayResult answer;
    m_window.Screens().worktimeDayEditor = [&](QWidget*, const WorktimeDayRequest& request) {
        requests.push_back(request);
        return answer;
    };
    LogIn();
    m_window.ViewButton(kViewWorktime)->Press();
    CFilterBar* bar = m_window.FilterBar();
    bar->SetAutoDate(false);
    bar->SetPeriod(ParseDateTime("1999-05-11 00:00:00"), ParseDateTime("1999-05-11 23:59:59"));
    m_window.SaveAndReloadView();
    const int row = RowOf(WORKTIME_COL_WORKER, name);
    ASSERT_GE(row, 0);
    const std::string modifiedBefore = List().GetItemTextById(row, WORKTIME_COL_MODIFIED_BY);
    const std::string recalculationBefore = List().GetItemTextById(row, WORKTIME_COL_RECALCULATION);
    const std::string modifiedByOperator = OperatorModifiedByText(g_operatorUserId, g_operatorPersonName);
    ASSERT_NE(modifiedBefore, modifiedByOperator);
    ASSERT_NE(recalculationBefore, kFullRecalculationText);

    DoubleClick(row, WORKTIME_COL_WORKER);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].day, "1999-05-11");
    EXPECT_EQ(requests[0].userId, std::stoul(worker));
    EXPECT_EQ(List().GetItemTextById(row, WORKTIME_COL_MODIFIED_BY), modifiedBefore);
    EXPECT_EQ(List().GetItemTextById(row, WORKTIME_COL_RECALCULATION), recalculationBefore);
    EXPECT_EQ(List().GetItemData(row) & ROWFLAG_CHANGED, 0u) << "an editor without changes";

    answer.eventsChanged = true;
    DoubleClick(row, WORKTIME_COL_WORKER);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(List().GetItemTextById(row, WORKTIME_COL_MODIFIED_BY), modifiedByOperator);
    EXPECT_EQ(List().GetItemTextById(row, WORKTIME_COL_RECALCULATION), kFullRecalculationText);
    EXPECT_NE(List().GetItemData(row) & ROWFLAG_CHANGED, 0u) << "the row is to be saved";
    LeaveViewDroppingEdits();
}

// An operator bound to a firm may not move a user to another firm: the user editor opens with its firm
// list disabled.
TEST_F(MainWindowEditorPathsTest, AFirmBoundOperatorsUserEditorOpensWithTheFirmListDisabled) {
    const std::string firm = Insert("firms", "`name`", "'" + DevServerDatabase::UniqueName("Ceg") + "'");
    const std::string name = DevServerDatabase::UniqueName("Dolg");
    Insert("users", "`name`, `firm`", "'" + name + "', " + firm);
    m_database.Execute("UPDATE `installers` SET `firmId`=" + firm + " WHERE `name`='" + m_login + "'");
    LogIn();
    ASSERT_EQ(g_operatorFirmId, std::stoul(firm));
    m_window.ViewButton(kViewUsers)->Press();
    const int row = RowOf(USERS_COL_NAME, name);
    ASSERT_GE(row, 0);
    ASSERT_NE(g_userEditDlg, nullptr);
    ASSERT_NE(g_userEditDlg->Item(CUserEditDlg::kIdFirmChoice), nullptr);

    DoubleClick(row, List().GetColumnIdAt(0));
    ASSERT_TRUE(g_userEditDlg->isVisible());
    EXPECT_FALSE(g_userEditDlg->Item(CUserEditDlg::kIdFirmChoice)->isEnabled());
}

// An anti-passback error's row: Cancel leaves the user and the row as they were, Yes places the user in
// the area it should stay in and takes the row off the list.
TEST_F(MainWindowEditorPathsTest, AnAntiPassbackRowIsKeptOnCancelAndGoesWhenResolved) {
    const std::string area = Insert("areas", "`name`", "'" + DevServerDatabase::UniqueName("Ter") + "'");
    const std::string name = DevServerDatabase::UniqueName("Apb");
    const std::string user =
        Insert("users", "`name`, `enteredToArea`, `stayInArea`", "'" + name + "', " + area + ", 0");
    m_cleanup.Add("DELETE FROM `eventlist` WHERE `userId`=" + user);
    m_cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + m_login + "'");
    LogIn();
    m_window.ViewButton(kViewAntiPassBackErrors)->Press();
    ASSERT_EQ(g_currentView, kViewAntiPassBackErrors);
    ASSERT_GE(RowOf(ANTIPASSBACK_COL_USER, name), 0);
    const int rows = List().GetItemCount();
    const auto areas = [&] {
        return m_database.Query("SELECT `enteredToArea`, `stayInArea` FROM `users` WHERE `id`=" + user);
    };

    m_messages.QueueAnswer(plat::MessageAnswer::Cancel);
    DoubleClick(RowOf(ANTIPASSBACK_COL_USER, name), ANTIPASSBACK_COL_USER);
    ASSERT_EQ(m_messages.Shown().size(), 1u);
    EXPECT_NE(m_messages.Shown()[0].text.find(name), std::string::npos);
    EXPECT_EQ(List().GetItemCount(), rows);
    EXPECT_GE(RowOf(ANTIPASSBACK_COL_USER, name), 0);
    EXPECT_EQ(areas(), (std::vector<std::vector<std::string>>{{area, "0"}}));

    m_messages.QueueAnswer(plat::MessageAnswer::Yes);
    DoubleClick(RowOf(ANTIPASSBACK_COL_USER, name), ANTIPASSBACK_COL_USER);
    ASSERT_EQ(m_messages.Shown().size(), 2u);
    EXPECT_EQ(List().GetItemCount(), rows - 1);
    EXPECT_LT(RowOf(ANTIPASSBACK_COL_USER, name), 0);
    EXPECT_EQ(areas(), (std::vector<std::vector<std::string>>{{"0", "0"}}));
}

// The info panel follows the events view's row the operator clicks while one row is selected; with
// several selected it is cleared instead of showing one of them.
TEST_F(MainWindowEditorPathsTest, TheEventInfoFollowsOneSelectedRowAndClearsWithSeveral) {
    const std::string first = DevServerDatabase::UniqueName("Esa");
    const std::string second = DevServerDatabase::UniqueName("Esb");
    std::vector<std::string> users;
    for (const std::string& name : {first, second}) {
        users.push_back(Insert("users", "`name`", "'" + name + "'"));
        m_cleanup.Add("DELETE FROM `eventlist` WHERE `userId`=" + users.back());
    }
    LogIn();
    m_window.ViewButton(kViewEventList)->Press();
    ASSERT_EQ(g_currentView, kViewEventList);
    for (const std::string& user : users)
        m_database.Execute(
            "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`) VALUES (NOW(), 0, 37, " + user +
            ")");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return RowOf(EVENTLIST_COL_USER, first) >= 0 && RowOf(EVENTLIST_COL_USER, second) >= 0; },
        20'000))
        << "the monitor thread brings both events";
    ASSERT_NE(g_userInfoDlg, nullptr);
    const auto shownUser = [] {
        return g_userInfoDlg->ItemAs<QLabel>(CUserInfoDlg::kIdUser)->text().toStdString();
    };
    const auto pressOn = [&](const std::string& name) {
        const int row = RowOf(EVENTLIST_COL_USER, name);
        List().EnsureRowVisible(row);
        QRect cell;
        ASSERT_TRUE(List().GetCellRect(row, List().GetColumnIndexById(EVENTLIST_COL_USER), cell));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, cell.center());
    };

    List().DeselectAll();
    List().SetRowSelected(RowOf(EVENTLIST_COL_USER, first), true);
    pressOn(second);
    EXPECT_EQ(shownUser(), List().GetItemTextById(RowOf(EVENTLIST_COL_USER, second), EVENTLIST_COL_USER));

    List().SetRowSelected(RowOf(EVENTLIST_COL_USER, first), true);
    List().SetRowSelected(RowOf(EVENTLIST_COL_USER, second), true);
    ASSERT_EQ(List().GetSelectedCount(), 2);
    pressOn(first);
    EXPECT_EQ(shownUser(), "") << "several rows selected: no one row's user";
}

// The list is filled anew while the alarm's note dialog is open (as the midnight roll-over fills it):
// the acknowledged note and the green go to the row that holds the event now, never to the row that
// was clicked, which holds another event by then.
TEST_F(MainWindowEditorPathsTest, AnAcknowledgedAlarmGoesToTheRowStillHoldingItsEvent) {
    constexpr const char* kDay = "1998-11-23";
    const std::string earlier = DevServerDatabase::UniqueName("Eka");
    const std::string alarm = DevServerDatabase::UniqueName("Ekb");
    const std::string later = DevServerDatabase::UniqueName("Ekc");
    std::string alarmEvent;
    for (const auto& [name, event, time] :
         {std::tuple{earlier, 37, "08:00:00"}, std::tuple{alarm, 42, "09:00:00"},
          std::tuple{later, 37, "10:00:00"}}) {
        const std::string user = Insert("users", "`name`", "'" + name + "'");
        m_cleanup.Add("DELETE FROM `eventlist` WHERE `userId`=" + user);
        m_database.Execute("INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`) VALUES ('" +
                           std::string(kDay) + " " + time + "', 0, " + std::to_string(event) + ", " + user +
                           ")");
        if (event == 42)
            alarmEvent = m_database.QueryValue("SELECT LAST_INSERT_ID()");
    }
    LogIn();
    m_window.ViewButton(kViewEventList)->Press();
    ASSERT_EQ(g_currentView, kViewEventList);
    CFilterBar* bar = m_window.FilterBar();
    bar->SetAutoDate(false);
    const auto showFrom = [&](const char* time) {
        bar->SetPeriod(ParseDateTime(std::string(kDay) + " " + time),
                       ParseDateTime(std::string(kDay) + " 23:59:59"));
        m_window.SaveAndReloadView();
    };
    showFrom("00:00:00");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return RowOf(EVENTLIST_COL_USER, earlier) >= 0 && RowOf(EVENTLIST_COL_USER, alarm) >= 0 &&
                   RowOf(EVENTLIST_COL_USER, later) >= 0;
        },
        20'000))
        << "the monitor thread brings the day's events";
    const int clicked = RowOf(EVENTLIST_COL_USER, alarm);
    ASSERT_EQ(RowOf(EVENTLIST_COL_USER, later), clicked + 1);

    plat::ScriptedDialogRunner dialogs;
    dialogs.QueueStep([&](plat::DialogBase& dialog) {
        showFrom("08:30:00");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return RowOf(EVENTLIST_COL_USER, earlier) < 0 && RowOf(EVENTLIST_COL_USER, later) == clicked;
            },
            20'000))
            << "the earlier event leaves the list and the later one takes the clicked row";
        dialog.ItemAs<QLineEdit>(CRecordMessageDlg::kIdNote)->setText(QStringLiteral("rendben"));
        dialog.ItemAs<QPushButton>(plat::kIdOk)->click();
    });
    DoubleClick(clicked, EVENTLIST_COL_USER);
    ASSERT_EQ(dialogs.Runs(), 1);

    const std::string stored =
        m_database.QueryValue("SELECT `note` FROM `eventlist` WHERE `id`=" + alarmEvent);
    EXPECT_EQ(stored.rfind("Nyugtázta: ", 0), 0u) << stored;
    EXPECT_NE(stored.find("; Megjegyzés: rendben"), std::string::npos) << stored;
    const int holding = RowOf(EVENTLIST_COL_USER, alarm);
    ASSERT_GE(holding, 0);
    EXPECT_EQ(List().GetItemTextById(holding, EVENTLIST_COL_NOTE), stored);
    EXPECT_NE(List().GetItemData(holding) & ROWFLAG_GREEN, 0u);
    const int other = RowOf(EVENTLIST_COL_USER, later);
    EXPECT_EQ(List().GetItemTextById(other, EVENTLIST_COL_NOTE), "");
    EXPECT_EQ(List().GetItemData(other) & ROWFLAG_GREEN, 0u);
}

} // namespace
