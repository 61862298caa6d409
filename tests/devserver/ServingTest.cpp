// The server as a whole: unknown commands, the bus commands, many clients at once and its own work.

#include "tests/devserver/StandInTest.h"
#include "tests/support/StatementsAtExit.h"

#include <chrono>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using DevServerServingTest = StandInTest;

// Each of the four byte values opens its own connection. The server answers with the single byte
// \x01 and closes that link only.
TEST_F(DevServerServingTest, GarbageCommandByteEndsOnlyItsOwnConnection) {
    StartServer();
    auto bystander = LoggedInClient();
    for (const std::uint8_t garbage : {0, 3, 99, 255}) {
        SCOPED_TRACE(int(garbage));
        auto client = LoggedInClient();
        ASSERT_TRUE(client->Send(std::string(1, static_cast<char>(garbage)) + "trailing bytes"));
        EXPECT_EQ(client->ReceiveOnce(1), std::string(1, '\x01'));
        EXPECT_TRUE(client->ServerClosed());
    }
    // The bystander was logged in before any garbage was sent; its zero acknowledgment shows the
    // other connections ended without taking it along.
    EXPECT_EQ(bystander->Command(26), 0);
    EXPECT_EQ(LoggedInClient()->Command(26), 0) << "new connections are still served";
}

TEST_F(DevServerServingTest, BusCommandsFindNoBusYet) {
    StartServer();
    auto client = LoggedInClient();
    // ReceiveExact consumes the whole 1286-byte reply, so the slot commands that follow read their
    // own answers and not its leftovers.
    for (const int bus : {0, 3, 254}) {
        SCOPED_TRACE(bus);
        ASSERT_TRUE(client->Send(std::string{4, static_cast<char>(bus)}));
        const auto information = client->ReceiveExact(1286);
        ASSERT_TRUE(information.has_value());
        EXPECT_EQ(information->at(772), '\0') << "not in use";
        for (const std::uint8_t command : {7, 8, 30})
            EXPECT_EQ(client->SlotCommand(command, bus), 0) << "command " << int(command);
    }
    // A node command is always 261 bytes; with no device behind the bus it fails, and the request
    // is still taken whole.
    std::string nodeCommand{9, 3, 5, static_cast<char>(131), 10};
    // Five header bytes plus 10 plus 246 make 261, which the next line checks before sending.
    nodeCommand += std::string(10, '\x11') + std::string(246, '\0');
    ASSERT_EQ(nodeCommand.size(), 261u);
    ASSERT_TRUE(client->Send(nodeCommand));
    EXPECT_EQ(client->ReceiveOnce(1), std::string(1, '\x01'));
    ASSERT_TRUE(client->Send(std::string{21, 3, 9} + std::string("QRX\0\x05\x02\0\x5C\x5E", 9)));
    EXPECT_EQ(client->ReceiveOnce(1), std::string(1, '\x01'));
    // Up to 4096 bytes are read, so any reply longer than the single byte shows up as a mismatch.
    for (const std::uint8_t read : {10, 28, 22}) {
        ASSERT_TRUE(client->Send(std::string{static_cast<char>(read), 3}));
        EXPECT_EQ(client->ReceiveOnce(4096), std::string(1, '\x01')) << "command " << int(read);
    }
    EXPECT_EQ(client->Command(29), 0) << "share settings taken up";
    EXPECT_EQ(client->Command(26), 0);
}

