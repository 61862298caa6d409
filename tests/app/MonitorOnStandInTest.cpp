// The monitor thread's jobs against the stand-in: new events reach the event list, cards are learned
// from the chosen reader only, and a stop ends the thread while the server holds a query back.
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/monitor/CMonitorPass.h"
#include "app/monitor/CMonitorRuntime.h"
#include "app/monitor/CMonitorThread.h"
#include "app/monitor/CMonitorUi.h"
#include "app/monitor/CardLearning.h"
#include "app/monitor/MonitorThreadControl.h"
#include "common/CFilterBarState.h"
#include "common/DateTime.h"
#include "common/DoorAddress.h"
#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "common/RightFlags.h"
#include "common/SqlText.h"
#include "editors/users/CUserInfoDlg.h"
#include "net/CServerConnection.h"
#include "platform/qt/ScriptedSoundPlayer.h"
#include "tests/app/PrivateStandInDatabase.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/views/support/RecordingMessages.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/events/CEventListLoader.h"
#include "views/events/CEventListPresenter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QTreeWidget>

namespace {

constexpr int kMonitorSlot = 1;

// Two neighbouring door addresses (node and node + 1) on a bus no demo door uses, claimed with one
// statement so that no test running beside this one puts events at them. The doors' rows are the claim.
constexpr unsigned kOwnBus = 1016;

void Pump() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class MonitorOnStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        m_connection.SetParameters(m_info.host, m_info.port, m_info.login, m_info.password, false, "", 0, "",
                                   "");
        m_connection.SetTrustedCaFile(m_info.ca);
        RegisterBuiltViews();
        const std::uint64_t pair = m_database.ClaimFree(0, 128, [](std::uint64_t candidate) {
            const std::string first =
                std::to_string(PackDoorId(static_cast<unsigned>(2 * candidate), 0, kOwnBus, 0));
            return "INSERT INTO `doors` (`id`, `name`) VALUES (" + first + ", 'monitor'), (" + first +
                   " + 1, 'monitor')";
        });
        m_door = PackDoorId(static_cast<unsigned>(2 * pair), 0, kOwnBus, 0);
        for (const std::uint32_t door : {m_door, m_door + 1}) {
            m_cleanup.Add("DELETE FROM `doors` WHERE `id`=" + std::to_string(door));
            m_cleanup.Add("DELETE FROM `eventlist` WHERE `doorId`=" + std::to_string(door));
        }
    }
    void TearDown() override {
        g_eventQueryReady = false;
        g_filterBarState.Write({});
    }

    void InsertEvent(std::uint32_t door, int event, const std::string& note) {
        m_database.Execute("INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), " +
                           std::to_string(door) + ", " + std::to_string(event) + ", '" + note + "')");
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    CServerConnection m_connection;
    CServerSqlSession m_session{m_connection, kMonitorSlot};
    std::mutex m_lock;
    StatementsAtExit m_cleanup{m_database};
    std::uint32_t m_door = 0;
};

