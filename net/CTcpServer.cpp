/*
 * Opens a listening TCP socket, hands each accepted connection to a CTcpClient through its private
 * Adopt, and runs the server side of TLS on that client with the server's context. Listen and
 * Close both free the TLS context, so CreateTlsContext has to follow Listen.
 */
#include "net/CTcpServer.h"

#include "net/CTcpClient.h"
#include "net/NetworkStartup.h"
#include "net/TcpSocket.h"
#include "net/Tls.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kListenBacklog = 257;

// Fills an IPv4 or IPv6 address for the literal (empty: every IPv4 address).
bool MakeBindAddress(const std::string& address, std::uint16_t port, sockaddr_storage& storage,
                     socklen_t& length) {
    storage = {};
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
    // IPv4 is tried first; an empty address skips parsing and binds the IPv4 wildcard, so
    // listening on IPv6 needs a literal such as "::".
    if (address.empty() || inet_pton(AF_INET, address.c_str(), &ipv4->sin_addr) == 1) {
        ipv4->sin_family = AF_INET;
        ipv4->sin_port = htons(port);
        if (address.empty())
            ipv4->sin_addr.s_addr = htonl(INADDR_ANY);
        length = sizeof(sockaddr_in);
        return true;
    }
    auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET6, address.c_str(), &ipv6->sin6_addr) != 1)
        return false;
    ipv6->sin6_family = AF_INET6;
    ipv6->sin6_port = htons(port);
    length = sizeof(sockaddr_in6);
    return true;
}

std::uint16_t BoundPort(int socket) {
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    // Reads back the port the system bound, which differs from the request when port 0 was asked
    // for.
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return 0;
    if (storage.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
}

} // namespace

CTcpServer::~CTcpServer() {
    Close();
}

bool CTcpServer::Listen(std::uint16_t port, const std::string& address) {
    EnsureNetworkStartup();
    // Drops any previous socket and TLS context before the new socket is made.
    Close();
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (!MakeBindAddress(address, port, storage, length))
        return false;
    m_socket = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    const int reuse = 1;
    // The reuse option's result is not checked; only bind and listen failures fail the call.
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
        ::listen(m_socket, kListenBacklog) != 0) {
        TcpClose(m_socket);
        return false;
    }
    m_port = BoundPort(m_socket);
    return true;
}

bool CTcpServer::CreateTlsContext(std::string_view certificatePem, std::string_view privateKeyPem) {
    TlsFreeContext(m_tlsContext);
    m_tlsContext = TlsCreateServerContext(certificatePem, privateKeyPem);
    return m_tlsContext != nullptr;
}

bool CTcpServer::Accept(CTcpClient& client, int waitMs) {
    if (m_socket < 0 || WaitReadable(m_socket, waitMs) <= 0)
        return false;
    // The accepted socket is non-blocking, as Adopt requires, and closes on exec.
    const int accepted = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (accepted < 0)
        return false;
    const int noDelay = 1;
    // Small writes go out at once instead of waiting to be merged; this option's result is ignored
    // too.
    setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    client.Adopt(accepted);
    return true;
}

bool CTcpServer::TlsHandshake(CTcpClient& client, int waitMs) {
    // Uses the client's socket and session through friend access; an unopened client or a failed
    // handshake ends with the client closed.
    if (!client.IsOpen() || !TlsServerHandshake(client.m_socket, m_tlsContext, client.m_tlsSession, waitMs)) {
        client.Close();
        return false;
    }
    return true;
}

void CTcpServer::Close() {
    TcpClose(m_socket);
    // Port reads 0 again until the next Listen.
    m_port = 0;
    TlsFreeContext(m_tlsContext);
}