// Sixteen threads each log in on their own connection and run five rounds. Each thread writes
// failures only to its own element, so no lock is needed, and the results are checked after all
// threads join.
TEST_F(DevServerServingTest, ManyClientsAtOnce) {
    StartServer();
    constexpr int kClients = 16;
    std::vector<std::thread> threads;
    std::vector<std::string> failures(kClients);
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            WireClient client;
            if (!client.Open("127.0.0.1", m_server->Port(), m_info.ca, m_login, m_password)) {
                failures[static_cast<std::size_t>(i)] = "login";
                return;
            }
            for (int round = 0; round < 5; ++round) {
                // Each round selects a value unique across clients: client 3 in round 2 selects
                // 3002. A result delivered to the wrong client or round would therefore not match.
                const std::string value = std::to_string(i * 1000 + round);
                // round % 4 cycles through slots 0 to 3, so round 4 reuses slot 0.
                const std::string name = client.QueryExtended(round % 4, "SELECT " + value);
                const auto archive = client.Download(".\\" + name);
                const auto entries = archive ? ReadZipEntries(*archive) : std::nullopt;
                // The result_rows entry must hold the value followed by one NUL byte. A failed
                // download, an unreadable archive or other content marks the round as failed.
                if (!entries || entries->at("result_rows") != value + std::string(1, '\0')) {
                    failures[static_cast<std::size_t>(i)] = "round " + std::to_string(round);
                    return;
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < kClients; ++i)
        EXPECT_EQ(failures[static_cast<std::size_t>(i)], "") << "client " << i;
}

TEST_F(DevServerServingTest, ServerWorkRunsInTheDatabaseAtItsInterval) {
    ServerOptions options = DefaultOptions();
    options.serverWorkIntervalMs = 50;
    // The door id is 4,000,000,000 plus the pid modulo 100,000,000; pid 12345 gives 4000012345. It
    // stays below the unsigned 32-bit limit and differs between processes with different pids.
    const std::string door = std::to_string(4'000'000'000u + static_cast<unsigned>(getpid()) % 100'000'000u);
    m_database->Execute("INSERT INTO `lifesignals` (`doorId`, `simulatedOnline`) VALUES (" + door + ", 1)");
    const StatementsAtExit cleanup(*m_database, "DELETE FROM `lifesignals` WHERE `doorId`=" + door);
    StartServer(options);

    // Polls every 50 ms for up to 60 s, as long as lastLifeSignal still starts with 0000.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string lastSignal;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        lastSignal =
            m_database->QueryValue("SELECT `lastLifeSignal` FROM `lifesignals` WHERE `doorId`=" + door);
    } while (lastSignal.starts_with("0000") && std::chrono::steady_clock::now() < deadline);
    EXPECT_FALSE(lastSignal.starts_with("0000")) << "the simulated controller never signalled";
}

TEST_F(DevServerServingTest, SlotsBeyondTheDatabaseSessionsAreRefusedAndLogged) {
    ServerOptions options = DefaultOptions();
    // With three sessions, slots 0 to 2 get one each and slot 3, the fourth, finds none.
    options.maxDatabaseSessions = 3;
    StartServer(options);
    auto first = LoggedInClient();
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NE(first->QueryExtended(slot, "SELECT 1").front(), '-') << "slot " << slot;
    // A reply starting with '-' is the refusal, and the log line names both the slot and the
    // limit.
    EXPECT_EQ(first->QueryExtended(3, "SELECT 1").front(), '-');
    EXPECT_TRUE(Logged("slot 3 refused: all 3 database sessions"));
    EXPECT_EQ(first->Command(26), 0) << "a refused slot keeps the link";
    auto second = LoggedInClient();
    // The second client's slot is refused as well, because the first client still holds all three
    // sessions.
    EXPECT_NE(second->SlotCommand(13, 0), 0) << "the legacy road is refused too";

    // The sessions of a connection that ended are free again.
    first.reset();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::optional<std::uint8_t> ack;
    while ((ack = second->SlotCommand(13, 0)) == 1 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ack, 0);
    EXPECT_EQ(second->Query(0, "SELECT 1"), 0);
}

TEST_F(DevServerServingTest, QuerySlotsAskTheDatabaseForNoMoreSessionsThanItTakes) {
    // Read before any server starts, to set the second run's connection limit to what the database
    // allows.
    const int databaseLimit = std::stoi(m_database->QueryValue("SELECT @@max_connections"));
    // The fixture's database is set up as the demo's: every slot of 256 connections finds a session.
    StartServer();
    // The default options ask for 256 connections times 4 slots, 1024 sessions, so no refusal is
    // logged.
    EXPECT_EQ(m_server->DatabaseSessionLimit(), 256 * 4);
    EXPECT_FALSE(Logged("further slots are refused"));
    // Stops the first server before StartServer replaces it in m_server.
    m_server->Stop();

    ServerOptions options = DefaultOptions();
    options.maxConnections = databaseLimit;
    StartServer(options);
    // With as many connections as the database allows, their slots would need more sessions than
    // it has. The server therefore sets a lower limit and logs the refusal.
    EXPECT_LT(m_server->DatabaseSessionLimit(), databaseLimit);
    EXPECT_TRUE(Logged("further slots are refused"));
}

} // namespace
