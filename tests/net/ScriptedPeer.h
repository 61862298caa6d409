#pragma once

#include "net/CTcpClient.h"
#include "net/CTcpServer.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/LoopbackPort.h" // the free ports the peers' tests use

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One accepted connection as a peer's script sees it. Every read waits at most kWaitMs, so a script
// that expects more than the client sends ends instead of hanging the test.
class PeerLink {
public:
    static constexpr int kWaitMs = 5000;
    // The handshake's bound: on a loaded machine a sanitized TLS handshake can take seconds.
    static constexpr int kTlsWaitMs = 20000;

    PeerLink(CTcpServer& server, CTcpClient& link) : m_server(server), m_link(link) {}

    // Exactly count bytes, or fewer when the wait runs out or the client closes.
    std::string Read(std::size_t count);
    // Bytes up to and including the delimiter (or what came before the wait ran out).
    std::string ReadUntil(char delimiter);
    // Bytes up to and including the first occurrence of the text.
    std::string ReadUntil(std::string_view terminator);
    // One write of all bytes.
    void Send(std::string_view bytes);
    bool StartTls();
    // True when the client closes the connection within the wait (nothing further arrives).
    bool WaitForClose(int waitMs = kWaitMs);
    void Close() { m_link.Close(); }
    bool IsOpen() const { return m_link.IsOpen(); }
    // Every byte read from the client so far.
    const std::string& Received() const { return m_received; }

private:
    CTcpServer& m_server;
    CTcpClient& m_link;
    std::string m_received;
};

// A loopback server on a free port that runs a script for each connection it accepts, one after
// the other, on its own thread. With a key pair it can switch a connection to TLS.
class ScriptedPeer {
public:
    using Script = std::function<void(PeerLink& link, int connectionIndex)>;

    explicit ScriptedPeer(Script script, const TestKeyPair* tls = nullptr);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    std::uint16_t Port() const { return m_server.Port(); }
    // Stops accepting, waits for the running script, and returns the bytes each connection received.
    std::vector<std::string> Finish();
    int ConnectionCount();

private:
    void Run();

    Script m_script;
    CTcpServer m_server;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_transcripts;
    std::thread m_thread;
};

// Builds wire bytes readably: text, single bytes and little-endian integers.
std::string Bytes(std::initializer_list<int> bytes);
std::string Le32(std::uint32_t value);