TEST_F(MonitorOnStandIn, AnEventInsertedMeanwhileAppearsWithinTwoPasses) {
    g_eventListColumns = 0xFFFFFFFFu;
    g_isAdminOperator = true;
    FilterBarSnapshot bar;
    GetLocalDateTime(bar.dateFrom);
    bar.dateFrom.wHour = bar.dateFrom.wMinute = bar.dateFrom.wSecond = 0;
    bar.dateTo = bar.dateFrom;
    bar.dateTo.wHour = 23;
    bar.dateTo.wMinute = bar.dateTo.wSecond = 59;
    bar.tickedDoorIds = {m_door};
    g_filterBarState.Write(bar);
    InsertEvent(m_door, 12, "first");

    CMyListCtrl list;
    RecordingMessages messages;
    ScriptedSoundPlayer sounds;
    CViewHost host(list, messages);
    CServerSqlSession fillSession(m_connection, 0);
    host.Fill(kViewEventList, fillSession, bar, "", "");
    ASSERT_TRUE(g_eventQueryReady);

    CEventListPresenter presenter(list, {messages, {}, sounds, "/sounds/"});
    CPostedEventListSink sink(presenter);
    CEventListLoader loader(sink, g_filterBarState);
    const EventLoadLink link{[this] { return m_connection.IsExtendedProtocol(); },
                             [this] { return m_connection.GetLastExtendedRowCount(); }};
    class NoResults final : public IMonitorResults {
    public:
        void CardsLearned(LearnedCards) override {}
        void WorktimeRecalcPending(unsigned, std::string) override {}
        void PrinterTapeLow(std::vector<std::string>) override {}
        void LifeSignals(std::vector<LifeSignalRow>) override {}
        void NtakErrors() override {}
        void AntiPassbackErrors(bool) override {}
        void AreaOccupancy(std::vector<CAreaOccupancyRow>) override {}
        void FirmVehicles(std::vector<CFirmOccupancyRow>) override {}
    } results;
    CMonitorPass pass({m_session, m_lock, &loader, link, {}}, results);
    MonitorInputs inputs;
    inputs.currentView = kViewEventList;

    const auto runPass = [&] {
        inputs.eventQueryReady = g_eventQueryReady;
        // Passes run on a thread of their own, as the monitor's do; the list fills on this one.
        std::thread([&] { pass.Run(inputs); }).join();
        Pump();
    };
    runPass();
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemTextById(0, EVENTLIST_COL_NOTE), "first");
    EXPECT_TRUE(sounds.Played().empty()) << "the first load after a rebuild plays nothing";

    InsertEvent(m_door, 12, "second");
    runPass();
    runPass();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemTextById(1, EVENTLIST_COL_INDEX), "2.");
    EXPECT_EQ(list.GetItemTextById(1, EVENTLIST_COL_NOTE), "second");
    EXPECT_EQ(sounds.Played(), std::vector<std::string>{"/sounds/012.wav"});
    EXPECT_TRUE(list.IsRowSelected(1)) << "the newest row is followed";
}

TEST_F(MonitorOnStandIn, CardsAreLearnedFromTheChosenReaderOnly) {
    CMyListCtrl list;
    const int columns[] = {USERS_COL_CARDCODE,  USERS_COL_CARDCODE_SITE,  USERS_COL_CARDCODE_CARD,
                           USERS_COL_CARDCODE2, USERS_COL_CARDCODE2_SITE, USERS_COL_CARDCODE2_CARD};
    for (int i = 0; i < 6; ++i)
        list.InsertColumnWithId(i, {"c", ColumnAlign::Left, 50}, 50, columns[i]);
    RecordingMessages messages;
    ScriptedSoundPlayer sounds;
    int shownCount = 0;
    CMonitorUi ui({&list,
                   messages,
                   sounds,
                   [&](int count) { shownCount = count; },
                   {},
                   {},
                   {},
                   {},
                   [] { return g_currentView; }});
    CPostedMonitorResults results(ui);
    const EventLoadLink link;
    CMonitorPass pass({m_session, m_lock, nullptr, link, {}}, results);

    g_currentView = kViewUsers;
    g_cardLearningCount = 0;
    g_cardLearningLastEventId = static_cast<std::uint32_t>(
        std::stoul(m_database.QueryValue("SELECT IFNULL(MAX(`id`), 0) FROM `eventlist`")));
    FilterBarSnapshot bar;
    bar.cardLearningMode = 5;
    bar.cardLearningReader = 1;
    bar.cardLearningReaderDoorId = m_door;
    g_filterBarState.Write(bar);
    MonitorInputs inputs;
    inputs.currentView = kViewUsers;
    inputs.learningMode = 5;
    inputs.learningReader = 1;
    inputs.learningReaderDoorId = m_door;

    InsertEvent(m_door + 1, kEventUnrecognisedCard, "32bit: 111;");
    const std::uint32_t otherDoorEvent = static_cast<std::uint32_t>(std::stoul(m_database.QueryValue(
        "SELECT MAX(`id`) FROM `eventlist` WHERE `doorId`=" + std::to_string(m_door + 1))));
    std::thread([&] { pass.Run(inputs); }).join();
    Pump();
    EXPECT_GE(g_cardLearningLastEventId.load(), otherDoorEvent) << "a card at another door is passed over";
    EXPECT_EQ(list.GetItemCount(), 0);

    InsertEvent(m_door, kEventUnrecognisedCard, "32bit: 65538;");
    InsertEvent(m_door, kEventUnrecognisedCard, "32bit: 7;");
    std::thread([&] { pass.Run(inputs); }).join();
    Pump();
    ASSERT_EQ(list.GetItemCount(), 2) << "mode 5 appends a row per card";
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_CARDCODE), "65538");
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_CARDCODE_SITE), "1");
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_CARDCODE_CARD), "2");
    EXPECT_EQ(list.GetItemTextById(1, USERS_COL_CARDCODE), "7");
    EXPECT_TRUE(list.IsRowSelected(1));
    EXPECT_EQ(shownCount, 2);
    EXPECT_EQ(sounds.Played(), std::vector<std::string>{"notice"});
    g_currentView = -1;
}

