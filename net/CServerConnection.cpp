/*
 * Builds and keeps the link to the server: TCP directly or through an HTTP CONNECT proxy, a check
 * of the greeting, TLS when the greeting offers it or the link requires it, the login, a session
 * id request and a test of the extended query command. OpenLink runs these steps in that order,
 * and a failing step closes the socket and leaves its own status code. Connect only rebuilds after
 * a failed ping. SendData and ReceiveData carry every byte, going through the TLS session once one
 * exists. The open socket is also published under a mutex, so ShutdownLink on another thread can
 * cut its traffic.
 */
#include "net/CServerConnection.h"

#include "common/Base64.h"
#include "net/IConnectionLogSink.h"
#include "net/ServerProtocol.h"
#include "net/SocketIo.h"
#include "net/TcpSocket.h"
#include "net/Tls.h"
#include "platform/core/Cp1250.h"

#include <algorithm>
#include <openssl/crypto.h>
#include <sys/socket.h>

namespace {

// Capacities count Windows-1250 bytes with a closing NUL, so CutToCapacity keeps one character
// less: 255 for a host, 511 for a login.
constexpr std::size_t kHostCapacity = 256;
constexpr std::size_t kLoginCapacity = 512;
constexpr std::size_t kPasswordCapacity = 256;
// Used both as the most greeting bytes kept and as the size of the receive buffer.
constexpr std::size_t kGreetingCapacity = 4095;
// How long the rest of a greeting that arrived without its line end is waited for. A server whose
// greeting has no line end at all is then taken at what it sent, a moment later.
constexpr int kGreetingRestMs = 1000;
// Reading the proxy's answer stops at this many bytes even without its blank line.
constexpr std::size_t kProxyAnswerCapacity = 4095;
// Only the first byte of the login reply is looked at.
constexpr std::size_t kLoginReplyCapacity = 256;

// Cuts a UTF-8 text so that its Windows-1250 form (one byte per character) fits capacity - 1 bytes.
std::string CutToCapacity(const std::string& utf8, std::size_t capacity) {
    // Example with capacity 3 and "ab" followed by the two-byte "č": the check fires at position 2
    // with two characters counted and returns "ab".
    std::size_t characters = 0;
    for (std::size_t position = 0; position < utf8.size(); ++characters) {
        // The check comes before a character is stepped over, so the cut always falls on a
        // character boundary and never splits a multibyte sequence.
        if (characters == capacity - 1)
            return utf8.substr(0, position);
        ++position;
        // UTF-8 continuation bytes have 10 as their top bits and belong to the character before
        // them.
        while (position < utf8.size() && (static_cast<unsigned char>(utf8[position]) & 0xC0) == 0x80)
            ++position;
    }
    // Short texts, the empty one included, come back whole.
    return utf8;
}

// The proxy's status line must say 200: other answers may carry those digits elsewhere (a 407
// page that mentions "200" is still a refusal).
bool IsProxyStatusOk(const std::string& answer) {
    // Without any CRLF, npos makes substr take the whole answer as the status line.
    const std::size_t lineEnd = answer.find("\r\n");
    const std::string line = answer.substr(0, lineEnd);
    if (line.rfind("HTTP/", 0) != 0)
        return false;
    const std::size_t space = line.find(' ');
    // "HTTP/1.1 200 Connection established" passes, because the space follows the three digits;
    // "HTTP/1.1 2000" fails on the fourth digit.
    return space != std::string::npos && line.compare(space + 1, 3, "200") == 0 &&
           (line.size() == space + 4 || line[space + 4] == ' ');
}

std::string BuildProxyRequest(const std::string& host, std::uint16_t port, const std::string& user,
                              const std::string& password) {
    const std::string target = host + ':' + std::to_string(port);
    std::string request = "CONNECT " + target + " HTTP/1.0\r\nHost: " + target +
                          "\r\nContent-Length: 0\r\nProxy-Connection: Keep-Alive\r\nPragma: no-cache\r\n";
    // The header block must end with a blank line: the credentials header carries it, and
    // otherwise the lone CRLF does.
    if (!user.empty() || !password.empty()) {
        std::string credentials = plat::Utf8ToCp1250(user) + ':' + plat::Utf8ToCp1250(password);
        request += "Proxy-authorization: basic " + Base64Encode(credentials) + "\r\n\r\n";
        // The plain "user:password" pair is wiped once it has been encoded.
        OPENSSL_cleanse(credentials.data(), credentials.size());
    } else {
        request += "\r\n";
    }
    return request;
}

} // namespace

CServerConnection::CServerConnection() = default;

CServerConnection::~CServerConnection() {
    // Frees the TLS session and context and closes the socket.
    Disconnect();
}

