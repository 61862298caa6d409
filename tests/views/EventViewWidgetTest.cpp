// The event view on the UI thread: its fill reads the doors again before the loads may start, and the
// loader's pages, posted from another thread faster than the list takes them, reach the list in
// slices with the event loop turning in between, the list ending up as it would have without
// slicing: same rows, numbers, colours, ids and followed row.
#include "common/CFilterBarState.h"
#include "common/EventListFlags.h"
#include "platform/core/Clock.h"
#include "platform/qt/ScriptedSoundPlayer.h"
#include "tests/support/TestClock.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/RecordingMessages.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/BuiltViews.h"
#include "views/events/CEventListPresenter.h"
#include "views/events/EventListState.h"
#include "views/events/EventRowIds.h"
#include "views/frame/CViewHost.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int kColumns = 14;
constexpr int kRowsPerBatch = 100;

// Every reading moves one millisecond on: a slice of work "lasts" as many steps as it looks at
// the clock.
class SteppingClock final : public plat::Clock {
public:
    SteppingClock() { plat::SetClock(this); }
    ~SteppingClock() override { plat::SetClock(nullptr); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    std::chrono::steady_clock::time_point Monotonic() const override {
        const std::lock_guard lock(m_mutex);
        m_monotonic += std::chrono::milliseconds(1);
        return m_monotonic;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::chrono::steady_clock::time_point m_monotonic{};
};

EventRow MakeRow(int number) {
    EventRow row;
    row.eventId = static_cast<std::uint32_t>(1000 + number);
    row.event = 12;
    row.cells.Set(EVENTLIST_COL_DATETIME, "2026-01-15 08:00:" + std::to_string(number % 60));
    row.cells.Set(EVENTLIST_COL_NOTE, "event " + std::to_string(number));
    // Every seventh row coloured, every eleventh a guest's.
    if (number % 7 == 0)
        row.cells.flags = ROWFLAG_AMBER;
    if (number % 11 == 0)
        row.cells.flags = ROWFLAG_CHANGED;
    row.soundFile = number % 2 == 0 ? "012.wav" : "";
    return row;
}

// One load's pages as the loader posts them, from a thread of its own.
void PostLoad(CPostedEventListSink& sink, std::uint64_t epoch, int firstNumber, int rows, bool clearFirst) {
    std::thread loader([&] {
        if (clearFirst)
            sink.ClearRows(epoch);
        EventRowBatch batch{epoch, {}};
        for (int number = firstNumber; number < firstNumber + rows; ++number) {
            batch.rows.push_back(MakeRow(number));
            if (static_cast<int>(batch.rows.size()) == kRowsPerBatch)
                sink.AppendRows(std::exchange(batch, EventRowBatch{epoch, {}}));
        }
        if (!batch.rows.empty())
            sink.AppendRows(std::move(batch));
        sink.FinishLoad({epoch, false, 0});
    });
    loader.join();
}

class EventListPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_list.resize(900, 300);
        for (int id = 0; id < kColumns; ++id)
            m_list.InsertColumnWithId(id, {"c" + std::to_string(id), ColumnAlign::Left, 60}, 60, id);
        m_list.show();
        ResetEventRowIds();
        g_eventQueryReady = true;
        m_epoch = ++g_eventListEpoch;
    }
    void TearDown() override {
        g_eventQueryReady = false;
        ++g_eventListEpoch;
    }

    // Turns the event loop until the list stops changing; the row count after every turn.
    std::vector<int> DrainTurnByTurn() {
        std::vector<int> counts;
        int unchanged = 0;
        for (int turn = 0; turn < 5000 && unchanged < 20; ++turn) {
            QCoreApplication::processEvents();
            const int count = m_list.GetItemCount();
            unchanged = !counts.empty() && counts.back() == count ? unchanged + 1 : 0;
            counts.push_back(count);
        }
        return counts;
    }

    // What the operator sees of the rows: number, note, flags and event id, row by row.
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            rows.push_back(m_list.GetItemTextById(row, EVENTLIST_COL_INDEX) + " " +
                           m_list.GetItemTextById(row, EVENTLIST_COL_NOTE) + " " +
                           std::to_string(m_list.GetItemData(row) & ROWFLAG_ALL_FLAGS) + " " +
                           std::to_string(GetEventRowId(m_list, row)));
        return rows;
    }

    static std::vector<std::string> Expected(int firstNumber, int rows) {
        std::vector<std::string> expected;
        for (int i = 0; i < rows; ++i) {
            const EventRow row = MakeRow(firstNumber + i);
            expected.push_back(std::to_string(i + 1) + ". event " + std::to_string(firstNumber + i) + " " +
                               std::to_string(row.cells.flags) + " " + std::to_string(row.eventId));
        }
        return expected;
    }

    CMyListCtrl m_list;
    RecordingMessages m_messages;
    ScriptedSoundPlayer m_sounds;
    std::uint64_t m_epoch = 0;
};

