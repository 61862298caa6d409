#pragma once

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

// A peer address of a datagram.
struct UdpAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    bool IsValid() const { return length > 0; }
};

// A non-blocking UDP socket, optionally a member of a multicast group. Datagrams are received into
// the socket's own buffer. The program itself does not use it; tools and tests may.
class CUdpSocket {
public:
    static constexpr std::size_t kMaxDatagram = 65507;

    CUdpSocket() = default;
    ~CUdpSocket();
    CUdpSocket(const CUdpSocket&) = delete;
    CUdpSocket& operator=(const CUdpSocket&) = delete;

    // With a port (0 picks one, see Port): address reuse, a 64 KB receive buffer and a bind to the
    // address (empty: every local address). With a group address: membership of that IPv4 multicast
    // group and the multicast time-to-live.
    bool Open(std::uint16_t port, const std::string& groupAddress = {}, int ttl = 1,
              const std::string& bindAddress = {});
    void Close();
    bool IsOpen() const { return m_socket >= 0; }
    std::uint16_t Port() const;

    // The IPv4 address of a host name or literal; invalid when it cannot be resolved.
    static UdpAddress ResolveAddress(const std::string& host, std::uint16_t port);
    // One datagram, after waiting at most waitMs for writability: the count sent or -1.
    int SendTo(const void* bytes, std::size_t length, const UdpAddress& address, int waitMs);
    int SendHexTo(std::string_view hex, const UdpAddress& address, int waitMs);
    // One datagram of at most kMaxDatagram bytes into the buffer, waiting at most waitMs.
    bool ReceiveFrom(UdpAddress& sender, int waitMs);
    const std::vector<std::uint8_t>& Received() const { return m_received; }

private:
    int m_socket = -1;
    std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(kMaxDatagram + 1);
    std::vector<std::uint8_t> m_received;
};