TEST_F(MonitorOnStandIn, TheLifeSignalTreeFollowsTheSimulatedControllers) {
    for (const std::uint32_t door : {m_door, m_door + 1})
        m_cleanup.Add("DELETE FROM `lifesignals` WHERE `doorId`=" + std::to_string(door));
    // The first controller signals (the stand-in refreshes it); the second went silent minutes ago.
    m_database.Execute("INSERT INTO `lifesignals` (`doorId`, `lastStart`, `lastLifeSignal`, `note`, "
                       "`simulatedOnline`) VALUES (" +
                       std::to_string(m_door) + ", NOW(), NOW(), 'fw 1.2\\nok', 1), (" +
                       std::to_string(m_door + 1) + ", NOW(), NOW() - INTERVAL 5 MINUTE, '', 0)");
    CMyListCtrl list;
    RecordingMessages messages;
    ScriptedSoundPlayer sounds;
    CUserInfoDlg panel;
    CMonitorUi ui(
        {&list,
         messages,
         sounds,
         {},
         {},
         [&panel](const std::vector<LifeSignalRow>& rows) { panel.ShowLifeSignals(LifeSignalItems(rows)); },
         {},
         {},
         [] { return g_currentView; }});
    CPostedMonitorResults results(ui);
    const EventLoadLink link;
    CMonitorPass pass({m_session, m_lock, nullptr, link, {}}, results);
    g_currentView = kViewEventList;
    MonitorInputs inputs;
    inputs.currentView = kViewEventList;
    inputs.viewRights = RightMask::kTickets;
    // Passes run on a thread of their own; the tree fills on this one.
    for (int pass_ = 0; pass_ < 2; ++pass_) {
        std::thread([&] { pass.Run(inputs); }).join();
        Pump();
    }
    const auto item = [&panel](std::uint32_t door) -> QTreeWidgetItem* {
        const QList<QTreeWidgetItem*> found = panel.Tree()->findItems(
            QString::fromStdString(LifeSignalItemText({false, door, "monitor", {}, {}, {}})),
            Qt::MatchExactly);
        return found.size() == 1 ? found.front() : nullptr;
    };
    QTreeWidgetItem* alive = item(m_door);
    QTreeWidgetItem* late = item(m_door + 1);
    ASSERT_NE(alive, nullptr) << "one item per controller, also after a second pass";
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(alive->data(0, Qt::UserRole).toInt(), CUserInfoDlg::kImageAlive);
    EXPECT_EQ(late->data(0, Qt::UserRole).toInt(), CUserInfoDlg::kImageLate);
    ASSERT_EQ(alive->childCount(), 4);
    EXPECT_TRUE(alive->child(0)->text(0).startsWith(QStringLiteral("Last (re)start: ")));
    EXPECT_TRUE(alive->child(1)->text(0).startsWith(QStringLiteral("Last lifesignal: ")));
    EXPECT_EQ(alive->child(2)->text(0), QStringLiteral("fw 1.2"));
    EXPECT_EQ(alive->child(3)->text(0), QStringLiteral("ok"));
    g_currentView = -1;
}

