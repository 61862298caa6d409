/*
 * Runs CEventListLoader against a FakeSqlSession that answers statements by the text they contain,
 * while a RecordingEventSink collects the rows, clears and messages. CEventListProgress is also
 * checked on its own. Before each fixture test, SetUp fills the language table, writes a one-day
 * filter bar with two doors, sets the request, bumps g_eventListEpoch and raises
 * g_eventQueryReady. LoadPage then runs one load and returns the statements sent, the count first
 * and the select second. The loader, sink and bar live as long as the fixture, so paging keys
 * carry from one load to the next within a test.
 */
#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/EventListFlags.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/RecordingEventSink.h"
#include "views/events/CEventListLoader.h"
#include "views/events/EventListProgress.h"
#include "views/events/EventListState.h"

#include <gtest/gtest.h>

namespace {

// Fills 34 fields with "0", the same width as the row built in the row-rule tests, and sets only
// the id at 0, the time at 1 and the event code at 4.
std::vector<std::string> EventRowFields(int id, const std::string& time, int event) {
    std::vector<std::string> fields(34, "0");
    fields[0] = std::to_string(id);
    fields[1] = time;
    fields[4] = std::to_string(event);
    return fields;
}

// `count` rows of one second, ids from `firstId`, events as `eventOf` says.
FakeSqlSession::Rows Page(int firstId, int count, int (*eventOf)(int)) {
    FakeSqlSession::Rows rows;
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        // All rows share one time, so the next load's keys can only move on by id, as the second
        // paging case shows with id 10000.
        rows.push_back(EventRowFields(id, "2026-12-14 10:00:00", eventOf(id)));
    }
    return rows;
}

class EventListLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_languageTable.Clear();
        // Only these keys are translated: the wait text reaches the sink as "notice: Wait" and the
        // format gives texts such as "60%". Keys not added, like message_errorConnect, come out as
        // the key itself.
        g_languageTable.Add("message_pleaseWait", "Wait");
        g_languageTable.Add("message_loadingPercent", "%d%%");
        FilterBarSnapshot bar;
        bar.dateFrom = {2026, 12, 1, 14, 0, 0, 0, 0};
        bar.dateTo = {2026, 12, 1, 14, 23, 59, 59, 0};
        bar.tickedDoorIds = {5, 9};
        m_bar.Write(bar);
        SetEventListRequest({"lang_hun", "", 0, false});
        // A new epoch makes the first load of each test start a new list, hence the single clear
        // expected at the end of the paging test.
        ++g_eventListEpoch;
        // Loads go on only while this flag is raised; the leaving-sink test lowers it mid-load to
        // end one.
        g_eventQueryReady = true;
        g_eventListReload = false;
    }
    void TearDown() override {
        g_eventQueryReady = false;
        g_eventListReload = false;
    }

    // One load whose count answers `total` and whose select answers `page`; the statements sent.
    std::vector<std::string> LoadPage(const FakeSqlSession::Rows& page, int total) {
        FakeSqlSession session;
        // The count answers one row holding one field, the total.
        session.AnswerRows("count(*)", {{std::to_string(total)}});
        session.AnswerRows("SELECT DISTINCT e.id", page);
        m_loader.Load(session, EventLoadLink{});
        // The session must be closed again by the time the load returns.
        EXPECT_FALSE(session.IsOpen());
        return session.Statements();
    }

    CFilterBarState m_bar;
    RecordingEventSink m_sink;
    // Members initialise in declaration order, so the sink and the bar exist before the loader
    // built from them.
    CEventListLoader m_loader{m_sink, m_bar};
};

// Four loads in a row. The first starts from a zero time and id 0 and gets 10000 rows. The second
// goes on after 10:00:00 and id 10000 and brings the list to 10003. The third gets ids 10004 to
// 10007, all events 49 or 50, which are hidden, so the list stays at 10003. The fourth still goes
// on after id 10007, so hidden rows are not fetched twice. Only the first two open with the wait
// notice.
TEST_F(EventListLoaderTest, PagingKeysMoveAcrossFullPagesAndPagesOfHiddenRows) {
    const auto plain = [](int) { return 12; };
    const auto hidden = [](int id) { return id % 2 == 0 ? 49 : 50; };
    struct Load {
        const char* what;
        FakeSqlSession::Rows page;
        std::string keysSent; // the keys the select of this load carries
        std::size_t shownAfter;
        bool pleaseWait;
    };
    const Load loads[] = {
        {"a full page of 10000 rows", Page(1, 10000, plain),
         "(e.time > '0000-00-00 00:00:00' OR   (e.time = '0000-00-00 00:00:00' AND e.id > '0'))", 10000,
         true},
        {"the next load continues after its last row", Page(10001, 3, plain),
         "(e.time > '2026-12-14 10:00:00' OR   (e.time = '2026-12-14 10:00:00' AND e.id > '10000'))", 10003,
         true},
        {"a page of events 49 and 50 only, hidden from this operator", Page(10004, 4, hidden),
         "e.id > '10003'", 10003, false},
        {"the load after it does not fetch them again", Page(10008, 1, plain), "e.id > '10007'", 10004,
         false},
    };
    for (const Load& load : loads) {
        m_sink.messages.clear();
        const std::vector<std::string> statements = LoadPage(load.page, static_cast<int>(load.page.size()));
        ASSERT_EQ(statements.size(), 2u) << load.what;
        // For the last two loads only the id part of the keys is looked for, and both the count
        // and the select must carry it.
        EXPECT_NE(statements[0].find(load.keysSent), std::string::npos) << load.what << "\n" << statements[0];
        EXPECT_NE(statements[1].find(load.keysSent), std::string::npos) << load.what << "\n" << statements[1];
        EXPECT_NE(statements[1].find("e.doorId IN (5, 9)"), std::string::npos);
        EXPECT_EQ(m_sink.rows.size(), load.shownAfter) << load.what;
        // A load counts as waited only when the wait notice is its first message.
        const bool waited = !m_sink.messages.empty() && m_sink.messages.front() == "notice: Wait";
        EXPECT_EQ(waited, load.pleaseWait) << load.what;
    }
    EXPECT_EQ(m_sink.clears, 1) << "the first load starts an empty list";
}

