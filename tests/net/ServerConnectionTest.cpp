/*
 * Drives the server connection against scripted loopback peers and checks its status, its log text
 * and the exact bytes each peer received. Each test starts a ScriptedPeer whose script plays the
 * server, or a proxy, for each accepted connection, then connects a client to its port. Finish is
 * called before transcripts or variables written by the script are read, so the peer's thread has
 * ended by then. Table-driven tests build a fresh peer and client per case under SCOPED_TRACE, and
 * short waits make the timeout cases end quickly.
 */
#include "net/CServerConnection.h"
#include "tests/net/ServerPeerScripts.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/TemporaryDirectory.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A connection to a scripted peer on loopback, logging into a recorder.
struct TestClient {
    explicit TestClient(std::uint16_t port, const std::string& login = "operator",
                        const std::string& password = "secret", int ioMs = 5000) {
        // No proxy: the proxy flag is false and its host, port, user and password are empty or
        // zero.
        connection.SetParameters("127.0.0.1", port, login, password, false, "", 0, "", "");
        connection.SetWaits(TestWaits(ioMs));
        connection.SetLogSink(&log);
    }
    // Declared before connection, so it is built earlier and destroyed later than the connection
    // that writes into it through the pointer passed in the constructor.
    RecordingLogSink log;
    CServerConnection connection;
};

TEST(ServerConnection, SetUpSendsLoginSessionAndExtendedTestAndASecondConnectOnlyPings) {
    ScriptedPeer peer([](PeerLink& link, int) {
        ServeLegacyLink(link);
        ServePings(link);
    });
    TestClient client(peer.Port(), "Kovács", "");
    EXPECT_EQ(client.connection.GetStatus(), kStatusDisconnected);
    ASSERT_TRUE(client.connection.Connect());
    EXPECT_EQ(client.connection.GetStatus(), kStatusConnected);
    EXPECT_FALSE(client.connection.IsExtendedProtocol());
    EXPECT_FALSE(client.connection.IsTls());
    EXPECT_EQ(std::string(client.connection.SessionId().begin(), client.connection.SessionId().end()),
              kSessionId);
    const std::string setUpLog = "[t]Connected to Korvanta Server.\r\n"
                                 "[t]Logging in... Login succeeded.\r\n"
                                 "[t]Session ID received.\r\n"
                                 "[t]Extended database protocol support: No\r\n";
    EXPECT_EQ(client.log.text, setUpLog);

    // The link is already up, so this Connect must add nothing to the log: no greeting, no login,
    // no session lines.
    ASSERT_TRUE(client.connection.Connect());
    EXPECT_EQ(client.log.text, setUpLog);
    client.connection.Disconnect();
    EXPECT_EQ(client.connection.GetStatus(), kStatusDisconnected);

    // Only one connection reached the peer, so the second Connect used the existing link instead
    // of logging in again.
    const auto transcripts = peer.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    // Login name in Windows-1250, an empty password as a lone NUL; then 27, then 24 on slot 0.
    EXPECT_EQ(transcripts[0], std::string("Kov\xE1"
                                          "cs\0\0",
                                          8) +
                                  Bytes({27}) + Bytes({24, 0}) + std::string("select now()\0", 13) +
                                  Bytes({26}));
}

TEST(ServerConnection, SetParametersCutsTextsToTheirCapacity) {
    ScriptedPeer peer([](PeerLink& link, int) {
        link.Send(kPlainGreeting);
        ServeLoginFrame(link, false);
    });
    std::string longLogin;
    for (int i = 0; i < 600; ++i)
        longLogin += "é";
    // The login is 600 letters that each take one byte in Windows-1250; the expected transcript
    // keeps 511 of them and 255 of the 300 password bytes, each followed by its NUL.
    TestClient client(peer.Port(), longLogin, std::string(300, 'p'));
    // The peer refuses the login, so Connect fails, but the login frame has already been sent and
    // recorded in the transcript.
    EXPECT_FALSE(client.connection.Connect());
    const auto transcripts = peer.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    EXPECT_EQ(transcripts[0], std::string(511, '\xE9') + '\0' + std::string(255, 'p') + '\0');
}