// Showing the view ticks every door again before the monitor thread may load: its first load takes
// its doors from the whole list, not from a list half filled or left from before.
TEST(EventViewFill, ReloadsTheDoorListsBeforeTheLoadsMayStart) {
    class Neighbours final : public IViewNeighbours {
    public:
        void ReloadDoorLists() override { readyAtReload.push_back(g_eventQueryReady); }
        std::vector<bool> readyAtReload;
    };
    Neighbours neighbours;
    SetViewNeighbours(&neighbours);
    RegisterBuiltViews();
    CMyListCtrl list;
    RecordingMessages messages;
    CViewHost host(list, messages);
    FakeSqlSession session;
    g_eventQueryReady = false;

    host.Fill(kViewEventList, session, FilterBarSnapshot(), "", "");
    SetViewNeighbours(nullptr);

    EXPECT_EQ(neighbours.readyAtReload, std::vector<bool>{false});
    EXPECT_TRUE(g_eventQueryReady);
    EXPECT_EQ(list.GetColumnCount(), kColumns);
    g_eventQueryReady = false;
}

// With time moving, the backlog goes in slices with turns of the loop between them; with the clock
// held still it goes in one. Either way the list shows the same rows, with the newest selected.
TEST_F(EventListPresenterTest, ABacklogOfPagesGoesInSlicesAndLeavesTheListAsWithout) {
    struct Case {
        const char* name;
        bool timeMoves;
    };
    for (const Case& c : {Case{"time moving", true}, Case{"clock held", false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<plat::Clock> clock;
        if (c.timeMoves)
            clock = std::make_unique<SteppingClock>();
        else
            clock = std::make_unique<TestClock>();
        QAbstractItemModelTester tester(m_list.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        CEventListPresenter presenter(m_list, {m_messages, {}, m_sounds, "/sounds/"});
        CPostedEventListSink sink(presenter);
        int otherTurns = 0;
        QTimer other;
        QObject::connect(&other, &QTimer::timeout, [&] { ++otherTurns; });
        other.start(0);

        constexpr int kRows = 3000;
        PostLoad(sink, m_epoch, 1, kRows, true);
        const std::vector<int> counts = DrainTurnByTurn();

        ASSERT_EQ(Shown(), Expected(1, kRows));
        EXPECT_EQ(m_list.model()->rowCount(), kRows) << "the view knows every row";
        EXPECT_EQ(m_list.GetSelectedRows(), std::vector<int>{kRows - 1}) << "the newest row is followed";
        int largestStep = 0;
        int turnsWithRows = 0;
        for (std::size_t turn = 1; turn < counts.size(); ++turn) {
            largestStep = std::max(largestStep, counts[turn] - counts[turn - 1]);
            turnsWithRows += counts[turn] > counts[turn - 1] ? 1 : 0;
        }
        largestStep = std::max(largestStep, counts.front());
        if (c.timeMoves) {
            EXPECT_LE(largestStep, 10 * kRowsPerBatch) << "a slice takes a few pages' worth of rows";
            EXPECT_GE(turnsWithRows, kRows / (10 * kRowsPerBatch));
            EXPECT_GE(otherTurns, turnsWithRows - 1) << "other work has its turn between two slices";
        } else {
            EXPECT_EQ(largestStep, kRows);
        }
        m_list.DeleteAllItems();
        ResetEventRowIds();
    }
}

// The order of the loader's calls holds through the backlog: a rebuild's clear waits behind the rows
// before it and a second load's rows follow the first's; rows of an older list and rows still waiting
// when the view is left are dropped.
TEST_F(EventListPresenterTest, QueuedCallsKeepTheirOrderAndAnOldListsRowsAreDropped) {
    SteppingClock clock;
    CEventListPresenter presenter(m_list, {m_messages, {}, m_sounds, "/sounds/"});
    CPostedEventListSink sink(presenter);

    PostLoad(sink, m_epoch, 1, 700, true);
    PostLoad(sink, m_epoch, 701, 300, false);
    DrainTurnByTurn();
    EXPECT_EQ(Shown(), Expected(1, 1000)) << "the second load continues the first";

    // A rebuild: the loader starts a new list and clears the old one's rows, while rows of the old list
    // are still on their way.
    const std::uint64_t old = m_epoch;
    m_epoch = ++g_eventListEpoch;
    PostLoad(sink, old, 5000, 400, false);
    PostLoad(sink, m_epoch, 1, 250, true);
    DrainTurnByTurn();
    EXPECT_EQ(Shown(), Expected(1, 250));

    // The view is left while a load's rows wait: what was not added yet stays out.
    PostLoad(sink, m_epoch, 251, 2000, false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    g_eventQueryReady = false;
    ++g_eventListEpoch;
    const int countWhenLeft = m_list.GetItemCount();
    DrainTurnByTurn();
    EXPECT_LT(countWhenLeft, 2250);
    EXPECT_EQ(m_list.GetItemCount(), countWhenLeft);
}

} // namespace