void CServerConnection::SetParameters(const std::string& host, std::uint16_t port, const std::string& login,
                                      const std::string& password, bool useProxy,
                                      const std::string& proxyHost, std::uint16_t proxyPort,
                                      const std::string& proxyUser, const std::string& proxyPassword) {
    const std::string cutHost = CutToCapacity(host, kHostCapacity);
    // The cut host is what gets compared, so setting the same values again keeps the TLS
    // requirement learned from this server, while a new host or port drops it.
    if (cutHost != m_host || port != m_port)
        m_tlsSeen = false;
    m_host = cutHost;
    m_port = port;
    m_login = CutToCapacity(login, kLoginCapacity);
    m_password = CutToCapacity(password, kPasswordCapacity);
    m_useProxy = useProxy;
    m_proxyHost = CutToCapacity(proxyHost, kHostCapacity);
    m_proxyPort = proxyPort;
    m_proxyUser = CutToCapacity(proxyUser, kLoginCapacity);
    m_proxyPassword = CutToCapacity(proxyPassword, kPasswordCapacity);
}

bool CServerConnection::Connect() {
    // A failed ping has already called Disconnect, which freed the TLS context and session before
    // the rebuild.
    if (Ping()) {
        m_status = kStatusConnected;
        return true;
    }
    if (!OpenLink())
        return false;
    m_status = kStatusConnected;
    return true;
}

bool CServerConnection::OpenLink() {
    if (m_useProxy) {
        // Through a proxy, TCP goes to the proxy; the server's host and port only appear in the
        // CONNECT request.
        m_socket = TcpConnect(m_proxyHost, m_proxyPort, m_waits.connectMs);
        if (m_socket < 0) {
            m_status = kStatusProxyUnreachable;
            return false;
        }
        Log("Connected to Proxy Server.\r\n", true);
    } else {
        m_socket = TcpConnect(m_host, m_port, m_waits.connectMs);
        if (m_socket < 0) {
            m_status = kStatusServerUnreachable;
            return false;
        }
        Log("Connected to Korvanta Server.\r\n", true);
    }
    // Published before any exchange, so ShutdownLink can also break a proxy, greeting, handshake
    // or login read that hangs.
    PublishSocket(m_socket);
    std::string greetingStart;
    if (m_useProxy && !OpenProxyTunnel(greetingStart))
        return false;
    bool offersTls = false;
    if (!CheckGreeting(greetingStart, offersTls))
        return false;
    // IsTlsRequired also counts an earlier handshake with this server, so a greeting stripped of
    // its offer fails here before the login is sent.
    if (!offersTls && IsTlsRequired()) {
        Log("The server's greeting offers no TLS, which this link requires.\r\n", true);
        FailTls();
        return false;
    }
    if (offersTls && !StartTls())
        return false;
    if (!LogIn())
        return false;
    // The outcome of neither step decides whether OpenLink succeeds.
    RequestSessionId();
    TestExtendedProtocol();
    return true;
}

// The proxy's answer is read up to its blank line. The server's greeting may follow in the same
// segment; those bytes are handed back as the greeting's start instead of being lost.
bool CServerConnection::OpenProxyTunnel(std::string& greetingStart) {
    std::string request = BuildProxyRequest(m_host, m_port, m_proxyUser, m_proxyPassword);
    SendData(request.data(), request.size(), false);
    // The request holds the Base64 credentials, so it is wiped after sending.
    OPENSSL_cleanse(request.data(), request.size());

    std::string answer;
    char chunk[kProxyAnswerCapacity];
    while (answer.find("\r\n\r\n") == std::string::npos && answer.size() < kProxyAnswerCapacity) {
        // Each receive asks only for the room left, so the answer never grows past its capacity.
        const int received = ReceiveData(chunk, kProxyAnswerCapacity - answer.size());
        // A failed ReceiveData has already closed the socket; the checks below then report a
        // refusal.
        if (received <= 0)
            break;
        answer.append(chunk, static_cast<std::size_t>(received));
    }
    // The box appears only when not a single byte came and a handler is set.
    if (answer.empty() && m_messageBox)
        m_messageBox("No answer from proxy.");
    const std::size_t headerEnd = answer.find("\r\n\r\n");
    if (headerEnd == std::string::npos || !IsProxyStatusOk(answer)) {
        CloseSocket();
        m_status = kStatusProxyRefused;
        return false;
    }
    // Empty unless the server's first bytes came in the same segments as the proxy's answer.
    greetingStart = answer.substr(headerEnd + 4);
    Log("Connected to Korvanta Server.\r\n", true);
    return true;
}

