// Connections that never log in: slow senders end at the deadlines counted from the connection's
// start, a crowd of them cannot keep an operator out, and neither can a flood from one address.

#include "platform/core/ProcessSetup.h"
#include "tests/devserver/StandInTest.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using DevServerStrangersTest = StandInTest;
// Floods that keep the processors busy on purpose: they run with no other test beside them.
using DevServerFloodTest = StandInTest;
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

// Opens a connection from `source` and drops it with a reset, as a flooding client does (and without
// leaving the port in TIME_WAIT, so that a long churn does not run out of ports): at once, or after
// the server's first bytes (the greeting, for which the server has started the connection's thread).
void OpenAndDrop(std::uint16_t port, const char* source, bool afterTheGreeting) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const linger reset{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
        connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 && afterTheGreeting) {
        pollfd entry{socket, POLLIN, 0};
        char greeting[64];
        if (poll(&entry, 1, WireClient::kReplyWaitMs) > 0) [[maybe_unused]]
            const auto received = recv(socket, greeting, sizeof greeting, 0);
    }
    close(socket);
}

// One address opens and drops connections as fast as it can, from several threads: some reset their
// connections at once, which keeps the listen queue full, and some take the greeting first, so that
// the server starts a thread for each. The accept loop still joins the finished connections'
// threads between its batches (it never holds more than its places and a batch or two), the server
// stays up, and an operator from elsewhere logs in meanwhile.
TEST_F(DevServerFloodTest, AChurnOfConnectionsIsReapedAsItGoesAndAnOperatorGetsIn) {
    ServerOptions options = DefaultOptions();
    options.maxConnections = 32;
    StartServer(options);
    plat::IgnoreSigpipe();
    constexpr int kResetters = 4;
    constexpr int kGreeted = 4;
    constexpr int kEach = 3000;
    std::atomic<int> done{0};
    std::vector<std::thread> churners;
    for (int i = 0; i < kResetters; ++i) {
        churners.emplace_back([&] {
            for (int n = 0; n < kEach; ++n, ++done)
                OpenAndDrop(m_server->Port(), "127.0.0.3", false);
        });
    }
    for (int i = 0; i < kGreeted; ++i) {
        churners.emplace_back([&] {
            for (int n = 0; n < kEach; ++n, ++done)
                OpenAndDrop(m_server->Port(), "127.0.0.3", true);
        });
    }
    constexpr int kAll = (kResetters + kGreeted) * kEach;
    while (done < kAll / 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    WireClient operatorClient;
    const int waitMs = 60000;
    const bool greeted = operatorClient.Connect("127.0.0.1", m_server->Port(), "127.0.0.2", waitMs);
    const bool secured = greeted && operatorClient.StartTls(m_info.ca, "127.0.0.1", waitMs);
    std::string reply;
    if (secured && operatorClient.Send(m_login + '\0' + m_password + '\0'))
        operatorClient.Receive(reply, 256, waitMs);
    const int doneByThen = done;
    for (auto& thread : churners)
        thread.join();

    EXPECT_TRUE(greeted) << operatorClient.Greeting();
    EXPECT_EQ(reply, "+OK\r\n");
    EXPECT_LT(doneByThen, kAll) << "the operator got in only after the churn";
    EXPECT_LE(m_server->PeakConnectionThreads(), options.maxConnections + 2 * DevServer::kAcceptBatch);
    WireClient after;
    EXPECT_TRUE(after.Connect("127.0.0.1", m_server->Port(), {}, waitMs)) << "no greeting after the churn";
    EXPECT_EQ(LoggedInClient()->Command(26), 0);
}

// A flood of connections from one address that fills every place: a newcomer from that address is
// told the server is busy or takes the place of one of its own address's connections, never the place
// of a slow handshake from another address, which still logs in.
TEST_F(DevServerFloodTest, AFloodFromOneAddressNeverPushesOutAnotherAddressesHandshake) {
    ServerOptions options = DefaultOptions();
    options.maxConnections = 8;
    options.maxPendingLogins = 2;
    // Every waiting connection may give way at once: the address is all that protects the slow one.
    options.pendingLoginGraceMs = 0;
    options.handshakeTimeoutMs = options.loginTimeoutMs = 120000;
    StartServer(options);
    WireClient slow;
    ASSERT_TRUE(slow.Connect("127.0.0.1", m_server->Port(), "127.0.0.2"));
    ASSERT_EQ(slow.Greeting().front(), '+');

    std::vector<std::unique_ptr<WireClient>> flood;
    for (int i = 0; i < 20; ++i) {
        flood.push_back(std::make_unique<WireClient>());
        ASSERT_TRUE(flood.back()->Connect("127.0.0.1", m_server->Port(), "127.0.0.3")) << "connection " << i;
    }
    EXPECT_FALSE(slow.ServerClosed(200)) << "the slow handshake was cut off";
    ASSERT_TRUE(slow.StartTls(m_info.ca, "127.0.0.1"));
    EXPECT_EQ(slow.LogIn(m_login, m_password), "+OK\r\n");
    EXPECT_FALSE(Logged("(127.0.0.2) gave way"));
    EXPECT_TRUE(Logged("(127.0.0.3) gave way")) << "the flood's own connections make room for it";
}

} // namespace
