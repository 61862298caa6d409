// The running main window against the stand-in server: closing and logout, the clock, the buttons.
#include "app/download/ControllerDownloadCalls.h"
#include "app/login/CStoredSession.h"
#include "app/login/CWRBLoginDlg.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainMenus.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/mainwindow/MainWindowStatements.h"
#include "app/monitor/MonitorThreadControl.h"
#include "app/shell/CAppObjects.h"
#include "common/DateTime.h"
#include "common/DoorAddress.h"
#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "common/Registry.h"
#include "common/SqlText.h"
#include "editors/users/CUserEditDlg.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "platform/qt/ScriptedShellOpener.h"
#include "platform/qt/ScriptedTimerService.h"
#include "tests/app/PrivateSettings.h"
#include "tests/app/StoredSessionLogin.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/FileContents.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestClock.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/CToolButton.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr const char* kSession = "Futas";

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

class MainWindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_login = DevServerDatabase::UniqueName("run");
        m_database.CreateOperator(m_login, m_password);
        ASSERT_TRUE(StoreStandInSession(kSession, m_info, m_login, m_password));
        m_window.SetCommandLine({});
        m_window.Screens().restartProgram = [this] {
            ++m_restarts;
            return true;
        };
    }
    void TearDown() override {
        g_downloadRunning = false;
        m_window.TearDown();
        m_database.DeleteOperator(m_login);
    }

    void StartUp() {
        m_window.SetLoginDialogRunner(LogInWithStoredSession(kSession));
        ASSERT_TRUE(m_window.OnInitDialog());
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // Edits the note of the operator's own row in the operators view, then leaves as told, saving.
    void SaveOwnRowThenLeave(const std::string& note, const std::function<void()>& leave) {
        StartUp();
        m_window.ViewButton(kViewOperators)->Press();
        CMyListCtrl& list = *m_window.MainList();
        int own = -1;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemTextById(row, INSTALLERS_COL_LOGIN_NAME) == m_login)
                own = row;
        }
        ASSERT_GE(own, 0);
        list.SetItemTextById(own, INSTALLERS_COL_NOTE, note);
        list.SetRowChanged(own);
        m_messages.QueueAnswer(plat::MessageAnswer::Yes);
        leave();
        EXPECT_EQ(m_database.QueryValue("SELECT `note` FROM `installers` WHERE `name`=" + Quoted(m_login)),
                  note);
        EXPECT_EQ(Events(27, m_login), 1);
        EXPECT_EQ(m_restarts, 1);
        EXPECT_FALSE(m_window.isVisible());
    }
    // Reports go under this folder: the desktop as the user's folder settings name it.
    void UseDesktop(const std::string& folder) {
        std::ofstream(m_settings.Folder() + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << folder << "\"\n";
    }
    // The worktime view over one day; the view first, as switching to it sets the pickers to the
    // view's own period.
    void ShowWorktimeDay(const std::string& day) {
        m_window.ViewButton(kViewWorktime)->Press();
        CFilterBar* bar = m_window.FilterBar();
        bar->SetAutoDate(false);
        bar->SetPeriod(ParseDateTime(day + " 00:00:00"), ParseDateTime(day + " 23:59:59"));
    }
    int Events(unsigned code, const std::string& note) {
        return std::stoi(
            m_database.QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `event`=" + std::to_string(code) +
                                  " AND `note`=" + Quoted(EscapeSqlString(note))));
    }
    static void Click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        button->show();
        button->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    PrivateSettings m_settings;
    plat::ScriptedMessageBox m_messages;
    TestClock m_clock{978'307'200}; // the workstation thinks it is 2001-01-01
    plat::ScriptedTimerService m_timers{[this](std::chrono::milliseconds step) { m_clock.Advance(step); }};
    CAppObjects m_objects;
    CWRBClientDlg m_window;
    std::string m_login;
    std::string m_password = "Futas-Jelszo-7";
    int m_restarts = 0;
};

