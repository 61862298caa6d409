// Reading a guest ticket and finding its root, over a small table of `guests` rows that answers the
// ticket statements as the server would.
#include "common/TimeUnitSetting.h"
#include "guest/ticket/GuestTicketReading.h"
#include "guest/ticket/GuestTicketRoot.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

struct GuestRow {
    std::uint32_t id = 0;
    std::uint32_t linkTo = 0;
    std::string time = "2024-05-01 10:00:00";
    std::uint32_t userId = 0;
    std::uint32_t programId = 1;
    std::uint32_t doorGroup = 3;
};

using Rows = std::vector<std::vector<std::string>>;

// Answers the ticket statements from its rows: the root and follower statements with the exclusion,
// the age condition and the order the server applies, the link lookups, and fixed answers for any
// other statement. Calls listed in failingCalls (0-based) fail.
class GuestTable final : public IRowSource {
public:
    explicit GuestTable(std::vector<GuestRow> rows) : m_rows(std::move(rows)) {}

    bool Select(const std::string& statement, Rows& rows) override {
        rows.clear();
        statements.push_back(statement);
        if (failingCalls.contains(statements.size() - 1))
            return false;
        std::string linkTo;
        std::string id;
        if (Quoted(statement, "g.linkTo='", linkTo)) {
            std::string rootTime;
            Quoted(statement, "g.time>='", rootTime);
            std::vector<GuestRow> found;
            for (const GuestRow& row : m_rows) {
                if (row.linkTo == std::stoul(linkTo) && row.time >= rootTime && OnTicket(row))
                    found.push_back(row);
            }
            std::sort(found.begin(), found.end(), [](const GuestRow& a, const GuestRow& b) {
                return std::pair(a.doorGroup == 0, a.id) < std::pair(b.doorGroup == 0, b.id);
            });
            for (const GuestRow& row : found)
                rows.push_back(Fields(row, false));
        } else if (statement.starts_with("SELECT g.id") && Quoted(statement, "WHERE g.id='", id)) {
            if (const GuestRow* row = Find(std::stoul(id)); row != nullptr && OnTicket(*row))
                rows.push_back(Fields(*row, true));
        } else if (statement.starts_with("SELECT `id`, `linkTo` FROM `guests` WHERE `id`='") &&
                   statement.ends_with("' LIMIT 1") && Quoted(statement, "`id`='", id)) {
            if (const GuestRow* row = Find(std::stoul(id)); row != nullptr)
                rows.push_back({std::to_string(row->id), std::to_string(row->linkTo)});
        } else if (const auto answer = answers.find(statement); answer != answers.end()) {
            if (!answer->second.empty())
                rows.push_back({answer->second});
        } else {
            ADD_FAILURE() << "unexpected statement: " << statement;
            return false;
        }
        return true;
    }

    std::vector<std::string> statements;
    std::set<std::size_t> failingCalls;
    // Statement -> its one field; an empty text gives no row.
    std::map<std::string, std::string> answers;

private:
    // The text between the marker and the next apostrophe.
    static bool Quoted(const std::string& statement, const std::string& marker, std::string& value) {
        const std::size_t start = statement.find(marker);
        if (start == std::string::npos)
            return false;
        const std::size_t end = statement.find('\'', start + marker.size());
        value = statement.substr(start + marker.size(), end - start - marker.size());
        return end != std::string::npos;
    }

    static bool OnTicket(const GuestRow& row) { return !(row.userId != 0 && row.programId == 0); }

    const GuestRow* Find(std::uint32_t id) const {
        const auto row =
            std::find_if(m_rows.begin(), m_rows.end(), [id](const GuestRow& r) { return r.id == id; });
        return row != m_rows.end() ? &*row : nullptr;
    }

    // The fields of either ticket statement; the root statement carries the row's time at 17.
    static std::vector<std::string> Fields(const GuestRow& row, bool root) {
        std::vector<std::string> fields(24, "0");
        fields[0] = std::to_string(row.id);
        fields[1] = std::to_string(row.userId);
        fields[3] = std::to_string(row.doorGroup);
        fields[19] = std::to_string(row.programId);
        if (root)
            fields.insert(fields.begin() + 17, row.time);
        return fields;
    }

    std::vector<GuestRow> m_rows;
};