// After two rows, a reload with ctrl held keeps the rows and goes on after id 2, while one without
// ctrl clears the list and no longer carries id 2. The ctrl pass runs first so the keys are still
// at id 2. Either way the load lowers g_eventListReload.
TEST_F(EventListLoaderTest, ReloadWithCtrlKeepsRowsAndKeys) {
    LoadPage(Page(1, 2, [](int) { return 12; }), 2);
    for (const bool ctrl : {true, false}) {
        FilterBarSnapshot bar = m_bar.Read();
        bar.ctrlHeld = ctrl;
        m_bar.Write(bar);
        g_eventListReload = true;
        const int clearsBefore = m_sink.clears;
        const std::vector<std::string> statements = LoadPage({}, 0);
        ASSERT_FALSE(statements.empty());
        EXPECT_EQ(statements[0].find("e.id > '2'") != std::string::npos, ctrl) << statements[0];
        EXPECT_EQ(m_sink.clears - clearsBefore, ctrl ? 0 : 1);
        EXPECT_FALSE(g_eventListReload);
    }
}

// Here the link answers true and 5 and no count statement is sent. With 5 rows the third tells
// "60%", the sink lowers g_eventQueryReady there, and the load stops after handing over that row,
// so three rows are seen.
TEST_F(EventListLoaderTest, LeavingTheViewEndsTheLoadAtTheNextRow) {
    FakeSqlSession session;
    FakeSqlSession::Rows rows = Page(1, 5, [](int) { return 12; });
    session.AnswerRows("SELECT DISTINCT e.id", rows);
    int seen = 0;
    // The view is left while the third row arrives.
    class LeavingSink final : public IEventListSink {
    public:
        explicit LeavingSink(int& seen) : m_seen(seen) {}
        void ClearRows(std::uint64_t) override {}
        void AppendRows(EventRowBatch batch) override { m_seen += static_cast<int>(batch.rows.size()); }
        void FinishLoad(EventLoadEnd) override {}
        void ShowError(std::string, int) override {}
        void ShowNotice(std::string text, int) override {
            if (text == "60%")
                g_eventQueryReady = false;
        }
        void HideNotice(std::string) override {}

    private:
        int& m_seen;
    } sink(seen);
    CEventListLoader loader(sink, m_bar);
    loader.Load(session, EventLoadLink{[] { return true; }, [] { return 5; }});
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(session.Statements().size(), 1u) << "with the extended protocol no count is sent";
}

// No connection is told as an error keyed by its name, no slot fails without a message, and a
// failed select result follows the wait notice; none of them loads.
TEST_F(EventListLoaderTest, FailuresAreTold) {
    struct Case {
        std::vector<ISqlSession::OpenResult> opens;
        const char* failingResult;
        std::vector<std::string> messages;
        bool loaded;
    };
    const Case cases[] = {
        {{ISqlSession::OpenResult::kNoConnection}, "", {"error: message_errorConnect"}, false},
        {{ISqlSession::OpenResult::kNoSlot}, "", {}, false},
        {{}, "SELECT DISTINCT e.id", {"notice: Wait", "error: message_errorSQLGetResult"}, false},
    };
    for (const Case& c : cases) {
        FakeSqlSession session;
        session.ScriptOpens(c.opens);
        // An empty text means no statement is made to fail.
        if (*c.failingResult != 0)
            session.FailResultWhenContains(c.failingResult);
        m_sink.messages.clear();
        ++g_eventListEpoch;
        EXPECT_EQ(m_loader.Load(session, EventLoadLink{}), c.loaded);
        EXPECT_EQ(m_sink.messages, c.messages);
    }
}

// A percent is told only when its whole-number value rises over that of the row before, and the
// first row only sets it. So a total of 4 tells 50, 75 and 100 but not 25, a total of 300 tells 1
// at row 3 and 2 at row 6, and a total of 0 tells nothing.
TEST(EventListProgress, PercentTold) {
    struct Case {
        int total;
        std::vector<int> rows;
        std::vector<int> told;
    };
    const Case cases[] = {
        {4, {1, 2, 3, 4}, {50, 75, 100}},
        {300, {1, 2, 3, 4, 5, 6}, {1, 2}},
        {0, {1, 2, 3}, {}},
        {10000, {2, 99, 100, 199, 200}, {1, 2}},
    };
    for (const Case& c : cases) {
        CEventListProgress progress(c.total);
        std::vector<int> told;
        for (const int rows : c.rows) {
            if (const std::optional<int> percent = progress.AfterRow(rows))
                told.push_back(*percent);
        }
        EXPECT_EQ(told, c.told) << "total " << c.total;
    }
    // Each tuple is total, rows so far, seconds elapsed and expected remaining seconds; a finished
    // load and a zero total both give 0.
    const std::tuple<int, int, double, double> remaining[] = {
        {100, 49, 10.0, 10.0}, {100, 0, 1.0, 99.0}, {100, 100, 5.0, 0.0}, {0, 5, 5.0, 0.0}};
    for (const auto& [total, rows, elapsed, expected] : remaining)
        EXPECT_DOUBLE_EQ(CEventListProgress(total).RemainingSeconds(rows, elapsed), expected);
}

} // namespace