// Logout leaves through closing: the window placement's flag, the logout event with the operator's
// person (here the login name, as the operator has no linked person), and the program starts again.
TEST_F(MainWindowRunTest, LogoutWritesItsEventAndStartsTheProgramAgain) {
    StartUp();
    m_window.showNormal();
    m_window.OnMenuCommand(kCommandLogout);
    EXPECT_EQ(Events(27, m_login), 1);
    EXPECT_EQ(m_restarts, 1);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(m_window.result(), plat::kIdCancel);
    std::uint32_t maximized = 7;
    EXPECT_TRUE(RegistryReadDword(HKEY_CURRENT_USER, kKorvantaRegistryKey, "wndMaximized", maximized));
    EXPECT_EQ(maximized, 0u);
}

// Saving the operator's own row logs out once the leave that saved it is over: one logout event, one
// new start, whether the operator was closing the window or switching to another view.
TEST_F(MainWindowRunTest, SavingTheOwnRowOnExitLogsOutOnce) {
    SaveOwnRowThenLeave("exit", [this] { m_window.OnMenuCommand(kCommandExit); });
}

TEST_F(MainWindowRunTest, SavingTheOwnRowOnAViewSwitchLogsOutOnce) {
    SaveOwnRowThenLeave("view switch", [this] { m_window.ViewButton(kViewDepartments)->Press(); });
    EXPECT_EQ(g_currentView, kViewOperators) << "a view filled for a window closed for the new login";
}

TEST_F(MainWindowRunTest, ClosingIsRefusedWhileADownloadRuns) {
    StartUp();
    g_downloadRunning = true;
    m_window.OnMenuCommand(kCommandExit);
    m_window.OnMenuCommand(kCommandLogout);
    ASSERT_EQ(m_messages.Shown().size(), 2u);
    EXPECT_EQ(m_messages.Shown()[0].text, "Downloading in progress!");
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(Events(27, m_login), 0);
    EXPECT_EQ(m_restarts, 0) << "a refused logout starts nothing";

    // The download's menu offers its abort, which only sets the flag the download reads.
    m_window.LoadDownloadMenu();
    m_window.OnMenuCommand(kCommandAbortDownload);
    EXPECT_TRUE(g_abortDownload.exchange(false));

    g_downloadRunning = false;
    m_window.OnMenuCommand(kCommandExit);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(Events(27, m_login), 1);
    EXPECT_EQ(m_restarts, 0) << "exit is no logout";
}

