/*
 * Drives one client connection through a socket descriptor and an optional OpenSSL session.
 * Connect or Adopt installs the socket, StartTls layers a session on it, and Send and the receive
 * functions move bytes through SendAll and ReadSome. Every receive variant builds on Receive,
 * which fills m_receiveBuffer; the typed readers and the header helpers then read that buffer.
 * Failures that close go through Close.
 */
#include "net/CTcpClient.h"

#include "net/HexDecode.h"
#include "net/RemainingMs.h"
#include "net/SocketIo.h"
#include "net/TcpSocket.h"
#include "net/Tls.h"

#include <algorithm>
#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kReceiveChunk = 4096;

} // namespace

CTcpClient::~CTcpClient() {
    Close();
}

bool CTcpClient::Connect(const std::string& host, std::uint16_t port, int timeoutMs) {
    // Any earlier connection is closed even when the host is empty and nothing new opens.
    Close();
    if (host.empty())
        return false;
    // Kept for StartTls, which checks the server's certificate against this name.
    m_host = host;
    m_socket = TcpConnect(host, port, timeoutMs);
    return m_socket >= 0;
}

bool CTcpClient::StartTls(int waitMs, TlsPeerCheck check) {
    if (m_socket < 0)
        return false;
    if (!TlsClientHandshake(m_socket, m_host, m_trustedCaFile, m_tlsContext, m_tlsSession, waitMs, check,
                            &m_peerVerified)) {
        Close();
        return false;
    }
    return true;
}

void CTcpClient::Close() {
    // The closing alert goes out while the socket still exists.
    TlsFreeSession(m_tlsSession);
    TlsFreeContext(m_tlsContext);
    TcpClose(m_socket);
}

void CTcpClient::Adopt(int socket) {
    Close();
    m_host.clear();
    m_socket = socket;
}

std::size_t CTcpClient::Send(const void* bytes, std::size_t length, int waitMs) {
    std::size_t sent = 0;
    if (m_socket < 0)
        return sent;
    const SendEnd end = SendAll(m_socket, m_tlsSession, bytes, length, waitMs, false, sent);
    // Only a failed wait or write closes; otherwise the partial count returns with the connection
    // still open.
    if (end == SendEnd::WaitFailed || end == SendEnd::WriteFailed)
        Close();
    return sent;
}

std::size_t CTcpClient::SendText(std::string_view text, int waitMs) {
    return Send(text.data(), text.size(), waitMs);
}

std::size_t CTcpClient::SendHex(std::string_view hex, int waitMs) {
    const auto bytes = HexDecode(hex);
    // An empty decoding, from an empty or invalid text, sends nothing and returns 0.
    return bytes.empty() ? 0 : Send(bytes.data(), bytes.size(), waitMs);
}

bool CTcpClient::Receive(std::size_t count, bool append, int waitMs, std::size_t limit) {
    if (!append)
        m_receiveBuffer.clear();
    if (m_socket < 0)
        return false;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMs);
    std::size_t received = 0;
    IoWait wait = IoWait::Readable;
    char chunk[kReceiveChunk];
    for (;;) {
        // Each read asks for one chunk at most, less to stop at count or limit: with count 10 and
        // 6 bytes read, the next read asks for 4, after which wanted is 0 and the loop ends. With
        // append and a buffer already at limit, nothing is read and the result is false.
        std::size_t wanted = kReceiveChunk;
        if (count > 0)
            wanted = std::min(wanted, count - received);
        if (limit > 0)
            wanted = std::min(wanted, limit > m_receiveBuffer.size() ? limit - m_receiveBuffer.size() : 0);
        if (wanted == 0)
            break;
        // Only the first read of a call waits; later reads take what keeps arriving without pause.
        if (received == 0 && !HasPendingTlsBytes(m_tlsSession)) {
            const int ready = WaitFor(m_socket, wait, RemainingMs(deadline));
            // An expired wait returns with the connection open; a failed wait closes it.
            if (ready == 0)
                return false;
            if (ready < 0) {
                Close();
                return false;
            }
        }
        const int got = ReadSome(m_socket, m_tlsSession, chunk, wanted, wait);
        if (got > 0) {
            m_receiveBuffer.append(chunk, static_cast<std::size_t>(got));
            received += static_cast<std::size_t>(got);
            continue;
        }
        // A read that yields nothing after data arrived ends the collection with success.
        if (received > 0)
            break;
        // Readiness without a whole TLS record yet: wait again within the same time.
        if (wait != IoWait::None && RemainingMs(deadline) > 0)
            continue;
        // When wait is None after a read that returned nothing, the connection is closed;
        // otherwise the time is up and it stays open.
        if (wait == IoWait::None)
            Close();
        return false;
    }
    return received > 0;
}

bool CTcpClient::ReceiveTerminated(std::size_t count, bool append, int waitMs, std::size_t limit) {
    const bool received = Receive(count, append, waitMs, limit);
    // The NUL is appended even when nothing arrived, and it counts in the buffer's size.
    m_receiveBuffer.push_back('\0');
    return received;
}

std::string CTcpClient::ReceiveUntil(char delimiter, bool keepDelimiter, int waitMs) {
    m_receiveBuffer.clear();
    // Each byte is a separate Receive with its own full waitMs, so the whole call can take longer
    // than waitMs; on failure the text received so far returns without a delimiter.
    while (Receive(1, true, waitMs, 0)) {
        if (m_receiveBuffer.back() == delimiter) {
            if (!keepDelimiter) {
                // The delimiter is overwritten in the buffer and left out of the returned copy.
                m_receiveBuffer.back() = '\0';
                return m_receiveBuffer.substr(0, m_receiveBuffer.size() - 1);
            }
            break;
        }
    }
    return m_receiveBuffer;
}

bool CTcpClient::ReceiveExactCount(std::size_t count, int waitMs) {
    // A count that arrives in pieces with a pause between them fails, since Receive stops at the
    // pause.
    return Receive(count, false, waitMs, 0) && m_receiveBuffer.size() == count;
}

bool CTcpClient::ReceiveByte(std::uint8_t& value, int waitMs) {
    if (!ReceiveExactCount(1, waitMs))
        return false;
    value = static_cast<std::uint8_t>(m_receiveBuffer[0]);
    return true;
}

bool CTcpClient::ReceiveInt16(std::int16_t& value, int waitMs) {
    if (!ReceiveExactCount(2, waitMs))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_receiveBuffer.data());
    // Bytes 0x34 and 0x12 give 0x1234.
    value = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool CTcpClient::ReceiveInt32(std::int32_t& value, int waitMs) {
    if (!ReceiveExactCount(4, waitMs))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_receiveBuffer.data());
    // Widening to unsigned before shifting keeps a top byte of 0x80 or more out of signed
    // overflow.
    value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
    return true;
}

std::size_t CTcpClient::FindHeaderEnd() const {
    const auto position = m_receiveBuffer.find("\r\n\r\n");
    return position == std::string::npos ? 0 : position + 4;
}

std::string CTcpClient::GetHeaderText() const {
    const std::size_t end = FindHeaderEnd();
    // For "A: b\r\n\r\nbody" the end is 8 and the header text is "A: b\r\n".
    return end == 0 ? std::string() : m_receiveBuffer.substr(0, end - 2);
}
