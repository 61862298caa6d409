/*
 * Unit tests for the monitor's jobs. The first group checks the pure helpers: reading a card code
 * from an event note, when the worktime notice shows, the life-signal texts, and merging area and
 * firm readings into panel rows with their summaries. Further tests run CMonitorPass against a
 * FakeSqlSession whose answers are keyed by a piece of the statement text. RecordingResults turns
 * each result callback into a string, so the order of the jobs can be compared. The last tests
 * drive CMonitorThread and check that StopMonitorThread ends it whether a pass is blocked or not.
 */
#include "app/monitor/MonitorJobs.h"

#include "app/monitor/CMonitorPass.h"
#include "app/monitor/CMonitorThread.h"
#include "app/monitor/CardLearning.h"
#include "app/monitor/IMonitorResults.h"
#include "app/monitor/MonitorThreadControl.h"
#include "tests/views/support/FakeSqlSession.h"
#include "views/events/CEventListLoader.h"
#include "views/frame/MainListView.h"

#include <condition_variable>
#include <gtest/gtest.h>

namespace {

TEST(MonitorJobs, CardCodeFromNote) {
    // Each case pairs a note with the code expected from it. A code is read only between "32bit: "
    // and the next ';', and it must be all digits that fit in 32 bits, so 4294967295 is accepted
    // and 4294967296 gives nothing.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"Ismeretlen kártya; 32bit: 1234567; 26bit: 12/34567;", 1234567u},
        {"32bit: 4294967295;", 4294967295u},
        {"32bit: 0;", 0u},
        // Without the closing ';' or the marker nothing is learned (no code 0, no number from the
        // note's seventh character).
        {"Ismeretlen kártya; 32bit: 1234567", std::nullopt},
        {"Ismeretlen kártya 1234567;", std::nullopt},
        {"32bit: ;", std::nullopt},
        {"32bit: 12x4;", std::nullopt},
        {"32bit: 4294967296;", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [note, code] : cases)
        EXPECT_EQ(CardCodeFromNote(note), code) << note;
}

TEST(MonitorJobs, WorktimeNoticeWhilePendingAndOnceMore) {
    // The cases are (previous count, new count, shown). The notice shows while recalculations are
    // pending and once more on the pass where the count drops back to 0, as the case 3 -> 0 gives
    // true. Only 0 -> 0 stays hidden.
    const std::tuple<unsigned, unsigned, bool> cases[] = {
        {0, 0, false}, {0, 3, true}, {3, 3, true}, {3, 0, true}};
    for (const auto& [previous, count, shown] : cases)
        EXPECT_EQ(ShowsWorktimeNotice(previous, count), shown) << previous << " -> " << count;
    // An empty or "NULL" date from the server is shown as "-", and any other text passes through
    // unchanged.
    EXPECT_EQ(WorktimeNoticeDate(""), "-");
    EXPECT_EQ(WorktimeNoticeDate("NULL"), "-");
    EXPECT_EQ(WorktimeNoticeDate("2026-12-01"), "2026-12-01");
}

TEST(MonitorJobs, LifeSignalTexts) {
    // The fields are a flag, the door id, the door name, the last start, the last signal and a
    // multi-line note. The item text puts the door id in bracketed address form before the name.
    const LifeSignalRow row{
        false, 518, "Főkapu", "2026-12-14 06:00:00", "2026-12-14 08:00:00", "fw 2.1\nreset: 3"};
    EXPECT_EQ(LifeSignalItemText(row), "[0001/006/00] Főkapu");
    // The children are the two time lines followed by one line for each '\n'-separated piece of
    // the note.
    EXPECT_EQ(LifeSignalChildTexts(row),
              (std::vector<std::string>{"Last (re)start: 2026-12-14 06:00:00",
                                        "Last lifesignal: 2026-12-14 08:00:00", "fw 2.1", "reset: 3"}));
}

TEST(MonitorJobs, OccupancyMergesIntoThePanelRows) {
    // Area rows hold the name, capacity, inside and free cells. The merge rewrites free as
    // capacity minus inside, floored at 0: Raktár 10-12 gives "0", while Iroda 20-3 gives "17".
    PanelRows rows = {{"[0000000001] Raktár", "10", "2", "8"}, {"[0000000009] Régi", "5", "5", "0"}};
    MergeAreaOccupancy(rows, {{false, "[0000000001] Raktár", 10, 12}, {false, "[0000000002] Iroda", 20, 3}});
    EXPECT_EQ(rows, (PanelRows{{"[0000000001] Raktár", "10", "12", "0"},
                               {"[0000000009] Régi", "5", "5", "0"},
                               {"[0000000002] Iroda", "20", "3", "17"}}));
    // Selection -1 summarises the first row, and index 2 the appended Iroda row.
    EXPECT_EQ(AreaOccupancySummary(rows, -1), "10 / 12 / 0");
    EXPECT_EQ(AreaOccupancySummary(rows, 2), "20 / 3 / 17");
    EXPECT_EQ(AreaOccupancySummary({}, -1), "- / - / -");

    PanelRows firms;
    // Both readings carry the same firm name. Each reading row fills the next unused row of that
    // name, so the second merge replaces "4","1" with "6","2" rather than appending.
    MergeFirmVehicles(firms, {{false, "[0000000007] Acme", 4}, {false, "[0000000007] Acme", 1}});
    EXPECT_EQ(firms, (PanelRows{{"[0000000007] Acme", "4"}, {"[0000000007] Acme", "1"}}));
    MergeFirmVehicles(firms, {{false, "[0000000007] Acme", 6}, {false, "[0000000007] Acme", 2}});
    EXPECT_EQ(firms, (PanelRows{{"[0000000007] Acme", "6"}, {"[0000000007] Acme", "2"}}));
    // Index 1 selects the second Acme row, whose count is "2".
    EXPECT_EQ(FirmVehiclesSummary(firms, 1), "2");
    EXPECT_EQ(FirmVehiclesSummary({}, 0), "-");
}

// The merge of the areas' reading into the panel's rows and the summary that follows, case by case.
TEST(MonitorJobs, AreaOccupancyMergeAndSummaryCases) {
    // One table-driven case: the rows before the merge, the reading, the selected row index, the
    // rows expected after it, and the summary text.
    struct Case {
        const char* what;
        PanelRows before;
        std::vector<CAreaOccupancyRow> results;
        int selected;
        PanelRows after;
        const char* summary;
    };
    const Case cases[] = {
        {"an empty list takes the reading in its order",
         {},
         {{false, "[0000000002] B", 5, 1}, {false, "[0000000001] A", 9, 0}},
         -1,
         {{"[0000000002] B", "5", "1", "4"}, {"[0000000001] A", "9", "0", "9"}},
         "5 / 1 / 4"},
        {"more inside than places: no negative free places",
         {},
         {{false, "[0000000001] A", 3, 7}},
         -1,
         {{"[0000000001] A", "3", "7", "0"}},
         "3 / 7 / 0"},
        {"a capacity the server leaves negative still gives no negative free places",
         {},
         {{false, "[0000000001] A", -2, 0}},
         0,
         {{"[0000000001] A", "-2", "0", "0"}},
         "-2 / 0 / 0"},
        {"rows keep their place, new areas come last",
         {{"[0000000003] C", "1", "1", "0"}, {"[0000000001] A", "1", "1", "0"}},
         {{false, "[0000000001] A", 10, 4}, {false, "[0000000002] B", 6, 6}, {false, "[0000000003] C", 2, 1}},
         -1,
         {{"[0000000003] C", "2", "1", "1"},
          {"[0000000001] A", "10", "4", "6"},
          {"[0000000002] B", "6", "6", "0"}},
         "2 / 1 / 1"},
        {"a vanished area keeps its last cells",
         {{"[0000000009] Old", "8", "2", "6"}},
         {{false, "[0000000001] A", 4, 4}},
         0,
         {{"[0000000009] Old", "8", "2", "6"}, {"[0000000001] A", "4", "4", "0"}},
         "8 / 2 / 6"},
        {"an empty reading changes nothing",
         {{"[0000000001] A", "4", "1", "3"}},
         {},
         0,
         {{"[0000000001] A", "4", "1", "3"}},
         "4 / 1 / 3"},
        {"duplicate names pair up in order, the extra one is appended",
         {{"[0000000001] A", "1", "0", "1"}, {"[0000000001] A", "2", "0", "2"}},
         {{false, "[0000000001] A", 7, 0}, {false, "[0000000001] A", 8, 0}, {false, "[0000000001] A", 9, 0}},
         2,
         {{"[0000000001] A", "7", "0", "7"},
          {"[0000000001] A", "8", "0", "8"},
          {"[0000000001] A", "9", "0", "9"}},
         "9 / 0 / 9"},
        {"a selection past the end shows the first row",
         {},
         {{false, "[0000000001] A", 1, 0}},
         5,
         {{"[0000000001] A", "1", "0", "1"}},
         "1 / 0 / 1"},
        {"nothing on either side", {}, {}, -1, {}, "- / - / -"},
    };
    // Each case starts from its own copy of the rows, so the cases don't affect one another.
    for (const Case& c : cases) {
        PanelRows rows = c.before;
        MergeAreaOccupancy(rows, c.results);
        EXPECT_EQ(rows, c.after) << c.what;
        EXPECT_EQ(AreaOccupancySummary(rows, c.selected), c.summary) << c.what;
    }
}

TEST(MonitorJobs, FirmVehiclesMergeAndSummaryCases) {
    struct Case {
        const char* what;
        PanelRows before;
        std::vector<CFirmOccupancyRow> results;
        int selected;
        PanelRows after;
        const char* summary;
    };
    // Firm rows have only two cells, the name and the vehicle count, and the summary is that count
    // alone.
    const Case cases[] = {
        {"an empty list takes the reading",
         {},
         {{false, "[0000000007] Acme", 4}},
         -1,
         {{"[0000000007] Acme", "4"}},
         "4"},
        {"the selected firm is summed up",
         {{"[0000000007] Acme", "1"}, {"[0000000008] Bolt", "2"}},
         {{false, "[0000000008] Bolt", 5}, {false, "[0000000007] Acme", 0}},
         1,
         {{"[0000000007] Acme", "0"}, {"[0000000008] Bolt", "5"}},
         "5"},
        {"a vanished firm keeps its count",
         {{"[0000000003] Gone", "2"}},
         {{false, "[0000000007] Acme", 1}},
         -1,
         {{"[0000000003] Gone", "2"}, {"[0000000007] Acme", "1"}},
         "2"},
        {"an empty reading changes nothing",
         {{"[0000000007] Acme", "3"}},
         {},
         0,
         {{"[0000000007] Acme", "3"}},
         "3"},
        {"nothing on either side", {}, {}, 0, {}, "-"},
    };
    for (const Case& c : cases) {
        PanelRows rows = c.before;
        MergeFirmVehicles(rows, c.results);
        EXPECT_EQ(rows, c.after) << c.what;
        EXPECT_EQ(FirmVehiclesSummary(rows, c.selected), c.summary) << c.what;
    }
}

// Records every result callback as a short string in call order. Learned card codes are kept
// apart, in `learned`.
class RecordingResults final : public IMonitorResults {
public:
    void CardsLearned(LearnedCards cards) override { learned.push_back(cards.codes); }
    void WorktimeRecalcPending(unsigned count, std::string date) override {
        calls.push_back("worktime " + std::to_string(count) + " " + date);
    }
    // Only the first door is recorded, so a case needs at least one tape row.
    void PrinterTapeLow(std::vector<std::string> doors) override { calls.push_back("tape " + doors.at(0)); }
    void LifeSignals(std::vector<LifeSignalRow> rows) override {
        calls.push_back("life " + std::to_string(rows.size()));
    }
    void NtakErrors() override { calls.push_back("ntak"); }
    void AntiPassbackErrors(bool present) override { calls.push_back(present ? "blink" : "no blink"); }
    void AreaOccupancy(std::vector<CAreaOccupancyRow> rows) override {
        calls.push_back("areas " + std::to_string(rows.size()));
    }
    void FirmVehicles(std::vector<CFirmOccupancyRow> rows) override {
        calls.push_back("firms " + std::to_string(rows.size()));
    }