// The workstation's clock says 2001; the clock shows the server's time, read again every minute.
TEST_F(MainWindowRunTest, TheClockShowsTheServersTime) {
    // The window's reading lies between the test's own readings before and after it.
    const SYSTEMTIME before = ParseDateTime(m_database.QueryValue("SELECT NOW()"));
    StartUp();
    m_timers.Advance(std::chrono::milliseconds(1000));
    const SYSTEMTIME after = ParseDateTime(m_database.QueryValue("SELECT NOW()"));
    ASSERT_TRUE(m_window.ServerClock().HasTime());
    const SYSTEMTIME shown = m_window.ServerClock().Time();
    EXPECT_NE(shown.wYear, 2001);
    EXPECT_GE(SecondsBetween(before, shown), 0) << FormatDateTime(before) << " " << FormatDateTime(shown);
    EXPECT_GE(SecondsBetween(shown, after), 0) << FormatDateTime(shown) << " " << FormatDateTime(after);

    // Counted on between readings: the test's timers run far faster than the server's clock.
    m_timers.Advance(std::chrono::milliseconds(30'000));
    EXPECT_EQ(SecondsBetween(shown, m_window.ServerClock().Time()), 30);

    // The event view's pickers, set from the workstation's 2001, rolled over to the server's day, and
    // the monitor thread takes the reload that asks for the new day (when it does is its own affair).
    CFilterBar* bar = m_window.FilterBar();
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), FormatDateTime(shown).substr(0, 10) + " 00:00:00");
    EXPECT_EQ(FormatDateTime(bar->PeriodTo()), FormatDateTime(shown).substr(0, 10) + " 23:59:59");
    EXPECT_TRUE(QTest::qWaitFor([] { return !g_eventListReload; }, 10'000));
    EXPECT_TRUE(bar->IsAutoDate());

    // With "auto" unticked the pickers stay where the operator put them.
    bar->SetPeriod(ParseDateTime("2024-01-01 00:00:00"), ParseDateTime("2024-01-01 23:59:59"));
    bar->SetAutoDate(false);
    m_timers.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2024-01-01 00:00:00");
}

// While "auto" is ticked the server's new day becomes the period and "auto" stays, however the operator
// brushes the pickers. A day chosen in a picker's calendar is the operator's period: "auto" goes, and
// the next tick leaves the chosen day alone.
TEST_F(MainWindowRunTest, ACalendarChoiceUnticksAutoAndTheRollOverLeavesIt) {
    StartUp();
    CFilterBar* bar = m_window.FilterBar();
    m_timers.Advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(m_window.ServerClock().HasTime());
    const std::string serverDay = FormatDateTime(m_window.ServerClock().Time()).substr(0, 10);
    ASSERT_EQ(FormatDateTime(bar->PeriodFrom()), serverDay + " 00:00:00") << "rolled over from 2001";
    QTest::mouseMove(bar->DateFromPicker(), QPoint(5, 5));
    QTest::mouseMove(bar->DateToPicker(), QPoint(6, 6));
    EXPECT_TRUE(bar->IsAutoDate()) << "the new day is the stored period";

    Q_EMIT bar->DateFromPicker()->calendarWidget()->clicked(QDate(2000, 12, 20));
    EXPECT_FALSE(bar->IsAutoDate());
    m_timers.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2000-12-20 00:00:00");
    EXPECT_EQ(FormatDateTime(bar->PeriodTo()), serverDay + " 23:59:59");
}

// "button_today" sets today by the workstation's clock and ticks "auto"; a day back unticks it and
// moves both pickers by a day; touching a picker whose date differs from the stored period unticks it.
TEST_F(MainWindowRunTest, TheDateButtonsAndThePickers) {
    StartUp();
    CFilterBar* bar = m_window.FilterBar();
    g_eventListReload = false;
    bar->SetAutoDate(false);
    Click(g_todayButton);
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2001-01-01 00:00:00");
    EXPECT_EQ(FormatDateTime(bar->PeriodTo()), "2001-01-01 23:59:59");
    EXPECT_TRUE(bar->IsAutoDate());
    EXPECT_TRUE(g_eventListReload.exchange(false));

    Click(g_todayBackButton);
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2000-12-31 00:00:00");
    EXPECT_EQ(FormatDateTime(bar->PeriodTo()), "2000-12-31 23:59:59");
    EXPECT_FALSE(bar->IsAutoDate());
    EXPECT_FALSE(g_eventListReload) << "the pickers' own handling reloads";

    Click(g_todayButton);
    ASSERT_TRUE(bar->IsAutoDate());
    QTest::mouseMove(bar->DateFromPicker());
    EXPECT_TRUE(bar->IsAutoDate()) << "the pickers hold the stored period";
    bar->SetPeriod(ParseDateTime("2001-01-02 00:00:00"), ParseDateTime("2001-01-02 23:59:59"));
    QTest::mouseMove(bar->DateToPicker(), QPoint(5, 5));
    EXPECT_FALSE(bar->IsAutoDate());
}

// The buttons under the list act however they are pressed: by a screen reader's press (click()) and
// by the space bar as by the mouse.
TEST_F(MainWindowRunTest, TheButtonsUnderTheListActOnTheKeyboardAndAScreenReader) {
    StartUp();
    CFilterBar* bar = m_window.FilterBar();
    ASSERT_NE(bar, nullptr);
    bar->SetAutoDate(false);
    g_todayButton->click();
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2001-01-01 00:00:00");
    EXPECT_TRUE(bar->IsAutoDate());
    EXPECT_TRUE(g_eventListReload.exchange(false));

    g_todayBackButton->setFocus();
    QTest::keyClick(g_todayBackButton, Qt::Key_Space);
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2000-12-31 00:00:00");
    EXPECT_FALSE(bar->IsAutoDate());

    // A button keeps its one action: a mouse click moves the pickers one day, not two.
    Click(g_todayForwardButton);
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2001-01-01 00:00:00");
}

// Calendar months: a month back from 2024-03-15 is February with its 29 days.
TEST_F(MainWindowRunTest, AMonthBackInCalendarMonths) {
    StartUp();
    CFilterBar* bar = m_window.FilterBar();
    ASSERT_NE(bar, nullptr);
    bar->SetPeriod(ParseDateTime("2024-03-15 10:00:00"), ParseDateTime("2024-03-20 10:00:00"));
    Click(g_lastClosedBackButton);
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2024-02-01 00:00:00");
    EXPECT_EQ(FormatDateTime(bar->PeriodTo()), "2024-02-29 23:59:59");
    Click(g_lastClosedForwardButton);
    EXPECT_EQ(FormatDateTime(bar->PeriodFrom()), "2024-03-01 00:00:00");
    EXPECT_EQ(FormatDateTime(bar->PeriodTo()), "2024-03-31 23:59:59");
}

// The month-end statements on the server's database, at a fixed "now", with month ends of the test's
// own (far in the past, apart from any other test's).
TEST_F(MainWindowRunTest, PeriodsBetweenStoredMonthEnds) {
    m_database.Execute(
        "INSERT INTO `worktimemonthends` (`date`) VALUES ('1990-01-25'), ('1990-02-26'), ('1990-03-25')");
    const StatementsAtExit cleanup(m_database, "DELETE FROM `worktimemonthends` WHERE `date` LIKE '1990-%'");
    m_database.Execute("SET TIMESTAMP=UNIX_TIMESTAMP('1990-03-30 12:00:00')");
    const auto period = [this](PeriodStep step, const char* from) {
        const auto rows = m_database.Query(PeriodStatement(step, true, ParseDateTime(from)));
        EXPECT_EQ(rows.size(), 1u);
        std::string text;
        for (std::size_t field = 3; field < 9 && !rows.empty(); ++field)
            text += rows[0][field] + (field < 8 ? "-" : "");
        return text;
    };
    EXPECT_EQ(period(PeriodStep::LastClosedMonth, "1990-03-30 00:00:00"), "1990-2-27-1990-3-25");
    EXPECT_EQ(period(PeriodStep::MonthBack, "1990-02-27 00:00:00"), "1990-1-26-1990-2-26");
    EXPECT_EQ(period(PeriodStep::MonthForward, "1990-01-26 00:00:00"), "1990-2-27-1990-3-25");
    m_database.Execute("SET TIMESTAMP=DEFAULT");
}

// A door of the virtual bus opened by hand: the open request, then the event with the person and the
// note, both escaped.
TEST_F(MainWindowRunTest, AManualEntranceRequestsTheOpeningAndLogsIt) {
    // A free node of the entrance range (the demo's doors hold the first three).
    const auto node = m_database.ClaimFree(4, 29, [](std::uint64_t candidate) {
        return "INSERT INTO `doors` (`id`, `name`) VALUES (" + std::to_string((255u << 9) + candidate) +
               ", 'Sorompo teszt')";
    });
    const std::uint32_t door = (255u << 9) + static_cast<std::uint32_t>(node);
    StatementsAtExit cleanup(m_database, "DELETE FROM `doors` WHERE `id`=" + std::to_string(door));
    cleanup.Add("DELETE FROM `eventlist` WHERE `doorId`=" + std::to_string(door));
    StartUp();
    DoorNoteRequest offered;
    m_window.Screens().doorNote = [&offered, door](QWidget*, const DoorNoteRequest& request) {
        offered = request;
        return std::optional<DoorNoteAnswer>(DoorNoteAnswer{door, "vendeg's auto"});
    };
    Click(g_openEntranceButton);
    const auto at = std::find(offered.doorIds.begin(), offered.doorIds.end(), door);
    ASSERT_NE(at, offered.doorIds.end());
    EXPECT_EQ(offered.doorTexts[static_cast<std::size_t>(at - offered.doorIds.begin())],
              FormatDoorText(door, "Sorompo teszt"));
    for (std::uint32_t id : offered.doorIds)
        EXPECT_TRUE(id > (255u << 9) && id <= (255u << 9) + 32) << id;
    EXPECT_EQ(m_database.QueryValue("SELECT `openRequest` FROM `doors` WHERE `id`=" + std::to_string(door)),
              "1");
    EXPECT_EQ(Events(28, "Nyitott: " + m_login + "; Megjegyzés: vendeg's auto"), 1);
}

// A plate waiting for a decision pops up once per camera and time; switching the popups off in the
// popup ends the lookups for the run.
TEST_F(MainWindowRunTest, AnUnrecognisedPlatePopsUpOncePerCameraAndTime) {
    // The window looks up the waiting plate of the lowest camera: this test's cameras lie below the
    // ones other tests leave waiting (700200 and up).
    const std::string camera = std::to_string(m_database.ClaimFree(700000, 100, [](std::uint64_t id) {
        return "INSERT INTO `lastlicenseplates` (`camId`, `licensePlate`, `time`, `path`, `doorId`, "
               "`openDoorId`, `popup`) VALUES (" +
               std::to_string(id) + ", 'ABC123', '2024-03-05 08:00:00', '.\\\\lpr\\\\x.jpg', 5, 6, 1)";
    }));
    const StatementsAtExit cleanup(m_database, "DELETE FROM `lastlicenseplates` WHERE `camId`=" + camera);
    StartUp();
    std::vector<UnknownPlate> shown;
    bool switchOff = false;
    m_window.Screens().licensePlatePopup = [&](const UnknownPlate& plate) {
        shown.push_back(plate);
        return switchOff;
    };
    m_timers.Advance(std::chrono::milliseconds(3000));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cameraId, std::stoul(camera));
    EXPECT_EQ(shown[0].plate, "ABC123");
    EXPECT_EQ(shown[0].time, "2024-03-05 08:00:00");
    EXPECT_EQ(shown[0].snapshotPath, ".\\lpr\\x.jpg");
    EXPECT_EQ(shown[0].doorId, 5u);
    EXPECT_EQ(shown[0].openDoorId, 6u);
    EXPECT_EQ(shown[0].doorName, "<n/a>");

    m_database.Execute("UPDATE `lastlicenseplates` SET `time`='2024-03-05 08:00:07' WHERE `camId`=" + camera);
    switchOff = true;
    m_timers.Advance(std::chrono::milliseconds(1000));
    ASSERT_EQ(shown.size(), 2u) << "a new time from the same camera";
    m_database.Execute("UPDATE `lastlicenseplates` SET `time`='2024-03-05 08:00:09' WHERE `camId`=" + camera);
    m_timers.Advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(shown.size(), 2u) << "switched off for the run";
}

// The event view's door filter list offers the system messages and every door of an operator without
// a door group; the download node list the controller nodes outside the virtual bus.
TEST_F(MainWindowRunTest, TheDoorListsComeFromTheDoorsTable) {
    StartUp();
    m_window.ReloadDoorLists();
    QTreeWidget* doors = m_window.FilterBar()->DoorFilterList();
    QTreeWidget* nodes = m_window.FilterBar()->DownloadNodeList();
    ASSERT_GT(doors->topLevelItemCount(), 1);
    EXPECT_TRUE(doors->topLevelItem(0)->text(0).startsWith(QStringLiteral("[0000/000/00] ")));
    // The doors of the site's buses, all listed and ticked. Tests running beside this one put doors
    // of their own on other buses (the virtual one, buses no controller serves) and take them away
    // again, so only the site's buses are compared.
    std::vector<std::string> siteDoors;
    for (const auto& row : m_database.Query("SELECT d.`id`, d.`name` FROM `doors` d JOIN `srv_buses` b ON "
                                            "b.`bus` = ((d.`id` >> 9) & 0x3ff) ORDER BY d.`id`"))
        siteDoors.push_back(FormatDoorText(static_cast<std::uint32_t>(std::stoul(row[0])), row[1]));
    ASSERT_FALSE(siteDoors.empty());
    std::vector<std::string> listed;
    for (int row = 1; row < doors->topLevelItemCount(); ++row) {
        const std::string text = doors->topLevelItem(row)->text(0).toStdString();
        if (std::find(siteDoors.begin(), siteDoors.end(), text) == siteDoors.end())
            continue;
        listed.push_back(text);
        EXPECT_EQ(doors->topLevelItem(row)->checkState(0), Qt::Checked) << text;
    }
    std::sort(listed.begin(), listed.end());
    std::sort(siteDoors.begin(), siteDoors.end());
    EXPECT_EQ(listed, siteDoors);
    ASSERT_GT(nodes->topLevelItemCount(), 0);
    for (int row = 0; row < nodes->topLevelItemCount(); ++row) {
        const QString text = nodes->topLevelItem(row)->text(0);
        EXPECT_EQ(text.at(9), QLatin1Char(']')) << text.toStdString();
        EXPECT_FALSE(text.startsWith(QStringLiteral("[0255/"))) << text.toStdString();
    }
}

// The users view's download starts the real download over the window's own link: the ticked node's
// users go to the stand-in's controller, the window shows only the abort menu meanwhile, and its
// controls and the operator's menu come back at the end, also when the abort command ends it.
TEST_F(MainWindowRunTest, TheDownloadRunsFromTheWindowWithItsAbortMenu) {
    StartUp();
    m_window.ReloadDoorLists();
    QTreeWidget* nodes = m_window.FilterBar()->DownloadNodeList();
    ASSERT_GT(nodes->topLevelItemCount(), 0);
    for (int row = 0; row < nodes->topLevelItemCount(); ++row)
        nodes->topLevelItem(row)->setCheckState(0, row == 0 ? Qt::Checked : Qt::Unchecked);
    const int operatorPopups = static_cast<int>(m_window.MenuBar()->actions().size());
    ASSERT_GT(operatorPopups, 1);
    g_downloadUserIds = {1, 2, 3};

    struct Case {
        const char* name;
        bool abort;
        const char* message;
    };
    for (const Case& c : {Case{"to the end", false, "Download succeeded!"},
                          Case{"the abort command", true, "Download aborted by user!"}}) {
        SCOPED_TRACE(c.name);
        int popupsMeanwhile = 0;
        bool listEnabledMeanwhile = true;
        // Runs when the download lets the window handle its pending messages, before the first user.
        QTimer::singleShot(0, &m_window, [&] {
            popupsMeanwhile = static_cast<int>(m_window.MenuBar()->actions().size());
            listEnabledMeanwhile = nodes->isEnabled();
            for (QAction* action : m_window.MenuBar()->findChildren<QAction*>()) {
                if (c.abort && action->data().toInt() == kCommandAbortDownload)
                    action->trigger();
            }
        });
        m_window.Screens().downloadUsers(m_window);
        EXPECT_EQ(popupsMeanwhile, 1) << "only the abort menu while it runs";
        EXPECT_FALSE(listEnabledMeanwhile);
        EXPECT_EQ(g_messageBar->GetText(), c.message);
        EXPECT_EQ(g_messageBar->IsError(), c.abort);
        EXPECT_FALSE(IsDownloadRunning());
        EXPECT_TRUE(nodes->isEnabled());
        EXPECT_EQ(m_window.MenuBar()->actions().size(), operatorPopups);
    }
    g_downloadUserIds.clear();
}

// The web reports open on the host entered at login with the token the server just handed out, and
// pass the period on only from the events view.
TEST_F(MainWindowRunTest, AWebReportOpensOnTheLoginsHostWithAFreshToken) {
    StartUp();
    plat::ScriptedShellOpener opener;
    CFilterBar* bar = m_window.FilterBar();
    bar->SetAutoDate(false);
    bar->SetPeriod(ParseDateTime("2001-01-01 06:00:00"), ParseDateTime("2001-01-01 18:30:00"));
    const std::string tokenQuery = "SELECT `loginId` FROM `installers` WHERE `name`=" + Quoted(m_login);
    const struct {
        int view;
        const char* periodQuery;
    } cases[] = {
        {kViewEventList, "&time_from=2001-01-01+06:00:00&time_to=2001-01-01+18:30:00"},
        {kViewDoors, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        m_window.ViewButton(c.view)->Press();
        const std::string before = m_database.QueryValue(tokenQuery);
        m_window.OnMenuCommand(kCommandSumIncomings);
        const std::string token = m_database.QueryValue(tokenQuery);
        EXPECT_EQ(token.size(), 32u);
        EXPECT_NE(token, before) << "every opening hands out a new token";
        ASSERT_FALSE(opener.OpenedAddresses().empty());
        EXPECT_EQ(opener.OpenedAddresses().back(), g_httpPrefix + "://" + m_info.host + ":" +
                                                       std::to_string(g_httpPort) +
                                                       "/reports/index.php?gui=1&loginId=" + token +
                                                       "&language=EN-en&reportType=1" + c.periodQuery);
    }
    EXPECT_TRUE(opener.OpenedPaths().empty());
}

// The computation button's report items write their files under the desktop's report folder and open
// the folder: here over a day without records, so each writes what an empty period gives.
TEST_F(MainWindowRunTest, TheComputationReportsWriteUnderTheDesktopAndOpenTheirFolder) {
    TemporaryDirectory desktop;
    UseDesktop(desktop.Path());
    StartUp();
    plat::ScriptedShellOpener opener;
    plat::ScriptedMenuChooser chooser;
    ShowWorktimeDay("1999-03-07");
    const std::string root = desktop.Path() + "/KorvantaReports";
    const std::string period = "1999-03-07 - 1999-03-07";
    const struct {
        const char* item;
        const char* fileWritten;
        std::string folderOpened;
    } cases[] = {
        // The summary writes one file per worker: none here.
        {"Összesítő riport készítése a kiválasztott időszakra", nullptr, root + "/" + period},
        {"Kompakt összesítő riport készítése a kiválasztott időszakra", "/Jelmagyarázat.txt",
         root + "/CompactReports"},
        {"Jelenléti ív(ek) készítése a kiválasztott időszakra",
         "/_AllAttendaceRegisters_1999-03-07_-_1999-03-07.html", root + "/AttendaceRegister/" + period},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        chooser.QueueText(c.item);
        if (c.fileWritten == nullptr)
            m_messages.QueueAnswer(plat::MessageAnswer::Yes); // the summary, as CSV
        Click(g_computationButton);
        ASSERT_FALSE(opener.OpenedPaths().empty());
        EXPECT_EQ(opener.OpenedPaths().back(), c.folderOpened);
        EXPECT_TRUE(std::filesystem::is_directory(c.folderOpened));
        if (c.fileWritten != nullptr) {
            EXPECT_TRUE(std::filesystem::is_regular_file(c.folderOpened + c.fileWritten));
        }
    }
    EXPECT_EQ(ReadFile(root + "/CompactReports/" + period + ".csv"),
              "N\xE9v;Azonos\xEDt\xF3;Dolgoz\xF3 azonos\xEDt\xF3;" + period + ";\r\n");
    EXPECT_EQ(opener.OpenedPaths().size(), 3u);
}

// The summary popup's answer decides the kind of the files: Yes gives CSV, No HTML. Over a period with
// a worker, so that swapped answers show.
TEST_F(MainWindowRunTest, TheSummaryPopupsYesWritesCsvAndNoHtml) {
    const std::string name = DevServerDatabase::UniqueName("Összesítő");
    m_database.Execute("INSERT INTO `users` (`name`, `accessMode`) VALUES ('" + name + "', 2)");
    const std::string id = m_database.QueryValue("SELECT LAST_INSERT_ID()");
    StatementsAtExit cleanup(m_database, "DELETE FROM `users` WHERE `id`=" + id);
    cleanup.Add("DELETE FROM `worktimelist` WHERE `userId`=" + id);
    m_database.Execute(
        "INSERT INTO `worktimelist` (`userId`, `date`, `dutyOnMins`, `dutyOffMins`, `worktimeMins`) "
        "VALUES (" +
        id + ", '1999-04-13', 480, 960, 480)");
    TemporaryDirectory desktop;
    UseDesktop(desktop.Path());
    StartUp();
    plat::ScriptedShellOpener opener;
    plat::ScriptedMenuChooser chooser;
    ShowWorktimeDay("1999-04-13");
    const std::string folder = desktop.Path() + "/KorvantaReports/1999-04-13 - 1999-04-13";
    const auto filesOfTheWorker = [&](const std::string& extension) {
        int count = 0;
        if (!std::filesystem::is_directory(folder))
            return count;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            const std::string fileName = file.path().filename().string();
            count += fileName.find(name) != std::string::npos && file.path().extension() == extension ? 1 : 0;
        }
        return count;
    };
    chooser.QueueText("Összesítő riport készítése a kiválasztott időszakra");
    m_messages.QueueAnswer(plat::MessageAnswer::No);
    Click(g_computationButton);
    EXPECT_EQ(filesOfTheWorker(".html"), 1);
    EXPECT_EQ(filesOfTheWorker(".csv"), 0);

    chooser.QueueText("Összesítő riport készítése a kiválasztott időszakra");
    m_messages.QueueAnswer(plat::MessageAnswer::Yes);
    Click(g_computationButton);
    EXPECT_EQ(filesOfTheWorker(".csv"), 1);
    ASSERT_FALSE(m_messages.Shown().empty());
    EXPECT_EQ(m_messages.Shown().back().text,
              "CSV formátumban készüljön el az összesítő riport?\n\nIgen -> CSV\nNem -> HTML");
}

// A monitor thread as the teardown sees it: it ends after a number of waits, or never (still in a
// command on its connection). Each wait moves the program's clock by the slice asked for.
class FakeMonitorThread final : public IMonitorThread {
public:
    FakeMonitorThread(TestClock& clock, int waitsToEnd) : m_clock(clock), m_waitsToEnd(waitsToEnd) {}
    void RequestStop() override {
        stopRequested = true;
        panelsAliveAtStop = g_userEditDlg != nullptr;
        monitorLinkOpenAtStop = g_monitorConnection.IsOpen();
    }
    bool WaitForEnd(std::chrono::milliseconds slice) override {
        m_clock.Advance(slice);
        ++waits;
        return m_waitsToEnd >= 0 && waits >= m_waitsToEnd;
    }
    bool stopRequested = false;
    bool panelsAliveAtStop = false;
    bool monitorLinkOpenAtStop = false;
    int waits = 0;

private:
    TestClock& m_clock;
    int m_waitsToEnd;
};

// The thread is stopped before the panels go and before any connection closes; one that does not end
// within the bound keeps its connection, since it may be in the middle of a command on it.
TEST_F(MainWindowRunTest, TheTeardownStopsTheMonitorThreadBeforeClosingItsConnection) {
    StartUp();
    // The start-up's own monitor thread makes way for one that never ends.
    ASSERT_TRUE(StopMonitorThread(g_monitorThread));
    ASSERT_TRUE(g_monitorConnection.Connect());
    FakeMonitorThread stuck(m_clock, -1);
    g_monitorThread = &stuck;
    bool handledWhileWaiting = false;
    QMetaObject::invokeMethod(
        &m_window, [&handledWhileWaiting] { handledWhileWaiting = true; }, Qt::QueuedConnection);
    m_window.TearDown();
    EXPECT_TRUE(stuck.stopRequested);
    EXPECT_TRUE(stuck.panelsAliveAtStop);
    EXPECT_TRUE(stuck.monitorLinkOpenAtStop);
    EXPECT_TRUE(handledWhileWaiting) << "the window keeps handling its events while it waits";
    EXPECT_EQ(stuck.waits * 20, 5000) << "waited for the bound";
    EXPECT_TRUE(g_monitorConnection.IsOpen()) << "not closed under a running command";
    EXPECT_FALSE(g_serverConnection.IsOpen());
    g_monitorThread = nullptr;
    g_monitorConnection.Disconnect();
}

TEST(MonitorThreadStop, AThreadThatEndsInTimeLetsTheConnectionsClose) {
    TestClock clock;
    FakeMonitorThread ending(clock, 3);
    EXPECT_TRUE(StopMonitorThread(&ending, std::chrono::milliseconds(5000)));
    EXPECT_EQ(ending.waits, 3);
    EXPECT_TRUE(StopMonitorThread(nullptr)) << "no thread, nothing to wait for";
}

} // namespace