TEST(ServerConnection, GreetingAndLoginFailuresSetTheirStatusAndCloseTheSocket) {
    const std::string connected = "[t]Connected to Korvanta Server.\r\n";
    struct Case {
        const char* what;
        std::function<void(PeerLink&)> script;
        int ioMs;
        int status;
        std::string log;
    };
    const Case cases[] = {
        {"greeting refused", [](PeerLink& link) { link.Send("-ERR busy\r\n"); }, 5000, kStatusNotAValidServer,
         connected},
        {"greeting without plus", [](PeerLink& link) { link.Send("OK KORVANTA _TLS\r\n"); }, 5000,
         kStatusNotAValidServer, connected},
        {"closed without greeting", [](PeerLink& link) { link.Close(); }, 5000, kStatusNotAValidServer,
         connected + "[t]Error on receiving data (Result: 0).\r\n"},
        {"silent server", [](PeerLink& link) { link.WaitForClose(); }, 200, kStatusNotAValidServer,
         connected + "[t]Timeout error on receiving data (select result: 0).\r\n"},
        {"login refused",
         [](PeerLink& link) {
             link.Send(kPlainGreeting);
             ServeLoginFrame(link, false);
         },
         5000, kStatusLoginFailed, connected + "[t]Logging in... Login failed!\r\n"},
        {"login unanswered",
         [](PeerLink& link) {
             link.Send(kPlainGreeting);
             // Reads the login name and then the password, each ending with a NUL, then closes
             // without answering, so the receive error is logged in the middle of the login line.
             link.ReadUntil('\0');
             link.ReadUntil('\0');
             link.Close();
         },
         5000, kStatusLoginFailed,
         connected + "[t]Logging in... [t]Error on receiving data (Result: 0).\r\nLogin failed!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // c lives in cases for the whole loop, and the peer joins its thread when it is destroyed
        // at the end of the iteration, so the captured reference is never used after that.
        ScriptedPeer peer([&](PeerLink& link, int) { c.script(link); });
        // ioMs is 200 only for the silent server, whose script just waits for the client to close,
        // so the client's receive times out quickly.
        TestClient client(peer.Port(), "operator", "secret", c.ioMs);
        EXPECT_FALSE(client.connection.Connect());
        EXPECT_EQ(client.connection.GetStatus(), c.status);
        // Every failure must also leave the socket closed, not only set the status.
        EXPECT_FALSE(client.connection.IsOpen());
        EXPECT_EQ(client.log.text, c.log);
    }
}

TEST(ServerConnection, UnreachableServerOrProxy) {
    // A loopback port with no listener, so both the direct connect and the proxy connect below are
    // refused.
    const std::uint16_t closedPort = UnusedLoopbackPort();
    CServerConnection direct;
    direct.SetParameters("127.0.0.1", closedPort, "operator", "secret", false, "", 0, "", "");
    EXPECT_FALSE(direct.Connect());
    EXPECT_EQ(direct.GetStatus(), kStatusServerUnreachable);

    CServerConnection proxied;
    // The proxy at the closed port fails before the server address is ever used, which must give
    // the proxy status rather than the server one.
    proxied.SetParameters("127.0.0.1", 5100, "operator", "secret", true, "127.0.0.1", closedPort, "", "");
    EXPECT_FALSE(proxied.Connect());
    EXPECT_EQ(proxied.GetStatus(), kStatusProxyUnreachable);
}

// TLS is taken when the greeting offers it anywhere in its text; the certificate must verify
// before a single byte of the login is sent.
TEST(ServerConnection, TlsSwitchVerifiesTheServerBeforeTheLogin) {
    TestCertificateAuthority trusted;
    TestCertificateAuthority stranger("Unknown CA");
    TemporaryDirectory folder;
    // Only the trusted authority's certificate goes into the file, so the stranger's certificate
    // and the one issued for another name must fail verification.
    WriteTextFile(folder.FilePath("ca.pem"), trusted.CertificatePem());
    struct Case {
        const char* what;
        TestKeyPair serverKeys;
        bool verified;
    };
    const Case cases[] = {
        {"trusted", trusted.IssueForLoopback(), true},
        {"untrusted issuer", stranger.IssueForLoopback(), false},
        {"issued for another name", trusted.Issue({"DNS:other.example"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPeer peer(
            [](PeerLink& link, int) {
                link.Send(kTlsGreeting);
                // When the client rejects the certificate the handshake fails here and the script
                // ends without reading any login.
                if (!link.StartTls())
                    return;
                ServeLoginFrame(link);
                ServeSessionAndLegacyTest(link);
                ServePings(link);
            },
            &c.serverKeys);
        TestClient client(peer.Port());
        client.connection.SetTrustedCaFile(folder.FilePath("ca.pem"));
        EXPECT_EQ(client.connection.Connect(), c.verified);
        const std::string connected = "[t]Connected to Korvanta Server.\r\n";
        if (c.verified) {
            EXPECT_TRUE(client.connection.IsTls());
            EXPECT_EQ(
                client.log.text.rfind(
                    connected + "[t]TLS connection estabilished.\r\n[t]Logging in... Login succeeded.\r\n",
                    0),
                0u);
            client.connection.Disconnect();
        } else {
            EXPECT_EQ(client.connection.GetStatus(), kStatusTlsFailed);
            EXPECT_EQ(client.log.text, connected + "[t]TLS connection failed!\r\n");
        }
        const auto transcripts = peer.Finish();
        ASSERT_EQ(transcripts.size(), 1u);
        // The transcript starts with the login name and password only in the verified case, which
        // shows that a refused certificate lets no login byte leave the client.
        EXPECT_EQ(transcripts[0].rfind(std::string("operator\0secret\0", 16), 0) == 0, c.verified);
    }
}

// A link that must be encrypted refuses a greeting without "_TLS" as a TLS failure, before a byte
// of the login is sent. A link that has once completed a handshake requires TLS for its rebuilds to
// the same server; settings that name another server start afresh.
TEST(ServerConnection, ALinkThatRequiresTlsSendsNothingToAServerThatOffersNone) {
    TestCertificateAuthority authority;
    const TestKeyPair serverKeys = authority.IssueForLoopback();
    TemporaryDirectory folder;
    WriteTextFile(folder.FilePath("ca.pem"), authority.CertificatePem());
    // The first connection offers TLS; later ones come with the offer stripped.
    ScriptedPeer peer(
        [](PeerLink& link, int connection) {
            // Connections after the first get a greeting without the offer and the peer only
            // waits, so an empty transcript proves the client sent nothing.
            if (connection > 0) {
                link.Send(kPlainGreeting);
                link.WaitForClose();
                return;
            }
            link.Send(kTlsGreeting);
            if (!link.StartTls())
                return;
            ServeLoginFrame(link);
            ServeSessionAndLegacyTest(link);
            ServePings(link);
        },
        &serverKeys);
    const std::string refused = "[t]Connected to Korvanta Server.\r\n"
                                "[t]The server's greeting offers no TLS, which this link requires.\r\n"
                                "[t]TLS connection failed!\r\n";

    TestClient seenTls(peer.Port());
    seenTls.connection.SetTrustedCaFile(folder.FilePath("ca.pem"));
    EXPECT_FALSE(seenTls.connection.IsTlsRequired());
    ASSERT_TRUE(seenTls.connection.Connect()) << seenTls.log.text;
    EXPECT_TRUE(seenTls.connection.IsTlsRequired());
    seenTls.connection.Disconnect();
    seenTls.log.text.clear();
    // Connection index 1: the same server, now without the offer, is refused because of the
    // remembered requirement.
    EXPECT_FALSE(seenTls.connection.Connect());
    EXPECT_EQ(seenTls.connection.GetStatus(), kStatusTlsFailed);
    EXPECT_FALSE(seenTls.connection.IsOpen());
    EXPECT_EQ(seenTls.log.text, refused);

    TestClient required(peer.Port());
    // Connection index 2: the requirement set directly, with no earlier handshake behind it.
    required.connection.SetTlsRequired(true);
    EXPECT_FALSE(required.connection.Connect());
    EXPECT_EQ(required.connection.GetStatus(), kStatusTlsFailed);
    EXPECT_EQ(required.log.text, refused);

    const auto transcripts = peer.Finish();
    ASSERT_EQ(transcripts.size(), 3u);
    // Indexes 1 and 2 are the two refused connections; neither may have received a single byte.
    EXPECT_EQ(transcripts[1], "");
    EXPECT_EQ(transcripts[2], "");

    // Another server: what the first one did says nothing about it.
    ScriptedPeer plain([](PeerLink& link, int) {
        ServeLegacyLink(link);
        ServePings(link);
    });
    seenTls.connection.SetParameters("127.0.0.1", plain.Port(), "operator", "secret", false, "", 0, "", "");
    // Checked before connecting, so it is SetParameters itself that cleared the requirement
    // learned from the first peer.
    EXPECT_FALSE(seenTls.connection.IsTlsRequired());
    EXPECT_TRUE(seenTls.connection.Connect());
}

// The proxy's answer counts by its status line; whatever follows its blank line is the start of the
// server's greeting. Credentials go as Basic authorization, also when only the user name is set.
TEST(ServerConnection, ProxyTunnel) {
    struct Case {
        const char* what;
        std::string proxyUser;
        std::string proxyPassword;
        std::function<void(PeerLink&)> answer;
        int status;
        bool messageBox = false;
    };
    // The server's side of a tunnelled link once the proxy has answered: login, session and test
    // statement, then pings.
    const auto serveServer = [](PeerLink& link) {
        ServeLoginFrame(link);
        ServeSessionAndLegacyTest(link);
        ServePings(link);
    };
    const Case cases[] = {
        {"200 and the greeting in one write", "bob", "pw",
         [&](PeerLink& link) {
             link.Send("HTTP/1.0 200 Connection established\r\nProxy-agent: test\r\n\r\n" + kPlainGreeting);
             serveServer(link);
         },
         kStatusConnected},
        {"200 split over two writes, user only", "bob", "",
         [&](PeerLink& link) {
             // The status line and the blank line come in separate writes, so the client must
             // gather the proxy's answer across several receives.
             link.Send("HTTP/1.1 200 OK\r\n");
             link.Send("\r\n");
             link.Send(kPlainGreeting);
             serveServer(link);
         },
         kStatusConnected},
        {"407 whose text mentions 200", "", "",
         [](PeerLink& link) {
             // The body holds 200 but the status line says 407, so only the status line may decide
             // the result.
             link.Send("HTTP/1.0 407 Proxy Authentication Required\r\nContent-Length: 3\r\n\r\n200");
         },
         kStatusProxyRefused},
        {"403", "", "", [](PeerLink& link) { link.Send("HTTP/1.0 403 Forbidden\r\n\r\n"); },
         kStatusProxyRefused},
        {"no answer", "", "", [](PeerLink& link) { link.Close(); }, kStatusProxyRefused, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string request;
        // request is written on the peer's thread; the test reads it only after proxy.Finish below
        // has joined that thread.
        ScriptedPeer proxy([&](PeerLink& link, int) {
            request = link.ReadUntil("\r\n\r\n");
            c.answer(link);
        });
        RecordingLogSink log;
        std::vector<std::string> messageBoxes;
        CServerConnection connection;
        // server.example only appears in the CONNECT line and Host header; the proxy script never
        // connects anywhere and plays the server itself.
        connection.SetParameters("server.example", 5100, "operator", "secret", true, "127.0.0.1",
                                 proxy.Port(), c.proxyUser, c.proxyPassword);
        connection.SetWaits(TestWaits());
        connection.SetLogSink(&log);
        connection.SetMessageBoxHandler([&](const std::string& text) { messageBoxes.push_back(text); });
        EXPECT_EQ(connection.Connect(), c.status == kStatusConnected);
        EXPECT_EQ(connection.GetStatus(), c.status);
        connection.Disconnect();
        proxy.Finish();

        std::string expected = "CONNECT server.example:5100 HTTP/1.0\r\nHost: server.example:5100\r\n"
                               "Content-Length: 0\r\nProxy-Connection: Keep-Alive\r\nPragma: no-cache\r\n";
        // The expected Basic values are the user and password encoded as Basic authorization does
        // it; a user with an empty password still gets a header.
        if (c.proxyUser == "bob" && c.proxyPassword == "pw")
            expected += "Proxy-authorization: basic Ym9iOnB3\r\n";
        else if (c.proxyUser == "bob")
            expected += "Proxy-authorization: basic Ym9iOg==\r\n";
        EXPECT_EQ(request, expected + "\r\n");
        if (c.status == kStatusConnected) {
            EXPECT_EQ(log.text.rfind("[t]Connected to Proxy Server.\r\n[t]Connected to Korvanta Server.\r\n"
                                     "[t]Logging in... Login succeeded.\r\n",
                                     0),
                      0u);
        }
        // Neither the server password nor the proxy password may be written to the log.
        EXPECT_EQ(log.text.find("secret"), std::string::npos);
        EXPECT_EQ(log.text.find("pw"), std::string::npos);
        // Only the proxy that closes without any answer raises a message box; a refusal with a
        // status line does not.
        EXPECT_EQ(messageBoxes.size(), c.messageBox ? 1u : 0u);
        if (c.messageBox) {
            EXPECT_EQ(messageBoxes[0], "No answer from proxy.");
        }
    }
}

// A dead link is found by the ping of the next Connect, which then rebuilds it with a new login.
TEST(ServerConnection, ConnectRebuildsALinkWhosePingFails) {
    struct Case {
        const char* what;
        std::function<void(PeerLink&)> endFirstLink;
        std::string logLine;
    };
    const Case cases[] = {
        {"server gone", [](PeerLink& link) { link.Close(); }, ""},
        {"ping answered with an error",
         [](PeerLink& link) {
             // Takes the one-byte ping and answers it with byte 1, which the client treats as a
             // failed ping.
             link.Read(1);
             link.Send(Bytes({1}));
         },
         ""},
        {"ping unanswered",
         [](PeerLink& link) {
             // Takes the ping and gives no answer; with the 300 ms wait the client's receive times
             // out and the timeout line is logged before the rebuild.
             link.Read(1);
             link.WaitForClose();
         },
         "[t]Timeout error on receiving data (select result: 0).\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPeer peer([&](PeerLink& link, int index) {
            ServeLegacyLink(link);
            // Only the first connection is ended by the case; the rebuilt second one is served
            // normally.
            if (index == 0)
                c.endFirstLink(link);
            else
                ServePings(link);
        });
        TestClient client(peer.Port(), "operator", "secret", 300);
        ASSERT_TRUE(client.connection.Connect());
        // Marks where the first Connect's log ends, so only the rebuild's lines are searched
        // below.
        const std::size_t firstLog = client.log.text.size();
        ASSERT_TRUE(client.connection.Connect());
        EXPECT_EQ(client.connection.GetStatus(), kStatusConnected);
        const std::string rebuildLog = client.log.text.substr(firstLog);
        EXPECT_NE(
            rebuildLog.find(c.logLine +
                            "[t]Connected to Korvanta Server.\r\n[t]Logging in... Login succeeded.\r\n"),
            std::string::npos)
            << rebuildLog;
        client.connection.Disconnect();
        // Two connections: the first, which the case ended, and the rebuild with its new login.
        EXPECT_EQ(peer.Finish().size(), 2u);
    }
}

} // namespace