std::vector<std::uint32_t> Ids(const std::vector<CGuestFeeRow>& rows) {
    std::vector<std::uint32_t> ids;
    for (const CGuestFeeRow& row : rows)
        ids.push_back(row.guestId);
    return ids;
}

std::vector<std::uint32_t> ReadIds(GuestTable& table, std::uint32_t rootId) {
    return Ids(ReadGuestTicketRows(table, rootId, GuestTicketContext{}));
}

using IdList = std::vector<std::uint32_t>;

TEST(GuestTicketChain, LinkedRowsInOrderWithoutRowsOlderThanTheRoot) {
    GuestTable table({{1, 0, "2024-05-01 10:00:00"},
                      {2, 1, "2024-05-01 10:00:05"},
                      {3, 2, "2024-05-01 10:00:09"},
                      {4, 3, "2024-05-01 09:59:59"}});
    EXPECT_EQ(ReadIds(table, 1), (IdList{1, 2, 3}));
    EXPECT_NE(table.statements.back().find("g.time>='2024-05-01 10:00:00'"), std::string::npos)
        << "the followers are compared with the root's time";
}

TEST(GuestTicketChain, GuestRemovedWithAUserIsSkippedAndTheTicketGoesOnAroundIt) {
    // 2 was removed (user kept, program cleared), so 4 was linked to 1; 3 still links to 2.
    GuestTable table({{1, 0}, {2, 1, "2024-05-01 10:00:00", 55, 0}, {3, 2}, {4, 1}});
    EXPECT_EQ(ReadIds(table, 1), (IdList{1, 4}));
}

// Removing the user-less item A of R -> A -> B links B to R, while A keeps its link to R: R has two
// followers. The guests on the ticket come first and the removed item last, so no guest is lost.
TEST(GuestTicketChain, RemovedItemBesideTheGuestAfterItHidesNothing) {
    GuestRow removed{11, 10};
    removed.doorGroup = 0;
    GuestTable table({{10, 0}, removed, {12, 10}, {13, 12}});
    EXPECT_EQ(ReadIds(table, 10), (IdList{10, 12, 13, 11}));

    // A guest issued later behind the removed item (it was the newest row shown) is found too.
    GuestTable later({{10, 0}, removed, {12, 10}, {13, 12}, {14, 11}});
    EXPECT_EQ(ReadIds(later, 10), (IdList{10, 12, 13, 11, 14}));
}

TEST(GuestTicketChain, LinkCycleEndsTheWalk) {
    // The row asked for as root is itself linked behind the last row.
    GuestTable table({{20, 22}, {21, 20}, {22, 21}});
    EXPECT_EQ(ReadIds(table, 20), (IdList{20, 21, 22}));
    EXPECT_EQ(table.statements.size(), 4U); // the root, then the followers of 20, 21 and 22
}

TEST(GuestTicketChain, FailedStatementEndsTheTicketAtTheRowsReadSoFar) {
    GuestTable table({{1, 0}, {2, 1}, {3, 2}});
    table.failingCalls = {2}; // the followers of 2
    EXPECT_EQ(ReadIds(table, 1), (IdList{1, 2}));

    GuestTable rootFails({{1, 0}, {2, 1}});
    rootFails.failingCalls = {0};
    EXPECT_TRUE(ReadIds(rootFails, 1).empty());
    EXPECT_EQ(rootFails.statements.size(), 1U);
}

TEST(GuestTicketChain, RootThatLeftTheTicketStillShowsTheGuestsLinkedToIt) {
    GuestTable table({{30, 0, "2024-05-01 10:00:00", 55, 0}, {31, 30, "2024-05-01 09:00:00"}, {32, 31}});
    EXPECT_EQ(ReadIds(table, 30), (IdList{31, 32}));
    EXPECT_NE(table.statements[1].find("g.time>='' AND g.linkTo='30'"), std::string::npos);
}

TEST(GuestTicketChain, RootZeroIsNoTicket) {
    GuestTable table({{1, 0}});
    EXPECT_TRUE(ReadIds(table, 0).empty());
    EXPECT_TRUE(table.statements.empty()) << "followers of 0 would be every root of the table";
}