    std::vector<std::vector<std::uint32_t>> learned;
    std::vector<std::string> calls;
};

struct PassCase {
    const char* what;
    MonitorInputs inputs;
    std::vector<std::string> calls;
};

// The same canned answers serve every case. Which jobs report depends only on the view, the
// rights, the view-switch flag and the panel flags.
TEST(MonitorPass, JobsRunWhereTheirViewRightOrPanelIs) {
    MonitorInputs events;
    events.currentView = kViewEventList;
    events.viewRights = 0x1000 | 0x40;
    // A copy of the event-view inputs with a view switch in progress and the area panel shown. The
    // expected calls show that neither the blink check nor the area panel runs.
    MonitorInputs switching = events;
    switching.viewSwitching = true;
    switching.areaPanelShown = true;
    MonitorInputs worktime;
    worktime.currentView = kViewWorktime;
    worktime.areaPanelShown = true;
    worktime.firmPanelShown = true;
    const PassCase cases[] = {
        {"event view with both rights", events, {"tape Kapu", "life 1", "ntak", "blink"}},
        {"a view switch leaves the anti-passback check and the panels alone",
         switching,
         {"tape Kapu", "life 1", "ntak"}},
        {"worktime view with both panels", worktime, {"worktime 2 -", "areas 1", "firms 1"}},
    };
    for (const PassCase& c : cases) {
        FakeSqlSession session;
        // Each AnswerRows matches any statement containing the given fragment. The worktime answer
        // is count 2 with a "NULL" date, hence "worktime 2 -".
        session.AnswerRows("FROM `worktimelist`", {{"2", "NULL"}});
        session.AnswerRows("printerTapeLengthInMm", {{"Kapu"}});
        session.AnswerRows("lifesignals", {{"1", "518", "Kapu", "", "", ""}});
        session.AnswerRows("ts_uses", {{"3"}});
        session.AnswerRows("`enteredToArea` != `stayInArea`", {{"42"}});
        session.AnswerRows("FROM `areas`", {{"1", "Raktár", "10", "2"}});
        session.AnswerRows("FROM `firms`", {{"7", "Acme", "1"}});
        std::mutex lock;
        RecordingResults results;
        const EventLoadLink link;
        // The pass gets the session, the lock guarding it, no event loader, an empty link and no
        // stop callback, and reports into `results`.
        CMonitorPass pass({session, lock, nullptr, link, {}}, results);
        pass.Run(c.inputs);
        EXPECT_EQ(results.calls, c.calls) << c.what;
        // The pass must leave the session closed whatever jobs ran.
        EXPECT_FALSE(session.IsOpen()) << c.what;
    }
}

TEST(MonitorPass, FailedStepsStopTheBlinkingAndStayQuiet) {
    MonitorInputs inputs;
    inputs.currentView = kViewEventList;
    inputs.viewRights = 0x1000 | 0x40;
    // Each script makes the session's opens fail, with one failure kind per run.
    for (const auto& opens :
         {std::vector{ISqlSession::OpenResult::kNoConnection, ISqlSession::OpenResult::kNoConnection},
          std::vector{ISqlSession::OpenResult::kNoSlot, ISqlSession::OpenResult::kNoSlot}}) {
        FakeSqlSession session;
        session.ScriptOpens(opens);
        session.AnswerRows("`enteredToArea` != `stayInArea`", {{"42"}});
        std::mutex lock;
        RecordingResults results;
        const EventLoadLink link;
        CMonitorPass({session, lock, nullptr, link, {}}, results).Run(inputs);
        // With every open failing, the jobs report nothing except an explicit "no blink", which
        // turns off any blinking left from an earlier pass.
        EXPECT_EQ(results.calls, std::vector<std::string>{"no blink"});
    }
}

TEST(MonitorPass, CardLearningAdvancesPastOtherDoorsAndNotesWithoutCode) {
    MonitorInputs inputs;
    inputs.currentView = kViewUsers;
    // Learning is on for reader 2, and only events at door 518 teach a code.
    inputs.learningMode = 1;
    inputs.learningReader = 2;
    inputs.learningReaderDoorId = 518;
    struct Case {
        const char* what;
        FakeSqlSession::Rows rows;
        std::vector<std::vector<std::uint32_t>> learned;
        std::uint32_t lastIdAfter;
    };
    const Case cases[] = {
        {"a card at the reader's door", {{"101", "518", "32bit: 1234;"}}, {{1234}}, 101},
        {"a card at another door advances and teaches nothing", {{"102", "519", "32bit: 99;"}}, {}, 102},
        {"a note without its code advances and teaches nothing",
         {{"103", "518", "32bit: 77"}, {"104", "518", "no code;"}, {"105", "518", "32bit: 5;"}},
         {{5}},
         105},
    };
    for (const Case& c : cases) {
        // Each case starts reading after event id 100. The pass's statement must ask for
        // unrecognised-card events (event 3) past that id, oldest first, at most 10.
        g_cardLearningLastEventId = 100;
        FakeSqlSession session;
        session.AnswerRows("FROM `eventlist`", c.rows);
        std::mutex lock;
        RecordingResults results;
        const EventLoadLink link;
        CMonitorPass({session, lock, nullptr, link, {}}, results).Run(inputs);
        EXPECT_EQ(results.learned, c.learned) << c.what;
        EXPECT_EQ(g_cardLearningLastEventId, c.lastIdAfter) << c.what;
        ASSERT_FALSE(session.Statements().empty());
        EXPECT_EQ(
            session.Statements()[0],
            "SELECT `id`, `doorID`, `note` FROM `eventlist` WHERE `id`>100 AND `event`=3 ORDER BY `id` ASC "
            "LIMIT 10");
    }
}

TEST(MonitorPass, AReaderChosenDuringThePassWins) {
    MonitorInputs inputs;
    inputs.currentView = kViewUsers;
    inputs.learningMode = 1;
    inputs.learningReader = 2;
    inputs.learningReaderDoorId = 518;
    g_cardLearningLastEventId = 100;
    FakeSqlSession session;
    FakeSqlSession::Rows rows = {{"101", "518", "32bit: 1234;"}};
    session.AnswerRows("FROM `eventlist`", rows);
    // The UI thread chooses another reader while the rows are read.
    class ChoosingSession final : public ISqlSession {
    public:
        explicit ChoosingSession(FakeSqlSession& inner) : m_inner(inner) {}
        OpenResult Open() override { return m_inner.Open(); }
        void Close() override { m_inner.Close(); }
        bool Execute(std::string_view statement) override { return m_inner.Execute(statement); }
        ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
            const ReadResult result = m_inner.Read(statement, onRow);
            g_cardLearningLastEventId = 500;
            return result;
        }

    private:
        FakeSqlSession& m_inner;
    } choosing(session);
    std::mutex lock;
    RecordingResults results;
    const EventLoadLink link;
    CMonitorPass({choosing, lock, nullptr, link, {}}, results).Run(inputs);
    EXPECT_TRUE(results.learned.empty());
    // The pass sees the id changed under it, so it teaches no cards and leaves the UI thread's 500
    // in place instead of writing 101.
    EXPECT_EQ(g_cardLearningLastEventId, 500u);
}