TEST_F(MonitorOnStandIn, StopEndsTheThreadWhileTheServerHoldsAQueryBack) {
    // The table is locked in a database of the test's own: a lock on the shared one would hold back
    // every monitor and every server worker of the tests running beside this one.
    PrivateStandInDatabase privateDatabase(m_info);
    privateDatabase.Execute("INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`) VALUES ('" +
                            EscapeSqlString(m_info.login) + "', '" + EscapeSqlString(m_info.password) +
                            "', 1)");
    DevServerProcess::Options options;
    options.extraArguments = {"--database", privateDatabase.Name()};
    DevServerProcess server(m_info, options);
    server.Start();
    DevServerInfo privateInfo = m_info;
    privateInfo.database = privateDatabase.Name();
    DevServerDatabase locking(privateInfo);
    m_connection.SetParameters(server.Host(), server.Port(), m_info.login, m_info.password, false, "", 0, "",
                               "");
    // Long waits: only shutting the link down frees the receive in time.
    m_connection.SetWaits({15000, 60000, 3000, 60000});
    MonitorInputs inputs;
    inputs.currentView = kViewEventList;
    inputs.viewRights = 0x1000;
    class NoResults final : public IMonitorResults {
    public:
        void CardsLearned(LearnedCards) override {}
        void WorktimeRecalcPending(unsigned, std::string) override {}
        void PrinterTapeLow(std::vector<std::string>) override {}
        void LifeSignals(std::vector<LifeSignalRow>) override {}
        void NtakErrors() override {}
        void AntiPassbackErrors(bool) override {}
        void AreaOccupancy(std::vector<CAreaOccupancyRow>) override {}
        void FirmVehicles(std::vector<CFirmOccupancyRow>) override {}
    } results;
    const EventLoadLink link;
    std::atomic<bool> stop{false};
    CMonitorPass pass({m_session, m_lock, nullptr, link, [&] { return stop.load(); }}, results);
    std::atomic<int> passes{0};
    CMonitorThread thread(
        [&] {
            ++passes;
            pass.Run(inputs);
        },
        [this] { m_connection.ShutdownLink(); },
        {std::chrono::milliseconds(10), 2, std::chrono::milliseconds(300)});

    locking.Execute("LOCK TABLES `lifesignals` WRITE");
    thread.Start();
    // The pass is held back once its statement waits for the lock.
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        held = std::stoi(locking.QueryValue("SELECT COUNT(*) FROM information_schema.processlist WHERE `id` "
                                            "!= CONNECTION_ID() AND `db` = '" +
                                            privateDatabase.Name() +
                                            "' AND `info` LIKE '%FROM `lifesignals` ls%'")) > 0;
        if (!held)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(held);
    stop = true;
    const bool ended = StopMonitorThread(&thread, std::chrono::milliseconds(5000));
    locking.Execute("UNLOCK TABLES");
    EXPECT_TRUE(ended);
    EXPECT_EQ(passes.load(), 1) << "no further pass once the stop was asked for";
    EXPECT_FALSE(m_connection.Ping()) << "the held link was shut down";
}

// The program lets go of its monitor at its end while a pass is still stuck (here behind the
// connection's lock, which no release of the link frees). The pass goes on with what the runtime
// holds once it is let through, so the runtime must outlive it; it goes when the thread ends.
TEST(MonitorThread, TheRuntimeOutlivesAPassStuckAtTheEnd) {
    g_viewRights = 0x40; // the anti-passback job runs in every pass
    CServerConnection connection;
    connection.SetParameters("127.0.0.1", UnusedLoopbackPort(), "operator", "secret", false, "", 0, "", "");
    CMyListCtrl list;
    RecordingMessages messages;
    ScriptedSoundPlayer sounds;
    std::unique_lock held(g_monitorConnectionLock);
    // Told once the runtime is destroyed, whole. The list and the connection above go at the case's
    // end, so the case waits for this rather than for the runtime's count to fall: the count falls
    // before the destruction runs, and reading it orders nothing the thread did before it.
    std::atomic<bool> destroyed{false};
    std::shared_ptr<CMonitorRuntime> runtime(
        new CMonitorRuntime(
            connection,
            CMonitorRuntime::Parts{list,
                                   {messages, {}, sounds, "/sounds/"},
                                   {&list, messages, sounds, {}, {}, {}, {}, {}, {}},
                                   {std::chrono::milliseconds(1), 1, std::chrono::milliseconds(1)}}),
        [&destroyed](CMonitorRuntime* ending) {
            delete ending;
            destroyed.store(true, std::memory_order_release);
        });
    runtime->Start();
    // Meanwhile the first pass comes to wait for the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const std::weak_ptr<CMonitorRuntime> watch = runtime;
    runtime.reset();
    EXPECT_FALSE(watch.expired()) << "kept while its thread runs";
    held.unlock();
    if (const auto kept = watch.lock())
        kept->Thread().RequestStop();
    for (int wait = 0; wait < 1000 && !destroyed.load(std::memory_order_acquire); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(destroyed.load(std::memory_order_acquire)) << "gone with its thread";
    EXPECT_TRUE(watch.expired());
    // The rights stay as set: the thread reads them with no ordering to this point (they are written
    // only before a monitor starts), and each case runs in a process of its own.
}

} // namespace