// The discount columns are unsigned on the server and may hold anything: read, each is a percentage.
TEST(GuestTicketRow, DiscountsAreReadAsPercentagesFromNoneToAll) {
    const struct {
        const char* column;
        std::int32_t percent;
    } cases[] = {{"15", 15},          {"100", 100}, {"301", 100}, {"2147483600", 100},
                 {"4294967295", 100}, {"-5", 0},    {"", 0}};
    for (const auto& c : cases) {
        std::vector<std::string> fields(25, "0");
        fields[12] = fields[13] = fields[18] = c.column; // base, reached and extra discount
        const CGuestFeeRow row = GuestFeeRowFromFields(fields, TicketStatement::kRoot, GuestTicketContext{});
        EXPECT_EQ(row.baseDiscountPercent, c.percent) << c.column;
        EXPECT_EQ(row.reachedDiscountPercent, c.percent) << c.column;
        EXPECT_EQ(row.extraDiscountPercent, c.percent) << c.column;
    }
}

TEST(GuestTicketRoot, WalksUpTheLinks) {
    GuestTable table({{1, 0}, {2, 1}, {3, 2}});
    EXPECT_EQ(FindGuestTicketRoot(table, 3, 2), 1U);
    EXPECT_EQ(table.statements,
              (std::vector<std::string>{"SELECT `id`, `linkTo` FROM `guests` WHERE `id`='2' LIMIT 1",
                                        "SELECT `id`, `linkTo` FROM `guests` WHERE `id`='1' LIMIT 1"}));

    GuestTable none({});
    EXPECT_EQ(FindGuestTicketRoot(none, 5, 0), 5U);
    EXPECT_EQ(FindGuestTicketRoot(none, 0, 7), 0U) << "the caller found no starting row";
    EXPECT_TRUE(none.statements.empty());
}

TEST(GuestTicketRoot, FailedLookupIsRetriedAFewTimes) {
    GuestTable transient({{1, 0}, {2, 1}});
    transient.failingCalls = {0, 1};
    EXPECT_EQ(FindGuestTicketRoot(transient, 2, 1), 1U);
    EXPECT_EQ(transient.statements.size(), 3U);

    // A link to a row that is gone: after the retries the walk ends at the last row read.
    GuestTable broken({{8, 99}, {9, 8}});
    EXPECT_EQ(FindGuestTicketRoot(broken, 9, 8), 8U);
    EXPECT_EQ(broken.statements.size(), 4U); // 8 once, 99 three times
}

TEST(GuestTicketRoot, LinkCycleEndsAtTheLastRowRead) {
    GuestTable table({{5, 7}, {6, 5}, {7, 6}});
    EXPECT_EQ(FindGuestTicketRoot(table, 7, 6), 5U);
    EXPECT_EQ(table.statements.size(), 2U); // 6, then 5, whose link leads back to 7
}

class GuestTicketContextTest : public testing::Test {
protected:
    void SetUp() override { g_timeUnitInMins = 60; }
    void TearDown() override { g_timeUnitInMins = 60; }

    GuestTicketContext Read(const std::string& timeUnit, const std::string& leavingDelay) {
        GuestTable table({});
        table.answers = {
            {"SELECT `value` FROM `config` WHERE `name`='timeUnitInMins' LIMIT 1", timeUnit},
            {"SELECT `value` FROM `config` WHERE `name`='leavingDelayInMins' LIMIT 1", leavingDelay},
            {"SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`='5' AND `isOverPay`=0", "0"},
            {"SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`='5' AND `isOverPay`!=0", "2"}};
        return ReadGuestTicketContext(table, 5);
    }
};

TEST_F(GuestTicketContextTest, TimeUnitBelowOneMinuteKeepsThePreviousValue) {
    const struct {
        const char* setting; // empty: no row
        std::int32_t expected;
    } steps[] = {{"45", 45}, {"0", 45}, {"-5", 45}, {"perc", 45}, {"", 45}, {"30", 30}};
    for (const auto& step : steps) {
        EXPECT_EQ(Read(step.setting, "15").timeUnitMinutes, step.expected) << "'" << step.setting << "'";
        EXPECT_EQ(g_timeUnitInMins, step.expected) << "'" << step.setting << "'";
    }
}

TEST_F(GuestTicketContextTest, LeavingDelayAndPendingPaymentsOfTheTicket) {
    const GuestTicketContext context = Read("60", "15");
    EXPECT_EQ(context.leavingDelayMinutes, 15);
    EXPECT_FALSE(context.basePaymentPending);
    EXPECT_TRUE(context.overPaymentPending);
    EXPECT_EQ(Read("60", "").leavingDelayMinutes, 0) << "no row: no leaving delay";
}

} // namespace
