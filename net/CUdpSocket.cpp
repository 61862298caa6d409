/*
 * Wraps one IPv4 datagram socket. Open binds it and may join a multicast group; SendTo and
 * ReceiveFrom move single datagrams after a readiness wait; ResolveAddress produces the UdpAddress
 * both take. Received datagrams land in the fixed m_buffer and are copied into m_received, which
 * each receive empties first.
 */
#include "net/CUdpSocket.h"

#include "net/HexDecode.h"
#include "net/NetworkStartup.h"
#include "net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <unistd.h>

namespace {

constexpr int kReceiveBufferBytes = 65536;

} // namespace

CUdpSocket::~CUdpSocket() {
    Close();
}

bool CUdpSocket::Open(std::uint16_t port, const std::string& groupAddress, int ttl,
                      const std::string& bindAddress) {
    EnsureNetworkStartup();
    Close();
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // An unparsable bind address fails the open; the wildcard stays only for an empty one.
    bool ready = bindAddress.empty() || inet_pton(AF_INET, bindAddress.c_str(), &local.sin_addr) == 1;
    if (ready) {
        const int reuse = 1;
        setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        // The reuse and buffer-size options are best effort: their results are not checked.
        setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
        ready = ::bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    }
    if (ready && !groupAddress.empty()) {
        ip_mreq membership{};
        membership.imr_interface.s_addr = htonl(INADDR_ANY);
        // The time-to-live is taken modulo 256, so 300 becomes 44.
        const unsigned char hops = static_cast<unsigned char>(ttl);
        // The group is joined on the default interface, and any failing step here fails the open.
        ready = inet_pton(AF_INET, groupAddress.c_str(), &membership.imr_multiaddr) == 1 &&
                setsockopt(m_socket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0 &&
                setsockopt(m_socket, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops) == 0;
    }
    // Any failure closes, so a false result leaves no socket behind.
    if (!ready)
        Close();
    return ready;
}

void CUdpSocket::Close() {
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

std::uint16_t CUdpSocket::Port() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (m_socket < 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

UdpAddress CUdpSocket::ResolveAddress(const std::string& host, std::uint16_t port) {
    UdpAddress address;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // An empty host or a failed lookup returns length 0, which IsValid reports as invalid.
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return address;
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&address.storage);
    std::memcpy(ipv4, found->ai_addr, sizeof(sockaddr_in));
    // Only the first result is used; the lookup ran without a service, so the port is set after
    // the copy.
    ipv4->sin_port = htons(port);
    address.length = sizeof(sockaddr_in);
    freeaddrinfo(found);
    return address;
}

int CUdpSocket::SendTo(const void* bytes, std::size_t length, const UdpAddress& address, int waitMs) {
    if (m_socket < 0 || !address.IsValid() || WaitWritable(m_socket, waitMs) <= 0)
        return -1;
    const ssize_t sent = ::sendto(m_socket, bytes, length, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address.storage), address.length);
    // A failed sendto returns -1 as well; MSG_NOSIGNAL keeps a send error from raising SIGPIPE.
    return static_cast<int>(sent);
}

int CUdpSocket::SendHexTo(std::string_view hex, const UdpAddress& address, int waitMs) {
    const auto bytes = HexDecode(hex);
    return bytes.empty() ? -1 : SendTo(bytes.data(), bytes.size(), address, waitMs);
}

bool CUdpSocket::ReceiveFrom(UdpAddress& sender, int waitMs) {
    m_received.clear();
    if (m_socket < 0 || WaitReadable(m_socket, waitMs) <= 0)
        return false;
    sender = UdpAddress{};
    // The length goes in as the storage size and comes back as the size of the sender's address.
    sender.length = sizeof sender.storage;
    // Reading at most kMaxDatagram bytes discards the rest of a longer datagram.
    const ssize_t count = ::recvfrom(m_socket, m_buffer.data(), kMaxDatagram, 0,
                                     reinterpret_cast<sockaddr*>(&sender.storage), &sender.length);
    if (count < 0) {
        // A failed receive leaves the sender invalid and m_received empty.
        sender.length = 0;
        return false;
    }
    m_received.assign(m_buffer.begin(), m_buffer.begin() + count);
    return true;
}