TEST(MonitorThread, PassesUntilStopAndABlockedPassIsReleased) {
    // A pass that blocks until its link is released, as a receive the server holds back would.
    std::mutex mutex;
    std::condition_variable changed;
    int passes = 0;
    bool blocked = false;
    bool released = false;
    int releases = 0;
    // The first function is one pass and the second releases a blocked pass. The timing triple is
    // passed as given.
    CMonitorThread thread(
        [&] {
            std::unique_lock lock(mutex);
            // The first two passes return at once. The third one marks itself blocked and then
            // waits for the release.
            if (++passes < 3)
                return;
            blocked = true;
            changed.notify_all();
            // This wait gives up the mutex, so the release function can take it and set
            // `released`.
            changed.wait(lock, [&] { return released; });
        },
        [&] {
            const std::lock_guard lock(mutex);
            released = true;
            ++releases;
            changed.notify_all();
        },
        {std::chrono::milliseconds(1), 2, std::chrono::milliseconds(50)});
    thread.Start();
    {
        // The test waits until the third pass is actually blocked, so the stop is certain to find
        // a pass in progress.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return blocked; });
    }
    // The stop must call the release exactly once so that the blocked pass can end, and then no
    // further pass may start.
    EXPECT_TRUE(StopMonitorThread(&thread, std::chrono::seconds(30)));
    EXPECT_EQ(passes, 3) << "no pass after the stop";
    EXPECT_EQ(releases, 1);
}

TEST(MonitorThread, StopBetweenPassesNeedsNoRelease) {
    int releases = 0;
    std::atomic<int> passes{0};
    // Passes take almost no time, so a stop always lands between passes.
    CMonitorThread thread([&] { ++passes; }, [&] { ++releases; },
                          {std::chrono::milliseconds(1), 1, std::chrono::milliseconds(60000)});
    thread.Start();
    // The atomic count lets this thread see the passes without sharing a lock with them.
    while (passes < 2)
        std::this_thread::yield();
    EXPECT_TRUE(StopMonitorThread(&thread, std::chrono::seconds(30)));
    // A stop between passes ends the thread without calling the release.
    EXPECT_EQ(releases, 0);
    // Stopping with no thread reports success.
    EXPECT_TRUE(StopMonitorThread(nullptr));
}

} // namespace
