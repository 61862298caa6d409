// Loads one day of N events into the event view as the program does: the monitor thread runs the
// event list loader page by page, the UI thread adds the rows to the list. Prints the time the loads
// took beside the time the mariadb command-line client takes for the same statements on the same
// database, and the longest stall of the UI thread's event loop while the rows arrived, beside the
// longest one of the same loop left idle for a few seconds before (on a busy machine the loop also
// waits for a processor).
//
//   bench_event_view --info FILE [--rows N] [--fill] [--from TIME --to TIME] [--idle-seconds S]
//                    [--screenshot F.png]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes. With --fill, the events the
// benchmark day lacks are added first (one INSERT ... SELECT over a sequence). --from and --to
// ("YYYY-MM-DD hh:mm:ss") load another period instead of the benchmark day; --screenshot saves the
// list as it stands after the load.
#include "app/monitor/CMonitorThread.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/QuietMessages.h"
#include "common/CFilterBarState.h"
#include "common/DateTime.h"
#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/ScriptedSoundPlayer.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/events/CEventListLoader.h"
#include "views/events/CEventListPresenter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/MainListView.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

using bench::Clock;
using bench::Fail;

constexpr const char* kDay = "2026-01-15";
constexpr int kDoors = 40;

// The monitor slot's session, keeping the statements sent and the time spent in them.
class TimedSession final : public ISqlSession {
public:
    explicit TimedSession(ISqlSession& inner) : m_inner(inner) {}
    OpenResult Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    bool Execute(std::string_view statement) override { return m_inner.Execute(statement); }
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        statements.emplace_back(statement);
        return m_inner.Read(statement, onRow);
    }
    std::vector<std::string> statements;

private:
    ISqlSession& m_inner;
};

std::string ReadValue(CServerConnection& connection, const std::string& statement) {
    CServerSqlSession session(connection, 0);
    std::string value;
    if (session.Open() != ISqlSession::OpenResult::kOpen ||
        session.Read(statement, [&](const ResultRow& row) { value = row.Text(0); }) !=
            ISqlSession::ReadResult::kRead)
        Fail("statement failed: " + statement);
    return value;
}

void FillDay(CServerConnection& connection, long rows) {
    const long present = std::atol(
        ReadValue(connection, std::string("SELECT COUNT(*) FROM `eventlist` WHERE `time` BETWEEN '") + kDay +
                                  " 00:00:00' AND '" + kDay + " 23:59:59'")
            .c_str());
    if (present >= rows)
        return;
    const long missing = rows - present;
    std::printf("adding %ld events on %s ...\n", missing, kDay);
    std::fflush(stdout);
    CServerSqlSession session(connection, 0);
    const std::string statement =
        std::string(
            "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `functionCode`, `userId`, `note`, `server`) "
            "SELECT '") +
        kDay + " 00:00:00' + INTERVAL (`seq` * 86399 DIV " + std::to_string(missing) +
        ") SECOND, 1 + `seq` MOD " + std::to_string(kDoors) +
        ", 1 + `seq` MOD 60, `seq` MOD 4, `seq` MOD 500, IF(`seq` MOD 7 = 0, CONCAT('Kártya érvénytelen ', "
        "`seq`), ''), "
        "'KORVANTA-SRV' FROM `seq_0_to_" +
        std::to_string(missing - 1) + "`";
    if (session.Open() != ISqlSession::OpenResult::kOpen || !session.Execute(statement))
        Fail("cannot add the events");
}

// Ticks the UI thread's event loop every millisecond and keeps the longest gap between two ticks in
// wall time, and the most processor time the UI thread spent within one gap: on a busy machine the
// thread also waits for a processor, which the second figure leaves out.
class StallWatch {
public:
    struct Gaps {
        double wallMs = 0;
        double busyMs = 0;
    };

    StallWatch() {
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { Tick(); });
        m_ticker.start();
    }

    // The longest gaps since the last call (or the start); the next gaps start from now.
    Gaps TakeGaps() {
        const Gaps gaps = m_longest;
        m_longest = {};
        m_lastWall = {};
        return gaps;
    }

