/*
 * Exercises CTcpClient and the HexDecode helper against loopback peers run by ScriptedPeer. In
 * each test a peer runs a short script of sends and reads, the client connects, and the test
 * checks what the receive, send and TLS calls return and what IsOpen reports afterwards. The TLS
 * tests issue server certificates from a throw-away authority and point the client at a CA file
 * kept in a temporary folder.
 */
#include "net/CTcpClient.h"
#include "net/HexDecode.h"
#include "tests/net/ScriptedPeer.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/TemporaryDirectory.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A bound, not a timing: waits that succeed return at once, and a loaded machine needs room for the
// TLS handshakes.
constexpr int kWaitMs = 15000;

TEST(HexDecode, DecodesPairsAndRefusesMalformedTexts) {
    struct Case {
        const char* hex;
        std::vector<std::uint8_t> bytes;
    };
    // Odd length and a non-hex digit both give an empty vector, the same as empty input, so the
    // result alone cannot tell a refusal from empty text.
    const Case cases[] = {
        {"", {}},
        {"00ff7E", {0x00, 0xFF, 0x7E}},
        {"abc", {}}, // odd length
        {"0g", {}},  // not a digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexDecode(c.hex), c.bytes) << c.hex;
}

TEST(TcpClient, ConnectToAPortWhereNothingListensFailsAtOnce) {
    CTcpClient client;
    // The refusal ends the connect: it does not wait its time out (a bound far from both ends, so that
    // a busy machine cannot reach it).
    constexpr int kConnectWaitMs = 60000;
    const auto start = std::chrono::steady_clock::now();
    // UnusedLoopbackPort gives a port with no listener, so the connect meets a refusal; the next
    // line proves it came back in under half the 60 s bound. The empty host and a name in the
    // reserved .invalid domain must fail without any connection.
    EXPECT_FALSE(client.Connect("127.0.0.1", UnusedLoopbackPort(), kConnectWaitMs));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kConnectWaitMs / 2));
    EXPECT_FALSE(client.IsOpen());
    EXPECT_FALSE(client.Connect("", 80, kWaitMs));
    EXPECT_FALSE(client.Connect("no-such-host.invalid", 80, kWaitMs));
}

TEST(TcpClient, ReceiveHonoursCountAppendAndLimit) {
    ScriptedPeer peer([](PeerLink& link, int) {
        link.Send("0123456789");
        link.WaitForClose();
    });
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port(), kWaitMs));
    // Count 4 with append false replaces the buffer with exactly four bytes; the next call appends
    // two more, giving "012345".
    ASSERT_TRUE(client.Receive(4, false, kWaitMs, 0));
    EXPECT_EQ(client.ReceiveBuffer(), "0123");
    ASSERT_TRUE(client.Receive(2, true, kWaitMs, 0));
    EXPECT_EQ(client.ReceiveBuffer(), "012345");
    // The limit counts what the buffer already holds.
    ASSERT_TRUE(client.Receive(0, true, kWaitMs, 8));
    EXPECT_EQ(client.ReceiveBuffer(), "01234567");
    // The expected value is built with an explicit length of 3 because it ends in a NUL after the
    // remaining "89".
    ASSERT_TRUE(client.ReceiveTerminated(0, false, kWaitMs, 0));
    EXPECT_EQ(client.ReceiveBuffer(), std::string("89\0", 3));
}

TEST(TcpClient, ReceiveThatWaitsInVainKeepsTheConnectionAndEndOfStreamClosesIt) {
    ScriptedPeer peer([](PeerLink& link, int) {
        link.Read(1); // the client's go-ahead
        link.Send("late");
    });
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port(), kWaitMs));
    // The peer sends only after it reads the client's one byte, so this 50 ms wait must time out;
    // the later receive succeeds only because SendText comes first.
    EXPECT_FALSE(client.Receive(0, false, 50, 0));
    EXPECT_TRUE(client.IsOpen());
    ASSERT_EQ(client.SendText("g", kWaitMs), 1u);
    ASSERT_TRUE(client.Receive(0, false, kWaitMs, 0));
    EXPECT_EQ(client.ReceiveBuffer(), "late");
    // Finish ends the peer's script and closes its side, so the next receive meets end of stream,
    // returns false and closes the client.
    peer.Finish();
    EXPECT_FALSE(client.Receive(0, false, kWaitMs, 0));
    EXPECT_FALSE(client.IsOpen());
}

