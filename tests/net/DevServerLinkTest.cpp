// The server link against the stand-in server of the `devserver` fixture and stand-ins of the
// tests' own (plain, with a wrong certificate, restarted), and through a real HTTP proxy.
#include "net/CServerConnection.h"
#include "net/CSqlRow.h"
#include "tests/net/ScriptedPeer.h"
#include "tests/net/ServerPeerScripts.h"
#include "tests/net/TinyProxy.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StatementsAtExit.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// The first log line a link writes once its TCP connection to the server is up; the certificate
// and restart cases compare log text against it, and an unreachable server leaves even this line
// out.
const std::string kConnected = "[t]Connected to Korvanta Server.\r\n";

// A client aimed at one host and port with the fixture's login and password, no proxy (the false
// flag with empty proxy host, port and credentials), the fixture's CA as trusted issuer, the
// tests' waits, and its log lines collected in log.
struct LinkClient {
    LinkClient(const DevServerInfo& info, const std::string& host, std::uint16_t port) {
        connection.SetParameters(host, port, info.login, info.password, false, "", 0, "", "");
        connection.SetTrustedCaFile(info.ca);
        connection.SetWaits(TestWaits());
        connection.SetLogSink(&log);
    }
    // Declared before connection, so it is destroyed after it: the connection was handed a pointer
    // to this sink, and members are destroyed in reverse order.
    RecordingLogSink log;
    CServerConnection connection;
};

// Runs one statement on slot 0 and returns the first field of the first row, or "(failed)" when
// connecting, opening the slot, sending, getting the result or fetching a first row fails; the
// steps short-circuit, so a failure skips the rest, SqlClose included. Connect on an open link
// only pings, as the restart test shows, so repeated calls reuse one login.
std::string SelectOne(CServerConnection& connection, const std::string& statement) {
    CSqlRow row;
    if (!connection.Connect() || !connection.SqlConnect(0) || !connection.SqlQuery(0, statement) ||
        !connection.SqlGetResult(0) || !connection.SqlFetchRow(0, row))
        return "(failed)";
    std::string value = row.GetField(0);
    // Reads any further rows before closing the slot, so a statement with several rows still ends
    // with its result read through.
    while (connection.SqlFetchRow(0, row)) {
    }
    connection.SqlClose(0);
    return value;
}

TEST(DevServerLink, PlainAndTlsLinks) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    DevServerProcess::Options plainOptions;
    plainOptions.tls = false;
    // A second server of the test's own without TLS, on its own port, for the plain case.
    DevServerProcess plain(info, plainOptions);
    plain.Start();
    struct Case {
        const char* what;
        std::string host;
        std::uint16_t port;
        bool tls;
    };
    // Both names of the fixture's TLS server must verify against its CA, and the plain server must
    // still report the extended protocol and answer queries.
    const Case cases[] = {
        {"TLS, server named", "localhost", info.port, true},
        {"TLS, server by address", "127.0.0.1", info.port, true},
        {"plain", "127.0.0.1", plain.Port(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkClient client(info, c.host, c.port);
        // A failure here returns from the whole test, so later cases do not run; the log text
        // shows how far the link got.
        ASSERT_TRUE(client.connection.Connect()) << client.log.text;
        EXPECT_EQ(client.connection.GetStatus(), kStatusConnected);
        EXPECT_EQ(client.connection.IsTls(), c.tls);
        EXPECT_TRUE(client.connection.IsExtendedProtocol());
        EXPECT_NE(client.log.text.find("Login succeeded.\r\n"), std::string::npos);
        EXPECT_NE(client.log.text.find("Extended database protocol support: Yes\r\n"), std::string::npos);
        // The log must not contain the password, whichever kind of link was made.
        EXPECT_EQ(client.log.text.find(info.password), std::string::npos);
        EXPECT_EQ(SelectOne(client.connection, "SELECT 6 * 7"), "42");
    }
}

// A certificate that does not verify ends the link before the login is sent.
TEST(DevServerLink, UntrustedOrWrongNameCertificate) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    struct Case {
        const char* what;
        std::string certificate;
        std::string key;
    };
    const Case cases[] = {
        {"issued for another name", info.wrongNameCert, info.wrongNameKey},
        {"issued by an untrusted CA", info.untrustedCert, info.untrustedKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DevServerProcess::Options options;
        options.certificateFile = c.certificate;
        options.keyFile = c.key;
        DevServerProcess server(info, options);
        server.Start();
        // Connecting by name means the certificate's name check really runs.
        LinkClient client(info, "localhost", server.Port());
        EXPECT_FALSE(client.connection.Connect());
        EXPECT_EQ(client.connection.GetStatus(), kStatusTlsFailed);
        // The exact match shows that nothing is logged after the TLS failure, in particular no
        // login line.
        EXPECT_EQ(client.log.text, kConnected + "[t]TLS connection failed!\r\n");
    }
}

TEST(DevServerLink, RefusedLoginAndUnreachableServer) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    // An operator of the test's own: a refusal slows down the next guesses at the name, and the
    // fixture's operator is the one every other suite logs in as.
    DevServerDatabase database(info);
    // A fresh name, created here; cleanup is handed the statement that deletes this operator
    // again.
    const std::string login = DevServerDatabase::UniqueName("refused");
    database.CreateOperator(login, "the password");
    const StatementsAtExit cleanup(database, DevServerDatabase::DeleteOperatorStatement(login));
    LinkClient wrongPassword(info, info.host, info.port);
    // This second SetParameters call replaces the login and password the constructor set with the
    // new operator and a wrong password.
    wrongPassword.connection.SetParameters(info.host, info.port, login, "not the password", false, "", 0, "",
                                           "");
    EXPECT_FALSE(wrongPassword.connection.Connect());
    EXPECT_EQ(wrongPassword.connection.GetStatus(), kStatusLoginFailed);
    EXPECT_NE(wrongPassword.log.text.find("[t]Logging in... Login failed!\r\n"), std::string::npos);
    // A refused login leaves no open link behind.
    EXPECT_FALSE(wrongPassword.connection.IsOpen());

    // With no listener on this port the TCP connect fails, so not even the first log line is
    // written.
    LinkClient closedPort(info, "127.0.0.1", UnusedLoopbackPort());
    EXPECT_FALSE(closedPort.connection.Connect());
    EXPECT_EQ(closedPort.connection.GetStatus(), kStatusServerUnreachable);
    EXPECT_EQ(closedPort.log.text, "");
}