// The greeting is one line. It may arrive in pieces (and its first piece with the proxy's answer):
// it is read to its line end, so that an offer of TLS further on is seen and no piece of it is taken
// for the login's reply. A piece without a line end is followed only for a short wait.
bool CServerConnection::CheckGreeting(const std::string& greetingStart, bool& offersTls) {
    std::string greeting = greetingStart;
    const auto ended = [&greeting] {
        return greeting.find('\n') != std::string::npos || greeting.find('\0') != std::string::npos;
    };
    // The first read happens when the greeting is still empty; after that, reading goes on only
    // for a text that starts with '+' and has no line end or NUL yet.
    while (greeting.size() < kGreetingCapacity && (greeting.empty() || (greeting[0] == '+' && !ended()))) {
        // Later pieces wait at most min(1000, ioMs): with the default 15000 ms that is one second.
        if (!greeting.empty() && WaitReadable(m_socket, std::min(kGreetingRestMs, m_waits.ioMs)) <= 0)
            break;
        char buffer[kGreetingCapacity];
        const int received = ReceiveData(buffer, kGreetingCapacity - greeting.size());
        if (received <= 0)
            break;
        greeting.append(buffer, static_cast<std::size_t>(received));
    }
    // IsOpen catches a greeting that began but whose following receive failed and closed the
    // socket.
    if (greeting.empty() || greeting[0] != '+' || !IsOpen()) {
        m_status = kStatusNotAValidServer;
        CloseSocket();
        return false;
    }
    // The greeting is a text: it ends at its first NUL.
    greeting.resize(greeting.find('\0') == std::string::npos ? greeting.size() : greeting.find('\0'));
    // The offer is "_TLS" anywhere before the first NUL.
    offersTls = greeting.find("_TLS") != std::string::npos;
    return true;
}

bool CServerConnection::StartTls() {
    if (!TlsClientHandshake(m_socket, m_host, m_trustedCaFile, m_tlsContext, m_tlsSession,
                            m_waits.tlsHandshakeMs)) {
        FailTls();
        return false;
    }
    // Only a completed handshake sets this, and from then on rebuilds to the same server require
    // TLS.
    m_tlsSeen = true;
    Log("TLS connection estabilished.\r\n", true);
    return true;
}

void CServerConnection::FailTls() {
    Log("TLS connection failed!\r\n", true);
    m_status = kStatusTlsFailed;
    // Unlike Disconnect, the TLS context is kept and the status stays at the TLS failure.
    CloseSocket();
}

bool CServerConnection::LogIn() {
    Log("Logging in... ", true);
    // The frame is login, NUL, password, NUL in Windows-1250, and it is wiped after sending.
    std::string frame = plat::Utf8ToCp1250(m_login);
    frame.push_back('\0');
    frame += plat::Utf8ToCp1250(m_password);
    frame.push_back('\0');
    SendData(frame.data(), frame.size(), false);
    OPENSSL_cleanse(frame.data(), frame.size());
    char reply[kLoginReplyCapacity];
    // A single receive: any reply whose first byte is '+' counts as success.
    const int received = ReceiveData(reply, sizeof reply);
    if (received >= 1 && reply[0] == '+') {
        Log("Login succeeded.\r\n", false);
        return true;
    }
    Log("Login failed!\r\n", false);
    m_status = kStatusLoginFailed;
    CloseSocket();
    return false;
}

void CServerConnection::RequestSessionId() {
    SendCommand({kCommandSessionId});
    // One receive for the eight bytes; it may fill fewer of them.
    ReceiveData(m_sessionId.data(), m_sessionId.size());
    Log("Session ID received.\r\n", true);
}

void CServerConnection::TestExtendedProtocol() {
    // Slot 0 and a trivial statement: the flag is set only if the zipped result comes back in
    // time.
    const std::string resultName = SqlQueryExtended(0, "select now()");
    m_extendedProtocol = FetchExtendedResult(resultName, 0, m_waits.extendedResultMs);
    Log("Extended database protocol support: ", true);
    Log(m_extendedProtocol ? "Yes\r\n" : "No\r\n", false);
}

bool CServerConnection::Ping() {
    const std::uint8_t ping = kCommandPing;
    if (SendData(&ping, 1, true) != 1) {
        Disconnect();
        return false;
    }
    // Starts non-zero, so a reply that never arrives cannot pass as 0.
    std::uint8_t reply = 1;
    if (ReceiveData(&reply, 1) != 1 || reply != 0) {
        Disconnect();
        return false;
    }
    return true;
}

void CServerConnection::Disconnect() {
    m_status = kStatusDisconnected;
    // The closing alert goes out before the socket closes.
    TlsFreeSession(m_tlsSession);
    // Withdrawn under the mutex before the close, so ShutdownLink never acts on a descriptor
    // number the system has handed out again.
    PublishSocket(-1);
    TcpClose(m_socket);
    m_extendedProtocol = false;
    // The next link builds a new context.
    TlsFreeContext(m_tlsContext);
}

