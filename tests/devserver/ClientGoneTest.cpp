// A statement whose client has gone, or whose server stops, is ended on the database instead of
// running on and holding its session and its thread.

#include "tests/devserver/StandInTest.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

using DevServerClientGoneTest = StandInTest;
using Clock = std::chrono::steady_clock;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto giveUp = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// How long a sleeper is waited for, to start or to end: half its minute, so that one left running is
// told from one ended late on a busy machine.
constexpr std::chrono::seconds kSleeperWait(30);

// A statement that would run for a minute; its column name finds it in the database's process list.
std::string Sleeper(const std::string& marker) {
    return "SELECT SLEEP(60) AS `" + marker + "`";
}

class Sleepers {
public:
    explicit Sleepers(DevServerDatabase& database) : m_database(database) {}
    int Running(const std::string& marker) const {
        return std::stoi(m_database.QueryValue("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                               "WHERE ID <> CONNECTION_ID() AND INFO LIKE '%" +
                                               marker + "%'"));
    }

private:
    DevServerDatabase& m_database;
};

void StartSleeper(WireClient& client, bool extended, const std::string& marker) {
    if (extended) {
        // The name comes back while the statement goes on.
        const std::string name = client.QueryExtended(0, Sleeper(marker));
        ASSERT_FALSE(name.empty());
        ASSERT_NE(name.front(), '-');
    } else {
        // The acknowledgement would come only when the statement has ended: not waited for.
        ASSERT_TRUE(client.Send(std::string{15, 0} + Sleeper(marker) + std::string(1, '\0')));
    }
}

TEST_F(DevServerClientGoneTest, AStatementEndsWithItsClient) {
    ServerOptions options = DefaultOptions();
    options.extendedSyncWaitMs = 100;
    StartServer(options);
    const Sleepers sleepers(*m_database);
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended road" : "legacy road");
        const std::string marker = DevServerDatabase::UniqueName("sleeper");
        auto client = LoggedInClient();
        StartSleeper(*client, extended, marker);
        ASSERT_TRUE(WaitUntil([&] { return sleepers.Running(marker) == 1; }, kSleeperWait));
        client.reset();
        EXPECT_TRUE(WaitUntil([&] { return sleepers.Running(marker) == 0; }, kSleeperWait))
            << "still running after its client went";
    }
    EXPECT_EQ(LoggedInClient()->Command(26), 0);
}

TEST_F(DevServerClientGoneTest, StoppingTheServerEndsRunningStatements) {
    ServerOptions options = DefaultOptions();
    options.extendedSyncWaitMs = 100;
    StartServer(options);
    const Sleepers sleepers(*m_database);
    const std::string marker = DevServerDatabase::UniqueName("sleeper");
    auto legacy = LoggedInClient();
    auto extended = LoggedInClient();
    StartSleeper(*legacy, false, marker);
    StartSleeper(*extended, true, marker);
    ASSERT_TRUE(WaitUntil([&] { return sleepers.Running(marker) == 2; }, kSleeperWait));
    const auto start = Clock::now();
    m_server->Stop();
    // Far below the sleepers' minute: the stop did not wait for them.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    EXPECT_TRUE(WaitUntil([&] { return sleepers.Running(marker) == 0; }, kSleeperWait));
}

} // namespace