// tinyproxy allows CONNECT to the stand-in's port only; with BasicAuth it wants credentials.
TEST(DevServerLink, ThroughARealHttpProxy) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    // An open proxy, one demanding the credentials given, and one whose only allowed target is an
    // unused port, so its CONNECT to the server's port is refused.
    TinyProxy open(info.port);
    TinyProxy guarded(info.port, "bob", "s3cret");
    TinyProxy otherPortOnly(UnusedLoopbackPort());
    struct Case {
        const char* what;
        std::uint16_t proxyPort;
        std::string user;
        std::string password;
        int status;
    };
    const Case cases[] = {
        {"open proxy", open.Port(), "", "", kStatusConnected},
        {"with credentials", guarded.Port(), "bob", "s3cret", kStatusConnected},
        {"credentials missing", guarded.Port(), "", "", kStatusProxyRefused},
        {"wrong credentials", guarded.Port(), "bob", "wrong", kStatusProxyRefused},
        {"port not allowed", otherPortOnly.Port(), "", "", kStatusProxyRefused},
        {"proxy unreachable", UnusedLoopbackPort(), "", "", kStatusProxyUnreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkClient client(info, "127.0.0.1", info.port);
        client.connection.SetParameters("127.0.0.1", info.port, info.login, info.password, true, "127.0.0.1",
                                        c.proxyPort, c.user, c.password);
        // Connect succeeds just for the cases expecting kStatusConnected; the status then tells a
        // proxy refusal from an unreachable proxy.
        EXPECT_EQ(client.connection.Connect(), c.status == kStatusConnected) << client.log.text;
        EXPECT_EQ(client.connection.GetStatus(), c.status);
        // The proxy password must stay out of the log, also in the cases where it was sent and
        // refused.
        EXPECT_EQ(client.log.text.find("s3cret"), std::string::npos);
        if (c.status == kStatusConnected) {
            // Through the tunnel the link to the server is still TLS.
            EXPECT_TRUE(client.connection.IsTls());
            EXPECT_EQ(SelectOne(client.connection, "SELECT 'through the tunnel'"), "through the tunnel");
        }
    }
}

TEST(DevServerLink, ASecondConnectOnlyPingsAndARestartedServerGetsANewLogin) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    DevServerProcess server(info);
    server.Start();
    LinkClient client(info, "127.0.0.1", server.Port());
    ASSERT_TRUE(client.connection.Connect());
    // Session id and log of the first login, compared after the second Connect and after the
    // restart.
    const auto firstSession = client.connection.SessionId();
    const std::string firstLog = client.log.text;

    // On an open link Connect only pings: the log gains no line and the session id stays.
    ASSERT_TRUE(client.connection.Connect());
    EXPECT_EQ(client.log.text, firstLog);
    EXPECT_EQ(client.connection.SessionId(), firstSession);

    // The restart drops the old session, so the next Connect has to log in again from the start.
    server.Restart();
    ASSERT_TRUE(client.connection.Connect()) << client.log.text;
    // Only the lines logged after the first login; a full rebuild shows the connect, TLS and login
    // lines in this order.
    const std::string rebuildLog = client.log.text.substr(firstLog.size());
    EXPECT_NE(rebuildLog.find(kConnected +
                              "[t]TLS connection estabilished.\r\n[t]Logging in... Login succeeded.\r\n"),
              std::string::npos)
        << rebuildLog;
    EXPECT_NE(client.connection.SessionId(), firstSession);
    EXPECT_EQ(SelectOne(client.connection, "SELECT 'again'"), "again");
}

// The UI thread's and the monitor thread's connections share nothing: both work at once.
TEST(DevServerLink, TwoConnectionsOnTwoThreads) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    // Each thread builds its own client and runs up to 40 single-value reads, stopping at the
    // first wrong answer; the offsets keep the values apart, e.g. the UI thread expects 1000 to
    // 1039 and the monitor 2000 to 2039, so an answer crossing threads would mismatch.
    const auto work = [&info](int offset, bool& allRight) {
        LinkClient client(info, info.host, info.port);
        allRight = true;
        for (int i = 0; i < 40 && allRight; ++i) {
            const int value = offset + i;
            allRight =
                SelectOne(client.connection, "SELECT " + std::to_string(value)) == std::to_string(value);
        }
    };
    bool uiRight = false;
    bool monitorRight = false;
    // std::ref passes the flags by reference; they are read only after both joins.
    std::thread ui(work, 1000, std::ref(uiRight));
    std::thread monitor(work, 2000, std::ref(monitorRight));
    ui.join();
    monitor.join();
    EXPECT_TRUE(uiRight);
    EXPECT_TRUE(monitorRight);
}

} // namespace
