// Connections that never log in: slow senders end at the deadlines counted from the connection's
// start, and a crowd of them cannot keep an operator out.

#include "tests/devserver/StandInTest.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

using DevServerStrangersTest = StandInTest;
using Clock = std::chrono::steady_clock;

constexpr int kHandshakeMs = 600;
constexpr int kLoginMs = 1200;

// How long the server kept the link from `start`: the client stays silent, or sends one byte every
// 100 ms; nothing when the link was still open after `limit`.
std::optional<std::chrono::milliseconds> LinkLifetime(WireClient& client, Clock::time_point start, bool drip,
                                                      std::chrono::milliseconds limit) {
    while (Clock::now() - start < limit) {
        if ((drip && !client.Send("a")) || client.ServerClosed(100))
            return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }
    return std::nullopt;
}

TEST_F(DevServerStrangersTest, SlowSendersEndAtTheirDeadlinesFromTheStart) {
    ServerOptions options = DefaultOptions();
    options.handshakeTimeoutMs = kHandshakeMs;
    options.loginTimeoutMs = kLoginMs;
    StartServer(options);
    struct Case {
        const char* name;
        bool handshakeFirst; // complete the handshake, then send
        std::string prelude;
        bool drip;
        int deadlineMs;
    } const cases[] = {
        {"silent after the greeting", false, "", false, kHandshakeMs},
        // A record header that promises 16 KiB, then its body a byte at a time.
        {"a handshake record a byte at a time", false, std::string("\x16\x03\x01\x40\x00", 5), true,
         kHandshakeMs},
        {"a login frame a byte at a time", true, "", true, kLoginMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WireClient client;
        const auto start = Clock::now();
        ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
        if (c.handshakeFirst) {
            ASSERT_TRUE(client.StartTls(m_info.ca, "127.0.0.1"));
        }
        if (!c.prelude.empty()) {
            ASSERT_TRUE(client.Send(c.prelude));
        }
        // A link whose deadline were not kept, or were counted from the last byte, would stay open
        // while the client drips: watched far longer than a busy machine can delay the close.
        const auto lasted =
            LinkLifetime(client, start, c.drip, std::chrono::milliseconds(c.deadlineMs + 30000));
        ASSERT_TRUE(lasted.has_value()) << "still open";
        EXPECT_GE(lasted->count(), c.deadlineMs - 50);
        EXPECT_LT(lasted->count(), c.deadlineMs + 15000);
    }
    EXPECT_EQ(LoggedInClient()->Command(26), 0);
}

TEST_F(DevServerStrangersTest, ACrowdOfStrangersNeverKeepsAnOperatorOut) {
    ServerOptions options = DefaultOptions();
    options.maxConnections = 6;
    options.maxPendingLogins = 2;
    // Strangers give way beyond their share at once, not only after waiting a while.
    options.pendingLoginGraceMs = 0;
    StartServer(options);
    auto first = LoggedInClient();

    // Ten connections that stay silent after the greeting: they may hold two places at most.
    std::vector<std::unique_ptr<WireClient>> strangers;
    for (int i = 0; i < 10; ++i) {
        strangers.push_back(std::make_unique<WireClient>());
        ASSERT_TRUE(strangers.back()->Connect("127.0.0.1", m_server->Port()));
        EXPECT_EQ(strangers.back()->Greeting().front(), '+') << "a newcomer always gets a place";
    }
    auto second = LoggedInClient();
    EXPECT_EQ(first->Command(26), 0);
    EXPECT_EQ(second->Command(26), 0);
    int stillOpen = 0;
    for (auto& stranger : strangers)
        stillOpen += stranger->ServerClosed(200) ? 0 : 1;
    EXPECT_LE(stillOpen, 2);
    EXPECT_TRUE(Logged("gave way to a newer one"));

    // Logged-in connections keep their places: with all six taken, a newcomer is told the server
    // is busy.
    std::vector<std::unique_ptr<WireClient>> operators;
    for (int i = 0; i < 4; ++i)
        operators.push_back(LoggedInClient());
    WireClient newcomer;
    ASSERT_TRUE(newcomer.Connect("127.0.0.1", m_server->Port()));
    EXPECT_EQ(newcomer.Greeting(), "-ERR busy\r\n");
    EXPECT_TRUE(Logged("refused: all 6 connections in use"));
    for (auto& client : operators)
        EXPECT_EQ(client->Command(26), 0);
}

} // namespace
