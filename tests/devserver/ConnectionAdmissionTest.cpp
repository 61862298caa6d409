// Who gives way to a newcomer when the connection table is crowded: decided by source address, so
// that neither a crowd of honest logins nor a flood from one address cuts anyone off who should stay.

#include "devserver/ConnectionAdmission.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Clock = ConnectionAdmission::Clock;

// One connection that has not logged in yet: its source address, and how long it has waited, which
// the loop below turns into a connect time counted back from a single shared now.
struct Waiting {
    const char* address;
    int waitedMs;
};

// One situation and its expected verdict: the waiting connections, the count of live ones, the
// newcomer's address, whether the table counts as full, and the indices into pending that may give
// way, in the order the verdict names them.
struct Case {
    const char* name;
    std::vector<Waiting> pending;
    int live;
    const char* newcomer;
    bool full;
    std::vector<std::size_t> mayGiveWay;
};

TEST(ConnectionAdmission, ChoosesWhoGivesWayByAddressAndWaitingTime) {
    // Eight places, two of them for connections not logged in yet; one second of grace.
    const ConnectionAdmission admission(8, 2, std::chrono::milliseconds(1000));
    // In the busiest-address case, f holds three waiting places against h's one, so f's two past
    // the one-second grace (indices 1 and 2) go first, then h's own (0); f's third, waiting only
    // 10 ms, stays.
    const Case cases[] = {
        {"within the share: nobody", {{"a", 5000}}, 3, "b", false, {}},
        {"over the share, all within the grace: the newcomer gets a place of its own",
         {{"a", 10}, {"b", 10}},
         3,
         "c",
         false,
         {}},
        {"over the share: the newcomer's own address makes room, oldest first",
         {{"a", 3000}, {"a", 2000}},
         2,
         "a",
         false,
         {0, 1}},
        {"over the share: a lone waiting connection does not give way to a newcomer from a busier address",
         {{"h", 9000}, {"f", 3000}, {"f", 2000}},
         3,
         "f",
         false,
         {1, 2}},
        {"over the share: the busiest address gives way first, then addresses as busy as the newcomer's",
         {{"h", 9000}, {"f", 3000}, {"f", 2000}, {"f", 10}},
         4,
         "h",
         false,
         {1, 2, 0}},
        {"full of single logins, each within the grace: the newcomer is refused",
         {{"a", 10}, {"b", 10}, {"c", 10}},
         8,
         "d",
         true,
         {}},
        {"full of single logins, one past the grace: it gives way",
         {{"a", 10}, {"b", 3000}},
         8,
         "d",
         true,
         {1}},
        {"full: an address holding more places than the newcomer's would gives way at once",
         {{"h", 10}, {"f", 10}, {"f", 20}},
         8,
         "g",
         true,
         {2, 1}},
        {"full: a flood's newcomer within the grace is refused, other addresses keep their places",
         {{"h", 10}, {"f", 10}, {"f", 20}},
         8,
         "f",
         true,
         {}},
    };
    // One now serves both for backdating the waiting connections and for Consider, so each waited
    // time is exact, and 10 ms sits within the grace while 3000 ms is past it.
    const auto now = Clock::now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ConnectionAdmission::Pending> pending;
        for (const Waiting& waiting : c.pending)
            pending.push_back({waiting.address, now - std::chrono::milliseconds(waiting.waitedMs)});
        // The same const admission judges every case, so no verdict depends on an earlier case.
        const auto verdict = admission.Consider(pending, c.live, c.newcomer, now);
        EXPECT_EQ(verdict.full, c.full);
        EXPECT_EQ(verdict.mayGiveWay, c.mayGiveWay);
    }
}

} // namespace
