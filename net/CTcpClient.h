#pragma once

#include "net/Tls.h"

#include <cstddef>
#include <cstdint>
#include <openssl/types.h>
#include <string>
#include <string_view>

class CTcpServer;

// A TCP client with time-limited sends and receives into a growing buffer, optionally over TLS.
// The mailer, the SOAP client, the cash-register link and the controller packet sender build on it.
// Operations report by their results only; any failure that closes leaves the object closed and
// consistent (socket -1, no TLS objects), ready to connect again. One object serves one thread.
class CTcpClient {
public:
    CTcpClient() = default;
    virtual ~CTcpClient();
    CTcpClient(const CTcpClient&) = delete;
    CTcpClient& operator=(const CTcpClient&) = delete;

    // Closes any previous connection, resolves the host and connects within timeoutMs.
    bool Connect(const std::string& host, std::uint16_t port, int timeoutMs);
    // A CA certificate file trusted besides the system's store, for the following StartTls calls.
    void SetTrustedCaFile(const std::string& path) { m_trustedCaFile = path; }
    // TLS handshake on the open connection; the server's certificate must verify and must name the
    // host given to Connect, unless the check only reports (IsPeerVerified tells the outcome then).
    // On failure the connection is closed.
    bool StartTls(int waitMs, TlsPeerCheck check = TlsPeerCheck::Require);
    void Close();
    bool IsOpen() const { return m_socket >= 0; }
    bool IsTls() const { return m_tlsSession != nullptr; }
    bool IsPeerVerified() const { return m_tlsSession != nullptr && m_peerVerified; }

    // Sends until all bytes are written, waiting at most waitMs for writability before each write;
    // an expired wait stops with the connection open, a failed write closes it. A waitMs of 0 writes
    // only what the socket takes at once. Returns the count written.
    std::size_t Send(const void* bytes, std::size_t length, int waitMs);
    std::size_t SendText(std::string_view text, int waitMs);
    // Sends the bytes of a hexadecimal text (nothing for a text that is not one).
    std::size_t SendHex(std::string_view hex, int waitMs);

    // Waits at most waitMs for data, then collects what has arrived and what keeps arriving without
    // pause: up to count bytes (0 = no fixed count) and until the buffer holds limit bytes
    // (0 = no limit). Empties the buffer first unless append is set. True when a byte arrived.
    bool Receive(std::size_t count, bool append, int waitMs, std::size_t limit);
    // Receive, then a NUL byte after the data so that the buffer reads as text.
    bool ReceiveTerminated(std::size_t count, bool append, int waitMs, std::size_t limit);
    // Empties the buffer and receives byte by byte until the delimiter or a failed receive. Returns
    // the text before the delimiter, with the delimiter at its end when keepDelimiter is set.
    std::string ReceiveUntil(char delimiter, bool keepDelimiter, int waitMs);
    std::string ReceiveCString(int waitMs) { return ReceiveUntil('\0', false, waitMs); }
    // One line with its line feed.
    std::string ReceiveLine(int waitMs) { return ReceiveUntil('\n', true, waitMs); }
    // Exactly 1, 2 or 4 bytes, little-endian, into the emptied buffer; false when another count came.
    bool ReceiveByte(std::uint8_t& value, int waitMs);
    bool ReceiveInt16(std::int16_t& value, int waitMs);
    bool ReceiveInt32(std::int32_t& value, int waitMs);

    // The bytes collected by the receives.
    const std::string& ReceiveBuffer() const { return m_receiveBuffer; }
    void ClearReceiveBuffer() { m_receiveBuffer.clear(); }
    // Position just after the first CR LF CR LF in the buffer; 0 when there is none.
    std::size_t FindHeaderEnd() const;
    // The header lines with their line ends, without the blank line; empty without a header end.
    std::string GetHeaderText() const;

protected:
    const std::string& Host() const { return m_host; }

private:
    friend class CTcpServer;
    // Takes over an accepted, non-blocking socket (the server side of a connection).
    void Adopt(int socket);
    bool ReceiveExactCount(std::size_t count, int waitMs);

    int m_socket = -1;
    std::string m_host;
    std::string m_trustedCaFile;
    std::string m_receiveBuffer;
    SSL_CTX* m_tlsContext = nullptr;
    SSL* m_tlsSession = nullptr;
    bool m_peerVerified = false;
};