private:
    void Tick() {
        const Clock::time_point wall = Clock::now();
        const double cpu = bench::ThreadCpuMs();
        if (m_lastWall != Clock::time_point{}) {
            const double wallGap = std::chrono::duration<double, std::milli>(wall - m_lastWall).count();
            if (wallGap > m_longest.wallMs)
                m_longest.wallMs = wallGap;
            m_longest.busyMs = std::max(m_longest.busyMs, cpu - m_lastCpu);
        }
        m_lastWall = wall;
        m_lastCpu = cpu;
    }

    QTimer m_ticker;
    Clock::time_point m_lastWall{};
    double m_lastCpu = 0;
    Gaps m_longest;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    std::string infoFile;
    long rows = 100000;
    bool fill = false;
    std::string from = std::string(kDay) + " 00:00:00";
    std::string to = std::string(kDay) + " 23:59:59";
    std::string screenshot;
    int idleSeconds = 5;
    constexpr const char* kUsage =
        "usage: bench_event_view --info FILE [--rows N] [--fill] [--from TIME --to TIME] "
        "[--idle-seconds S] [--screenshot F.png]";
    for (bench::CommandLine line(argc, argv); line.Next();) {
        if (line.Option() == "--info")
            infoFile = line.Value();
        else if (line.Option() == "--rows")
            rows = std::atol(line.Value().c_str());
        else if (line.Option() == "--fill")
            fill = true;
        else if (line.Option() == "--from")
            from = line.Value();
        else if (line.Option() == "--to")
            to = line.Value();
        else if (line.Option() == "--idle-seconds")
            idleSeconds = std::atoi(line.Value().c_str());
        else if (line.Option() == "--screenshot")
            screenshot = line.Value();
        else
            Fail(kUsage);
    }
    if (infoFile.empty() || rows <= 0 || idleSeconds < 0)
        Fail(kUsage);
    const bench::ServerInfo info = bench::ReadInfo(infoFile);
    CServerConnection connection;
    bench::SetServerParameters(connection, info, bench::InfoPort(info));
    if (fill)
        FillDay(connection, rows);
    const long dayRows =
        std::atol(ReadValue(connection, "SELECT COUNT(*) FROM `eventlist` WHERE `time` BETWEEN '" + from +
                                            "' AND '" + to + "'")
                      .c_str());
    const SYSTEMTIME periodFrom = ParseDateTime(from);
    const SYSTEMTIME periodTo = ParseDateTime(to);
    if (periodFrom.wYear == 0 || periodTo.wYear == 0)
        Fail("--from and --to take \"YYYY-MM-DD hh:mm:ss\"");

    g_eventListColumns = 0xFFFFFFFFu;
    g_isAdminOperator = true;
    g_languageTableName = "lang_hun";
    FilterBarSnapshot bar;
    bar.dateFrom = periodFrom;
    bar.dateTo = periodTo;
    // Every door the events name, as if each were ticked in the door filter.
    CServerSqlSession doorsSession(connection, 0);
    if (doorsSession.Open() != ISqlSession::OpenResult::kOpen ||
        doorsSession.Read("SELECT DISTINCT `doorId` FROM `eventlist` ORDER BY `doorId`",
                          [&](const ResultRow& row) { bar.tickedDoorIds.push_back(row.Unsigned(0)); }) !=
            ISqlSession::ReadResult::kRead)
        Fail("cannot read the doors");
    doorsSession.Close();
    g_filterBarState.Write(bar);
    RegisterBuiltViews();

    CMyListCtrl list;
    list.resize(1200, 800);
    list.show();
    bench::QuietMessages messages;
    ScriptedSoundPlayer sounds;
    CViewHost host(list, messages);
    CServerSqlSession fillSession(connection, 0);
    host.Fill(kViewEventList, fillSession, bar, "", "");
    fillSession.Close();

    CServerConnection monitorConnection;
    bench::SetServerParameters(monitorConnection, info, bench::InfoPort(info));
    CServerSqlSession monitorSlot(monitorConnection, 1);
    TimedSession timed(monitorSlot);
    CEventListPresenter presenter(list, {messages, {}, sounds, ""});
    CPostedEventListSink sink(presenter);
    CEventListLoader loader(sink, g_filterBarState);
    const EventLoadLink link{[&] { return monitorConnection.IsExtendedProtocol(); },
                             [&] { return monitorConnection.GetLastExtendedRowCount(); }};
    std::mutex lock;
    std::atomic<double> loadSeconds{0};
    CMonitorThread thread(
        [&] {
            const std::lock_guard guard(lock);
            const auto start = Clock::now();
            loader.Load(timed, link);
            loadSeconds = loadSeconds + bench::SecondsSince(start);
        },
        [&] { monitorConnection.ShutdownLink(); });

    // The event loop's longest gap between two turns, first with the UI thread idle (what the
    // machine's own scheduling costs), then while the rows arrive.
    StallWatch watch;
    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &app, &QApplication::quit);
    idle.start(idleSeconds * 1000);
    app.exec();
    const StallWatch::Gaps idleGaps = watch.TakeGaps();
    const auto start = Clock::now();
    QTimer done;
    done.setInterval(50);
    QObject::connect(&done, &QTimer::timeout, &app, [&] {
        if (list.GetItemCount() >= dayRows)
            app.quit();
    });
    done.start();
    thread.Start();
    app.exec();
    const double wallSeconds = bench::SecondsSince(start);
    const StallWatch::Gaps loadGaps = watch.TakeGaps();
    thread.RequestStop();
    while (!thread.WaitForEnd(std::chrono::milliseconds(50))) {
    }
    std::vector<std::string> statements;
    {
        const std::lock_guard guard(lock);
        statements = timed.statements;
    }
    if (!screenshot.empty())
        list.grab().save(QString::fromStdString(screenshot));
    const double clientSeconds =
        bench::TimeCommandLineClient(info, "cp1250", bench::JoinStatements(statements));
    std::printf("event view: %d rows from %s to %s in %zu statements\n", list.GetItemCount(), from.c_str(),
                to.c_str(), statements.size());
    std::printf("  loads on the monitor thread  %8.3f s (wall time with the passes' pauses: %.3f s)\n",
                loadSeconds.load(), wallSeconds);
    std::printf("  mariadb client, same SQL     %8.3f s\n", clientSeconds);
    std::printf("  ratio                        %8.2f\n", loadSeconds.load() / clientSeconds);
    std::printf("  longest UI stall             %8.1f ms\n", loadGaps.wallMs);
    std::printf(
        "  most UI work in one turn     %8.1f ms (processor time of the UI thread between two turns)\n",
        loadGaps.busyMs);
    std::printf("  idle loop for %2d s: stall    %8.1f ms, work %.1f ms (the machine's own share)\n",
                idleSeconds, idleGaps.wallMs, idleGaps.busyMs);
    return 0;
}
