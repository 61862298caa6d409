// Connection set-up as the client goes through it: greeting, TLS, login frame, session id, ping;
// and how operator passwords rest in the database.

#include "devserver/LoginThrottle.h"
#include "devserver/PasswordChecker.h"
#include "tests/devserver/StandInTest.h"
#include "tests/support/StatementsAtExit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <latch>
#include <map>
#include <memory>
#include <openssl/evp.h>
#include <thread>
#include <vector>

namespace {

using DevServerLoginTest = StandInTest;

TEST_F(DevServerLoginTest, GreetingOffersTlsOnlyWithCertificateAndKey) {
    for (const bool withCertificate : {true, false}) {
        SCOPED_TRACE(withCertificate ? "with certificate" : "without certificate");
        ServerOptions options = DefaultOptions();
        if (!withCertificate)
            options.certificateFile = options.keyFile = "";
        StartServer(options);
        WireClient client;
        ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
        EXPECT_EQ(client.Greeting().front(), '+');
        EXPECT_EQ(client.GreetingOffersTls(), withCertificate);
        // Without TLS the login frame travels plain and is still answered.
        if (!withCertificate) {
            EXPECT_EQ(client.LogIn(m_login, m_password).front(), '+');
        }
        m_server->Stop();
    }
}

TEST_F(DevServerLoginTest, TlsVerifiesAgainstTheCaForAddressAndName) {
    StartServer();
    for (const char* expectedHost : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(expectedHost);
        WireClient client;
        ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
        EXPECT_TRUE(client.StartTls(m_info.ca, expectedHost));
        EXPECT_EQ(client.LogIn(m_login, m_password), "+OK\r\n");
    }
    WireClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
    EXPECT_FALSE(client.StartTls(m_info.ca, "wrong.example"));
}

TEST_F(DevServerLoginTest, OnlyTheRightPasswordLogsIn) {
    ServerOptions options = DefaultOptions();
    options.loginFailureDelayMs = 200;
    StartServer(options);
    const std::string noPassword = DevServerDatabase::UniqueName("nopw");
    m_database->CreateOperator(noPassword, "");
    const StatementsAtExit cleanup(*m_database, DevServerDatabase::DeleteOperatorStatement(noPassword));
    struct Case {
        const char* name;
        std::string login;
        std::string password;
        bool accepted;
    } const cases[] = {
        {"right password", m_login, m_password, true},
        // The name as `installers` holds it, not as the table's collation would match it.
        {"login name in other letter case", "OP" + m_login.substr(2), m_password, false},
        {"login name with a trailing blank", m_login + " ", m_password, false},
        {"wrong password", m_login, m_password + "x", false},
        {"password in other letter case", m_login, "PW" + m_password.substr(2), false},
        {"empty password", m_login, "", false},
        {"unknown operator", m_login + "x", m_password, false},
        {"account without password", noPassword, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WireClient client;
        ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
        ASSERT_TRUE(client.StartTls(m_info.ca, "127.0.0.1"));
        const auto start = std::chrono::steady_clock::now();
        const std::string reply = client.LogIn(c.login, c.password);
        ASSERT_FALSE(reply.empty());
        EXPECT_EQ(reply.front() == '+', c.accepted) << reply;
        if (!c.accepted) {
            // Refusals are answered only after the pause that slows down guessing, then the link ends.
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
            EXPECT_TRUE(client.ServerClosed());
        }
    }
}

TEST_F(DevServerLoginTest, SessionIdAndPingAfterLogin) {
    StartServer();
    auto first = LoggedInClient();
    auto second = LoggedInClient();
    ASSERT_TRUE(first->Send(std::string(1, 27)));
    const std::string firstId = first->ReceiveOnce(8);
    ASSERT_TRUE(second->Send(std::string(1, 27)));
    const std::string secondId = second->ReceiveOnce(8);
    EXPECT_EQ(firstId.size(), 8u);
    EXPECT_EQ(secondId.size(), 8u);
    EXPECT_NE(firstId, secondId);
    EXPECT_EQ(first->Command(26), 0);
    EXPECT_EQ(first->Command(26), 0);
}

TEST_F(DevServerLoginTest, AnythingButALoginFrameFirstEndsTheConnection) {
    ServerOptions options = DefaultOptions();
    options.maxLoginFieldBytes = 64;
    StartServer(options);
    const std::string cases[] = {
        std::string(1, 26),                                     // ping
        std::string{15, 0} + "SELECT 1" + std::string(1, '\0'), // a statement
        std::string(100, 'a'),                                  // a login name over the cap
    };
    for (const auto& request : cases) {
        WireClient client;
        ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
        ASSERT_TRUE(client.StartTls(m_info.ca, "127.0.0.1"));
        ASSERT_TRUE(client.Send(request));
        EXPECT_TRUE(client.ServerClosed()) << "request of " << request.size() << " bytes";
    }
}

// Wrong passwords sent at the same moment over connections of their own, each with its login name
// and source address. Every one is refused.
void GuessTogether(std::uint16_t port, const std::string& ca,
                   const std::vector<std::pair<std::string, std::string>>& guesses) {
    std::latch ready(static_cast<std::ptrdiff_t>(guesses.size()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < guesses.size(); ++i) {
        threads.emplace_back([&, i] {
            WireClient client;
            const bool linked =
                client.Connect("127.0.0.1", port, guesses[i].second) && client.StartTls(ca, "127.0.0.1");
            ready.arrive_and_wait();
            const std::string reply = linked ? client.LogIn(guesses[i].first, "guess") : "";
            EXPECT_EQ(reply.substr(0, 1), "-") << guesses[i].first << " from " << guesses[i].second;
        });
    }
    for (auto& thread : threads)
        thread.join();
}

// The stand-in's record of the password checks made for these addresses, in the order they ended.
std::vector<LoginThrottle::CheckRecord> ChecksFrom(const DevServer& server,
                                                   const std::vector<std::string>& addresses) {
    std::vector<LoginThrottle::CheckRecord> checks;
    for (const auto& check : server.LoginChecks().FinishedChecks())
        if (std::find(addresses.begin(), addresses.end(), check.address) != addresses.end())
            checks.push_back(check);
    return checks;
}

// What the throttle promises, read from its record rather than from the clock of a machine that may
// be slow: an address has one check at a time, and after a refusal its next check begins no sooner
// than the pause after that refusal's end; a check waits for no address but its own.
TEST_F(DevServerLoginTest, GuessesAreThrottledPerAddressWhateverTheName) {
    ServerOptions options = DefaultOptions();
    options.loginFailureDelayMs = 300;
    StartServer(options);
    const auto pause = std::chrono::milliseconds(options.loginFailureDelayMs);
    constexpr int kGuesses = 6;
    struct Case {
        const char* name;
        bool oneName;
        bool oneAddress;
    } const cases[] = {
        {"one name from one address", true, true},
        {"many names from one address", false, true},
        {"one name from many addresses", true, false},
        {"many names from many addresses", false, false},
    };
    int nextAddress = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> guesses;
        std::vector<std::string> addresses;
        for (int i = 0; i < kGuesses; ++i) {
            const std::string address =
                "127.0.0." + std::to_string(c.oneAddress ? nextAddress : nextAddress + i);
            guesses.emplace_back(c.oneName ? m_login : DevServerDatabase::UniqueName("guess"), address);
            if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
                addresses.push_back(address);
        }
        nextAddress += kGuesses;
        GuessTogether(m_server->Port(), m_info.ca, guesses);

        const auto checks = ChecksFrom(*m_server, addresses);
        ASSERT_EQ(checks.size(), static_cast<std::size_t>(kGuesses));
        for (std::size_t i = 0; i < checks.size(); ++i) {
            EXPECT_EQ(checks[i].outcome, LoginThrottle::Outcome::Refused);
            if (!c.oneAddress) {
                // Guesses from elsewhere do not wait for each other, so they cannot keep anyone's
                // login waiting.
                EXPECT_FALSE(checks[i].waitedForItsTurn) << "check " << i << " from " << checks[i].address;
            } else if (i > 0) {
                // However many connections carry them, one address gets one guess per pause.
                EXPECT_GE(checks[i].admitted, checks[i - 1].finished + pause) << "check " << i;
            }
        }
    }
    WireClient afterwards;
    EXPECT_TRUE(afterwards.Open("127.0.0.1", m_server->Port(), m_info.ca, m_login, m_password, "127.0.0.2"));
}

// Forty connections from addresses of their own keep guessing the operator's password; the operator,
// from another address, types the right one and is let in, without waiting behind their refusals:
// its check took its turn at once, and the checks of the guessers' addresses kept theirs.
TEST_F(DevServerLoginTest, GuessesFromElsewhereNeverKeepTheRightPasswordOut) {
    ServerOptions options = DefaultOptions();
    options.loginFailureDelayMs = 1000;
    StartServer(options);
    constexpr int kGuessers = 40;
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuessers; ++i) {
        guessers.emplace_back([&, i] {
            const std::string address = "127.0.0." + std::to_string(2 + i);
            while (!stop) {
                WireClient client;
                if (client.Connect("127.0.0.1", m_server->Port(), address) &&
                    client.StartTls(m_info.ca, "127.0.0.1") &&
                    client.LogIn(m_login, "guess").substr(0, 1) == "-")
                    ++refused;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // The guessing is under way: the name has been refused to several of the addresses.
    for (int wait = 0; wait < 1200 && refused < 5; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int refusedBefore = refused;
    WireClient operatorClient;
    const bool loggedIn = operatorClient.Open("127.0.0.1", m_server->Port(), m_info.ca, m_login, m_password);
    stop = true;
    for (auto& thread : guessers)
        thread.join();
    EXPECT_GE(refusedBefore, 5);
    EXPECT_TRUE(loggedIn);
    const auto operatorChecks = ChecksFrom(*m_server, {"127.0.0.1"});
    ASSERT_EQ(operatorChecks.size(), 1u);
    EXPECT_EQ(operatorChecks[0].outcome, LoginThrottle::Outcome::Accepted);
    EXPECT_FALSE(operatorChecks[0].waitedForItsTurn);
}

// How one login of a crowd ended, as its client saw it.
enum class CrowdLogin {
    Answered,
    RefusedAsBusy, // "-ERR busy" in place of the greeting
    ConnectFailed,
    GreetingTimedOut,
    ClosedBeforeGreeting,
    HandshakeTimedOut,
    ClosedInHandshake,
    AnswerTimedOut,
    ClosedWithoutAnswer
};

const char* Told(CrowdLogin outcome) {
    switch (outcome) {
    case CrowdLogin::Answered:
        return "answered";
    case CrowdLogin::RefusedAsBusy:
        return "refused as busy";
    case CrowdLogin::ConnectFailed:
        return "the client could not connect";
    case CrowdLogin::GreetingTimedOut:
        return "no greeting within the client's wait";
    case CrowdLogin::ClosedBeforeGreeting:
        return "closed by the stand-in before its greeting";
    case CrowdLogin::HandshakeTimedOut:
        return "TLS handshake not finished within the client's wait";
    case CrowdLogin::ClosedInHandshake:
        return "closed by the stand-in in the TLS handshake";
    case CrowdLogin::AnswerTimedOut:
        return "no answer within the client's wait";
    case CrowdLogin::ClosedWithoutAnswer:
        return "closed by the stand-in without an answer";
    }
    return "?";
}

// One login of a crowd; with `loggedIn` the client keeps its connection (and so its place) there.
CrowdLogin LogInAsOneOfACrowd(std::uint16_t port, const std::string& ca, const std::string& source,
                              const std::string& loginFrame, int waitMs,
                              std::unique_ptr<WireClient>* loggedIn = nullptr) {
    auto client = std::make_unique<WireClient>();
    if (!client->Connect("127.0.0.1", port, source, waitMs)) {
        if (!client->Linked())
            return CrowdLogin::ConnectFailed;
        return client->GreetingReceived() == WireClient::Received::TimedOut
                   ? CrowdLogin::GreetingTimedOut
                   : CrowdLogin::ClosedBeforeGreeting;
    }
    if (client->Greeting() == "-ERR busy\r\n")
        return CrowdLogin::RefusedAsBusy;
    if (!client->StartTls(ca, "127.0.0.1", waitMs))
        return client->HandshakeTimedOut() ? CrowdLogin::HandshakeTimedOut : CrowdLogin::ClosedInHandshake;
    if (!client->Send(loginFrame))
        return CrowdLogin::ClosedWithoutAnswer;
    std::string reply;
    switch (client->Receive(reply, 256, waitMs)) {
    case WireClient::Received::Data:
        if (loggedIn != nullptr && reply == "+OK\r\n")
            *loggedIn = std::move(client);
        return CrowdLogin::Answered;
    case WireClient::Received::TimedOut:
        return CrowdLogin::AnswerTimedOut;
    case WireClient::Received::Closed:
        break;
    }
    return CrowdLogin::ClosedWithoutAnswer;
}

// How the crowd's logins ended, counted: `told` gets the counts for a failure message.
std::map<CrowdLogin, int> Counted(const std::vector<CrowdLogin>& outcomes, std::string& told) {
    std::map<CrowdLogin, int> counted;
    for (const CrowdLogin outcome : outcomes)
        ++counted[outcome];
    for (const auto& [outcome, count] : counted)
        told += std::string("\n  ") + Told(outcome) + ": " + std::to_string(count);
    return counted;
}

// The listen queue's length the system allows a listener (net.core.somaxconn).
unsigned SystemListenBacklog() {
    unsigned backlog = 0;
    std::ifstream("/proc/sys/net/core/somaxconn") >> backlog;
    return backlog;
}

// Two hundred logins of one name at once, below the server's connection limit: every one is answered
// and none is closed without a word, even though they are more than the share of connections that
// may wait for their login. The clients wait longer than any deadline of the server's, so whatever
// is not answered is the server's doing, whatever the speed of the machine.
//
// The kernel retries a dropped handshake for long enough to get through within those waits, so the
// answers alone cannot show that the crowd was never dropped: the stand-in's own record does. Its
// listen queue is as long as it asked for, within what the system allows, and every wake of its
// accept loop took all the connections that were waiting up to its batch, and no more than a batch,
// instead of one per wake while the queue fills or so many that finished threads wait to be joined.
// The crowd gathers while the loop is held, so that a wake finds more waiting than a batch takes; no
// wake comes before the release.
TEST_F(DevServerLoginTest, ACrowdOfLoginsBelowTheConnectionLimitIsAnsweredEveryOne) {
    ServerOptions options = DefaultOptions();
    ASSERT_EQ(options.maxConnections, 256);
    // Two hundred TLS handshakes and password checks take a slow machine well past the usual times:
    // the crowd is what is tested here, not the deadlines, so none of them cuts a connection off.
    options.handshakeTimeoutMs = options.loginTimeoutMs = options.pendingLoginGraceMs = 120000;
    StartServer(options);
    m_server->HoldAccepting(true);
    constexpr int kCrowd = 200;
    static_assert(kCrowd > DevServer::kAcceptBatch);
    const int clientWaitMs = options.loginTimeoutMs + 30000;
    std::vector<CrowdLogin> outcomes(kCrowd, CrowdLogin::ConnectFailed);
    std::latch ready(kCrowd);
    std::vector<std::thread> threads;
    for (int i = 0; i < kCrowd; ++i) {
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            outcomes[static_cast<std::size_t>(i)] =
                LogInAsOneOfACrowd(m_server->Port(), m_info.ca, "127.0.0." + std::to_string(2 + i % 20),
                                   m_login + '\0' + m_password + '\0', clientWaitMs);
        });
    }
    // Released once more than a batch waits, or after two minutes, when the check below tells.
    for (int wait = 0; wait < 2400 && m_server->WaitingConnections() <= DevServer::kAcceptBatch; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The stand-in records every wake that took a connection, when the wake is done: once a pass of
    // the loop begun after the crowd gathered is over, a loop that does not keep the hold has taken
    // some of the crowd and recorded it, and the wakes checked below would not be the crowd's.
    const std::uint64_t passes = m_server->AcceptLoopPasses();
    for (int wait = 0; wait < 2400 && m_server->AcceptLoopPasses() < passes + 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::size_t wakesWhileHeld = m_server->AcceptWakes().size();
    m_server->HoldAccepting(false);
    EXPECT_EQ(wakesWhileHeld, 0u) << "the accept loop took connections while it was held";
    for (auto& thread : threads)
        thread.join();
    std::string told;
    auto counted = Counted(outcomes, told);
    EXPECT_EQ(counted[CrowdLogin::Answered], kCrowd) << told;

    EXPECT_EQ(m_server->ListenBacklog(),
              std::min(static_cast<unsigned>(DevServer::kListenBacklog), SystemListenBacklog()));
    bool aWakeFoundMoreThanABatch = false;
    for (const auto& wake : m_server->AcceptWakes()) {
        EXPECT_GE(wake.accepted, std::min(wake.waiting, DevServer::kAcceptBatch))
            << wake.waiting << " connections were waiting";
        EXPECT_LE(wake.accepted, DevServer::kAcceptBatch) << wake.waiting << " connections were waiting";
        aWakeFoundMoreThanABatch = aWakeFoundMoreThanABatch || wake.waiting > DevServer::kAcceptBatch;
    }
    EXPECT_TRUE(aWakeFoundMoreThanABatch) << "no wake found more than a batch waiting";
}

// More honest logins from as many addresses than the server has places, each keeping its place once
// logged in: every client is answered in words, logged in or told that the server is busy; none is
// cut off in its handshake to make room for a later one.
TEST_F(DevServerLoginTest, ACrowdAboveTheConnectionLimitIsServedOrToldItIsBusy) {
    ServerOptions options = DefaultOptions();
    options.maxConnections = 24;
    options.handshakeTimeoutMs = options.loginTimeoutMs = options.pendingLoginGraceMs = 120000;
    StartServer(options);
    constexpr int kCrowd = 64;
    const int clientWaitMs = options.loginTimeoutMs + 30000;
    std::vector<CrowdLogin> outcomes(kCrowd, CrowdLogin::ConnectFailed);
    std::vector<std::unique_ptr<WireClient>> loggedIn(kCrowd);
    std::latch ready(kCrowd);
    std::latch allAnswered(kCrowd);
    std::vector<std::thread> threads;
    for (int i = 0; i < kCrowd; ++i) {
        threads.emplace_back([&, i] {
            const auto index = static_cast<std::size_t>(i);
            ready.arrive_and_wait();
            outcomes[index] =
                LogInAsOneOfACrowd(m_server->Port(), m_info.ca, "127.0.1." + std::to_string(2 + i),
                                   m_login + '\0' + m_password + '\0', clientWaitMs, &loggedIn[index]);
            allAnswered.arrive_and_wait();
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::string told;
    auto counted = Counted(outcomes, told);
    EXPECT_EQ(counted[CrowdLogin::Answered] + counted[CrowdLogin::RefusedAsBusy], kCrowd) << told;
    const auto servedCount =
        std::count_if(loggedIn.begin(), loggedIn.end(), [](const auto& c) { return c != nullptr; });
    EXPECT_GE(servedCount, 1) << told;
    EXPECT_LE(servedCount, options.maxConnections) << told;
    EXPECT_GE(counted[CrowdLogin::RefusedAsBusy], kCrowd - options.maxConnections) << told;
    EXPECT_FALSE(Logged("gave way")) << "an honest handshake was cut off for a newcomer";
}

// A login that finds no password check free by its deadline was not checked at all: it is told that
// the server is busy, not that its address tried too often.
TEST_F(DevServerLoginTest, ALoginThatFindsNoFreeCheckIsToldTheServerIsBusy) {
    ServerOptions options = DefaultOptions();
    options.passwordCheckSessions = 0;
    // Counted from the connection's start: long enough for the handshake on a busy machine.
    options.loginTimeoutMs = 5000;
    StartServer(options);
    WireClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
    ASSERT_TRUE(client.StartTls(m_info.ca, "127.0.0.1"));
    ASSERT_TRUE(client.Send(m_login + '\0' + m_password + '\0'));
    std::string reply;
    ASSERT_EQ(client.Receive(reply, 256, options.loginTimeoutMs + 30000), WireClient::Received::Data);
    EXPECT_EQ(reply, "-ERR Server busy, try again later\r\n");
    const auto checks = ChecksFrom(*m_server, {"127.0.0.1"});
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].outcome, LoginThrottle::Outcome::NotChecked);
}

// The hash rounds of a stored password ($sha256i$<rounds>$<salt>$<digest>).
std::string RoundsOf(const std::string& stored) {
    const auto first = stored.find('$', 1);
    const auto second = stored.find('$', first + 1);
    return first == std::string::npos || second == std::string::npos
               ? std::string()
               : stored.substr(first + 1, second - first - 1);
}

// A name without an account is checked against a decoy that costs as much as a stored password, so the
// time of the refusal cannot tell which names exist. Shown by the work, not by a clock that a busy
// machine makes say anything: the decoy is a stored form the check takes, with the rounds a written
// password gets, and both refusals come from a check that ran.
TEST_F(DevServerLoginTest, ARefusalCostsAsMuchForAnUnknownNameAsForAnExistingOne) {
    StartServer();
    const std::string decoy = m_server->PasswordChecks().DecoyHash();
    const std::string stored =
        m_database->QueryValue("SELECT `pass` FROM `installers` WHERE `name`='" + m_login + "'");
    ASSERT_FALSE(RoundsOf(stored).empty()) << stored;
    EXPECT_EQ(RoundsOf(decoy), RoundsOf(stored));
    EXPECT_EQ(m_database->QueryValue("SELECT SRVIsPasswordHash('" + decoy + "')"), "1");
    for (const std::string& name : {m_login, m_login + "x"}) {
        SCOPED_TRACE(name);
        WireClient client;
        ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
        ASSERT_TRUE(client.StartTls(m_info.ca, "127.0.0.1"));
        EXPECT_EQ(client.LogIn(name, "guess"), "-ERR Access denied\r\n");
    }
    const auto checks = ChecksFrom(*m_server, {"127.0.0.1"});
    ASSERT_EQ(checks.size(), 2u);
    for (const auto& check : checks)
        EXPECT_EQ(check.outcome, LoginThrottle::Outcome::Refused);
}

// The documented stored form: $sha256i$<rounds>$<salt>$<digest>, d1 = SHA-256(salt || password),
// dn = SHA-256(hex(dn-1) || salt || password).
std::string DigestOf(const std::string& salt, const std::string& password, int rounds) {
    auto hexSha256 = [](const std::string& bytes) {
        unsigned char digest[32];
        unsigned length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned i = 0; i < length; ++i) {
            hex.push_back(digits[digest[i] >> 4]);
            hex.push_back(digits[digest[i] & 15]);
        }
        return hex;
    };
    std::string digest = hexSha256(salt + password);
    for (int round = 1; round < rounds; ++round)
        digest = hexSha256(digest + salt + password);
    return digest;
}

TEST_F(DevServerLoginTest, PasswordsRestAsSaltedHashes) {
    StartServer();
    const std::string twin = DevServerDatabase::UniqueName("twin");
    m_database->CreateOperator(twin, m_password);
    const StatementsAtExit cleanup(*m_database, DevServerDatabase::DeleteOperatorStatement(twin));
    const std::string whereMine = "WHERE `name` = '" + m_login + "'";
    const std::string stored = m_database->QueryValue("SELECT `pass` FROM `installers` " + whereMine);
    const std::string twinStored =
        m_database->QueryValue("SELECT `pass` FROM `installers` WHERE `name` = '" + twin + "'");
    EXPECT_NE(stored, twinStored) << "each password gets its own salt";
    EXPECT_EQ(stored.find(m_password), std::string::npos);
    ASSERT_EQ(stored.rfind("$sha256i$10000$", 0), 0u) << stored;
    const std::string salt = stored.substr(15, 32);
    EXPECT_EQ(stored.substr(48), DigestOf(salt, m_password, 10000));

    auto client = LoggedInClient();
    // A list that shows the stored value and writes the row back unchanged must not hash the hash.
    EXPECT_EQ(
        client->Query(0, "UPDATE `installers` SET `pass` = '" + stored + "', `note` = 'x' " + whereMine), 0);
    EXPECT_EQ(m_database->QueryValue("SELECT `pass` FROM `installers` " + whereMine), stored);
    WireClient again;
    EXPECT_TRUE(again.Open("127.0.0.1", m_server->Port(), m_info.ca, m_login, m_password));

    // A new password typed into the row is hashed on its way in; the old one stops working.
    EXPECT_EQ(client->Query(0, "UPDATE `installers` SET `pass` = 'new secret' " + whereMine), 0);
    const std::string renewed = m_database->QueryValue("SELECT `pass` FROM `installers` " + whereMine);
    EXPECT_EQ(renewed.find("new secret"), std::string::npos);
    WireClient withNew;
    EXPECT_TRUE(withNew.Open("127.0.0.1", m_server->Port(), m_info.ca, m_login, "new secret"));
    WireClient withOld;
    EXPECT_FALSE(withOld.Open("127.0.0.1", m_server->Port(), m_info.ca, m_login, m_password));
}

} // namespace
