/*
 * Implements the scripted loopback peer: a background thread accepts connections one at a time,
 * hands each to the test's script through a PeerLink, and keeps what that link read from the
 * client as the connection's transcript. The transcripts are shared between that thread and the
 * test thread under m_mutex, and Finish joins the thread, so they are complete once it returns.
 */
#include "tests/net/ScriptedPeer.h"

#include <chrono>

std::string PeerLink::Read(std::size_t count) {
    std::string bytes;
    // Each call asks only for the bytes still missing, so a read never takes bytes meant for the
    // script's next step; a false Receive (wait over or client gone) ends the loop, and the
    // partial bytes are still recorded and returned.
    while (bytes.size() < count && m_link.Receive(count - bytes.size(), false, kWaitMs, 0))
        bytes += m_link.ReceiveBuffer();
    m_received += bytes;
    return bytes;
}

std::string PeerLink::ReadUntil(char delimiter) {
    std::string bytes;
    // One byte per call leaves everything after the delimiter unread for the script's next step.
    while (m_link.Receive(1, false, kWaitMs, 0)) {
        bytes += m_link.ReceiveBuffer();
        if (bytes.back() == delimiter)
            break;
    }
    m_received += bytes;
    return bytes;
}

std::string PeerLink::ReadUntil(std::string_view terminator) {
    std::string bytes;
    while (m_link.Receive(1, false, kWaitMs, 0)) {
        bytes += m_link.ReceiveBuffer();
        if (bytes.size() >= terminator.size() &&
            bytes.compare(bytes.size() - terminator.size(), terminator.size(), terminator) == 0)
            break;
    }
    m_received += bytes;
    return bytes;
}

void PeerLink::Send(std::string_view bytes) {
    m_link.Send(bytes.data(), bytes.size(), kWaitMs);
}

bool PeerLink::StartTls() {
    return m_server.TlsHandshake(m_link, kTlsWaitMs);
}

bool PeerLink::WaitForClose(int waitMs) {
    while (m_link.Receive(0, false, waitMs, 0))
        m_received += m_link.ReceiveBuffer();
    return !m_link.IsOpen();
}

ScriptedPeer::ScriptedPeer(Script script, const TestKeyPair* tls) : m_script(std::move(script)) {
    if (!m_server.Listen(0, "127.0.0.1"))
        throw std::runtime_error("the scripted peer cannot listen");
    if (tls != nullptr && !m_server.CreateTlsContext(tls->certificatePem, tls->privateKeyPem))
        throw std::runtime_error("the scripted peer cannot load its certificate");
    // Started only after listening and loading the certificate succeeded, so a throw above leaves
    // no thread behind.
    m_thread = std::thread([this] { Run(); });
}

ScriptedPeer::~ScriptedPeer() {
    Finish();
}

void ScriptedPeer::Run() {
    for (int index = 0;; ++index) {
        // Connections made before Finish are still served: each accept attempt also runs once
        // after the stop request.
        CTcpClient client;
        bool accepted = false;
        while (!accepted) {
            const bool stopping = m_stop;
            accepted = m_server.Accept(client, 50);
            if (!accepted && stopping)
                return;
        }
        PeerLink link(m_server, client);
        m_script(link, index);
        std::lock_guard lock(m_mutex);
        // Stored only after the script returns, so ConnectionCount counts finished connections.
        m_transcripts.push_back(link.Received());
    }
}

std::vector<std::string> ScriptedPeer::Finish() {
    m_stop = true;
    // A second call, such as the destructor's after a test already called Finish, finds the thread
    // joined and skips the join.
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_mutex);
    return m_transcripts;
}

int ScriptedPeer::ConnectionCount() {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_transcripts.size());
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int byte : bytes)
        text.push_back(static_cast<char>(byte));
    return text;
}

std::string Le32(std::uint32_t value) {
    // Low byte first: 700u << 20 (0x2BC00000) becomes the bytes 00 00 C0 2B.
    return Bytes({static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF), static_cast<int>(value >> 24)});
}
