/*
 * Binds a listener on a loopback port the kernel picks and runs an accepting thread that starts
 * one relaying thread per client. Each relay opens its own connection to the target port and
 * copies bytes both ways. Both loops poll with a 50 ms timeout, so they notice m_stop. The
 * destructor joins the acceptor first, which ends additions to m_relays, then every relay. Client
 * bytes are gathered under m_mutex, because the test reads them from its own thread.
 */
#include "tests/support/StrippingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 50;

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

bool WriteAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

void RemoveAll(std::string& text, const std::string& part) {
    // The search resumes where the erased text was, so "A_TLS_TLSB" becomes "AB".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

} // namespace

StrippingRelay::StrippingRelay(std::uint16_t targetPort) : m_targetPort(targetPort) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the kernel pick a free port, and getsockname then reads it back into
    // address.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the relay cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    // Started last, once m_listener and m_port are set.
    m_acceptor = std::thread([this] { Accept(); });
}

StrippingRelay::~StrippingRelay() {
    m_stop = true;
    m_acceptor.join();
    for (std::thread& relay : m_relays)
        relay.join();
    ::close(m_listener);
}

std::string StrippingRelay::StrippedClientBytes() {
    std::lock_guard lock(m_mutex);
    return m_clientBytes;
}

void StrippingRelay::Accept() {
    while (!m_stop) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept is dropped, and the loop polls again.
        if (client >= 0)
            m_relays.emplace_back([this, client] { Relay(client); });
    }
}

// Copies both ways until either side closes or the relay stops.
void StrippingRelay::Relay(int client) {
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in target = Loopback(m_targetPort);
    // If the target refuses, the client is closed at once and sees its connection end.
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        ::close(client);
        if (server >= 0)
            ::close(server);
        return;
    }
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[16384];
    bool open = true;
    while (open && !m_stop) {
        if (::poll(ends, 2, kPollMs) <= 0)
            continue;
        for (int side = 0; side < 2 && open; ++side) {
            if (ends[side].revents == 0)
                continue;
            const ssize_t count = ::recv(ends[side].fd, buffer, sizeof buffer, 0);
            if (count <= 0) {
                open = false;
                break;
            }
            std::string bytes(buffer, static_cast<std::size_t>(count));
            // Side 0 is the client: its bytes go to the server unchanged and are also kept. Side
            // 1's bytes lose every "_TLS" before the client gets them. With stripping off, both
            // sides pass as read.
            if (m_stripping && side == 0) {
                std::lock_guard lock(m_mutex);
                m_clientBytes += bytes;
            } else if (m_stripping) {
                RemoveAll(bytes, "_TLS");
            }
            open = WriteAll(side == 0 ? server : client, bytes);
        }
    }
    ::close(client);
    ::close(server);
}