TEST(TcpClient, TypedAndDelimitedReceives) {
    ScriptedPeer peer([](PeerLink& link, int) {
        // One send carries every field back to back. The bytes FE FF read as a little-endian int16
        // give 0xFFFE, which is -2, and Le32 writes 0x80000001 low byte first.
        link.Send(Bytes({0x7F}) + Bytes({0xFE, 0xFF}) + Le32(0x80000001u) + "220 ready\r\n" +
                  std::string("name\0", 5) + "HTTP/1.1 200 OK\r\nA: b\r\n\r\nbody");
        link.WaitForClose();
    });
    CTcpClient client;
    ASSERT_TRUE(client.Connect("localhost", peer.Port(), kWaitMs));
    std::uint8_t byte = 0;
    std::int16_t int16 = 0;
    std::int32_t int32 = 0;
    // Typed receives ask for exactly their size, so they never eat the bytes that follow.
    ASSERT_TRUE(client.ReceiveByte(byte, kWaitMs));
    ASSERT_TRUE(client.ReceiveInt16(int16, kWaitMs));
    ASSERT_TRUE(client.ReceiveInt32(int32, kWaitMs));
    EXPECT_EQ(byte, 0x7F);
    EXPECT_EQ(int16, -2);
    EXPECT_EQ(int32, static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(client.ReceiveLine(kWaitMs), "220 ready\r\n");
    EXPECT_EQ(client.ReceiveCString(kWaitMs), "name");
    ASSERT_TRUE(client.Receive(0, false, kWaitMs, 0));
    // By now the buffer holds only the HTTP text: 17 bytes of status line, 6 of header and 2 of
    // blank line put the header end at 25. The header text leaves the blank line out.
    EXPECT_EQ(client.FindHeaderEnd(), 25u);
    EXPECT_EQ(client.GetHeaderText(), "HTTP/1.1 200 OK\r\nA: b\r\n");
}

TEST(TcpClient, SendsEveryByteAndHexText) {
    const std::string large(300000, 'x'); // more than the socket buffers take at once
    ScriptedPeer peer([&](PeerLink& link, int) {
        // The peer reads exactly the large block plus three hex bytes; "0aF" has odd length, so
        // SendHex sends nothing and returns 0, and the transcript ends with 0A FF 00.
        link.Read(large.size() + 3);
        link.WaitForClose();
    });
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port(), kWaitMs));
    EXPECT_EQ(client.Send(large.data(), large.size(), kWaitMs), large.size());
    EXPECT_EQ(client.SendHex("0aFF00", kWaitMs), 3u);
    EXPECT_EQ(client.SendHex("0aF", kWaitMs), 0u);
    client.Close();
    // Close comes before Finish so that the peer's WaitForClose returns and Finish can hand back
    // the single transcript.
    const auto transcripts = peer.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    EXPECT_EQ(transcripts[0], large + Bytes({0x0A, 0xFF, 0x00}));
}

// The TLS client trusts the system's store plus the configured CA file, and the certificate must
// name the host it connected to: by DNS name or by IP address.
TEST(TcpClientTls, VerifiesTheChainAndTheHostName) {
    TestCertificateAuthority trusted;
    TestCertificateAuthority stranger("Unknown CA");
    TemporaryDirectory folder;
    const std::string caFile = folder.FilePath("ca.pem");
    WriteTextFile(caFile, trusted.CertificatePem());

    struct Case {
        const char* what;
        TestKeyPair serverKeys;
        const char* host;
        std::string caFile;
        bool verified;
    };
    const Case cases[] = {
        {"trusted, by name", trusted.IssueForLoopback(), "localhost", caFile, true},
        {"trusted, by address", trusted.IssueForLoopback(), "127.0.0.1", caFile, true},
        {"name only, reached by address", trusted.Issue({"DNS:localhost"}), "127.0.0.1", caFile, false},
        {"issued for another name", trusted.Issue({"DNS:other.example", "IP:10.1.2.3"}), "localhost", caFile,
         false},
        {"untrusted issuer", stranger.IssueForLoopback(), "localhost", caFile, false},
        {"no CA file configured", trusted.IssueForLoopback(), "localhost", "", false},
        {"CA file missing", trusted.IssueForLoopback(), "localhost", folder.FilePath("missing.pem"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPeer peer(
            [](PeerLink& link, int) {
                if (link.StartTls() && link.Read(4) == "ping")
                    link.Send("pong");
                link.WaitForClose();
            },
            &c.serverKeys);
        CTcpClient client;
        client.SetTrustedCaFile(c.caFile);
        // The plain connect succeeds in every case; StartTls alone decides, and a refused
        // handshake must also leave the connection closed.
        ASSERT_TRUE(client.Connect(c.host, peer.Port(), kWaitMs));
        EXPECT_EQ(client.StartTls(kWaitMs), c.verified);
        EXPECT_EQ(client.IsOpen(), c.verified);
        if (c.verified) {
            EXPECT_TRUE(client.IsTls());
            EXPECT_EQ(client.SendText("ping", kWaitMs), 4u);
            ASSERT_TRUE(client.Receive(4, false, kWaitMs, 0));
            EXPECT_EQ(client.ReceiveBuffer(), "pong");
        }
    }
}

TEST(TcpClientTls, ReadsLargeDataThroughManyRecords) {
    TestCertificateAuthority authority;
    const TestKeyPair keys = authority.IssueForLoopback();
    TemporaryDirectory folder;
    WriteTextFile(folder.FilePath("ca.pem"), authority.CertificatePem());
    std::string payload;
    // Comma-separated counting numbers grown to at least 100000 bytes, more than one TLS record
    // carries, so the data arrives over many records.
    for (int i = 0; payload.size() < 100000; ++i)
        payload += std::to_string(i) + ',';
    ScriptedPeer peer(
        [&](PeerLink& link, int) {
            if (link.StartTls())
                link.Send(payload);
            link.WaitForClose();
        },
        &keys);
    CTcpClient client;
    client.SetTrustedCaFile(folder.FilePath("ca.pem"));
    ASSERT_TRUE(client.Connect("localhost", peer.Port(), kWaitMs));
    ASSERT_TRUE(client.StartTls(kWaitMs));
    std::string received;
    // Each call asks only for the bytes still missing and the loop appends them, since one receive
    // may return just part of the payload.
    while (received.size() < payload.size() &&
           client.Receive(payload.size() - received.size(), false, kWaitMs, 0))
        received += client.ReceiveBuffer();
    EXPECT_EQ(received, payload);
}

} // namespace