// Closes the socket without a status change. The TLS session is dropped with it: it is bound to the
// descriptor number, which the system may give to the next socket.
void CServerConnection::CloseSocket() {
    TlsDropSession(m_tlsSession);
    PublishSocket(-1);
    TcpClose(m_socket);
}

int CServerConnection::SendData(const void* bytes, std::size_t length, bool quiet) {
    std::size_t sent = 0;
    // The first attempt goes out at once; a wait that fails or runs out only stops the sending.
    const bool failed = m_socket < 0 || SendAll(m_socket, m_tlsSession, bytes, length, m_waits.ioMs, true,
                                                sent) == SendEnd::WriteFailed;
    if (sent < length && !quiet)
        Log("Error on sending data (" + std::to_string(sent) + " bytes sent from " + std::to_string(length) +
                ").\r\n",
            true);
    // -1 only when the write failed before any byte went out; a wait that stopped the sending
    // returns the partial count, which may be 0.
    return failed && sent == 0 ? -1 : static_cast<int>(sent);
}

int CServerConnection::ReceiveData(void* buffer, std::size_t capacity) {
    if (m_socket < 0)
        return -1;
    IoWait wait = IoWait::None;
    int result = ReadSome(m_socket, m_tlsSession, buffer, capacity, wait);
    if (result > 0)
        return result;
    if (m_tlsSession == nullptr) {
        // Plain socket: one wait for readability within ioMs, then one more read.
        if (wait == IoWait::Readable) {
            const int ready = WaitReadable(m_socket, m_waits.ioMs);
            if (ready <= 0) {
                Log("Timeout error on receiving data (select result: " + std::to_string(ready) + ").\r\n",
                    true);
                CloseSocket();
                return -1;
            }
            result = ReadSome(m_socket, nullptr, buffer, capacity, wait);
        }
        if (result <= 0)
            Log("Error on receiving data (Result: " + std::to_string(result) + ").\r\n", true);
    } else {
        // TLS: the session may ask for either a readable or a writable wait, and reading repeats
        // as long as each wait succeeds.
        while (result <= 0 && wait != IoWait::None && WaitFor(m_socket, wait, m_waits.ioMs) > 0)
            result = ReadSome(m_socket, m_tlsSession, buffer, capacity, wait);
        if (result <= 0)
            Log("Error on receiving data (SSL result: " + std::to_string(result) + ").\r\n", true);
    }
    // Any failure closes the socket, so the next Connect's ping fails and the link is rebuilt.
    if (result <= 0)
        CloseSocket();
    return result;
}

int CServerConnection::ReceiveExact(void* buffer, std::size_t count) {
    auto* next = static_cast<char*>(buffer);
    std::size_t received = 0;
    while (received < count) {
        // A failed receive has closed the socket; the partial count goes back to the caller.
        const int got = ReceiveData(next + received, count - received);
        if (got <= 0)
            break;
        received += static_cast<std::size_t>(got);
    }
    return static_cast<int>(received);
}

void CServerConnection::Log(std::string_view text, bool withTimestamp) {
    // Loaded once, so a sink swapped from another thread cannot split this line between two sinks.
    IConnectionLogSink* sink = m_logSink.load();
    if (sink == nullptr)
        return;
    if (withTimestamp)
        sink->AppendTimestamp();
    sink->AppendText(text);
}

bool CServerConnection::SendCommand(std::initializer_list<std::uint8_t> bytes, bool quiet) {
    // True only when every byte was written.
    return SendData(bytes.begin(), bytes.size(), quiet) == static_cast<int>(bytes.size());
}

bool CServerConnection::ReadAcknowledgement(bool disconnectOnFailure) {
    std::uint8_t acknowledgement = 1;
    // Starts non-zero, so a failed receive is never taken for an acknowledgement.
    const bool accepted = ReceiveData(&acknowledgement, 1) == 1 && acknowledgement == 0;
    if (!accepted && disconnectOnFailure)
        Disconnect();
    return accepted;
}

void CServerConnection::PublishSocket(int socket) {
    const std::lock_guard lock(m_shutdownMutex);
    m_shutdownSocket = socket;
}

void CServerConnection::ShutdownLink() {
    const std::lock_guard lock(m_shutdownMutex);
    // shutdown rather than close: a blocked send or receive returns now, while the descriptor
    // stays with the owning thread to free.
    if (m_shutdownSocket >= 0)
        ::shutdown(m_shutdownSocket, SHUT_RDWR);
}
