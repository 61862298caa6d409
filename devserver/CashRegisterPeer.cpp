/*
 * Runs a TCP listener on one background thread that accepts connections, collects whatever each
 * one sends and never writes back. Start binds and listens, then creates an eventfd that Stop
 * writes to so that Serve's poll loop ends. Serve polls the listening socket, the eventfd and each
 * open connection, passing readable sockets to ReadFrom and new ones to Accept. m_connections is
 * shared with callers under m_mutex, and each change notifies m_changed so WaitUntil can wake.
 * Connection indices follow accept order and are never reused.
 */
#include "devserver/CashRegisterPeer.h"

#include "platform/core/Cp1250.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bytes before the article text: the marker 'D' at 0, the PLU at 1..4, the amount at 5..8 and the
// type at 9.
constexpr std::size_t kRecordHeaderSize = 10;

// The byte at `offset` is the lowest: bytes 01 02 00 00 give 0x201 = 513. The caller must make
// sure offset + 4 <= size.
std::uint32_t LittleEndianAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

CashRegisterPeer::CashRegisterPeer() = default;

CashRegisterPeer::~CashRegisterPeer() {
    Stop();
}

bool CashRegisterPeer::Start(const std::string& address, std::uint16_t port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* found = nullptr;
    // AI_NUMERICHOST means a host name fails here rather than being resolved, and only the first
    // result is tried.
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) {
        error = "not a numeric address: " + address;
        return false;
    }
    m_listenSocket = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (m_listenSocket >= 0)
        setsockopt(m_listenSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool bound = m_listenSocket >= 0 && bind(m_listenSocket, found->ai_addr, found->ai_addrlen) == 0 &&
                       listen(m_listenSocket, 64) == 0;
    freeaddrinfo(found);
    // The eventfd is created only after a successful bind and listen, so this single check covers
    // every failure, and Stop closes whatever was opened.
    m_wakeUp = bound ? eventfd(0, EFD_CLOEXEC) : -1;
    if (m_wakeUp < 0) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
        Stop();
        return false;
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    // With port 0 the kernel picked the port, so it is read back from the bound socket for Port().
    getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&local)->sin6_port
                                               : reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    m_thread = std::thread([this] { Serve(); });
    return true;
}

// The eventfd write wakes Serve's poll so that Serve leaves its loop. The listening socket and
// eventfd are closed only after join, so Serve never polls a closed descriptor. A second call does
// nothing more.
void CashRegisterPeer::Stop() {
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(m_wakeUp, &one, sizeof one);
        m_thread.join();
    }
    for (int* socket : {&m_listenSocket, &m_wakeUp}) {
        if (*socket >= 0)
            close(*socket);
        *socket = -1;
    }
}

std::vector<CashRegisterPeer::Connection> CashRegisterPeer::Connections() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
}

// The condition runs under m_mutex on the live vector, at once and after each notify. It must not
// call Connections, which locks the same mutex.
bool CashRegisterPeer::WaitUntil(const std::function<bool(const std::vector<Connection>&)>& condition,
                                 int waitMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                              [&] { return condition(m_connections); });
}

void CashRegisterPeer::Serve() {
    // sockets[i] belongs to connection i; -1 once it has ended.
    std::vector<int> sockets;
    for (;;) {
        // Rebuilt each round: entry 0 is the listener, entry 1 the eventfd, and from 2 on one
        // entry per still-open socket in index order.
        std::vector<pollfd> entries = {{m_listenSocket, POLLIN, 0}, {m_wakeUp, POLLIN, 0}};
        for (const int socket : sockets) {
            if (socket >= 0)
                entries.push_back({socket, POLLIN, 0});
        }
        if (poll(entries.data(), entries.size(), -1) < 0 && errno != EINTR)
            break;
        if (entries[1].revents != 0)
            break;
        // `entry` advances only for open sockets, matching how entries were pushed, so it stays
        // paired with sockets[i]. An ended socket keeps its slot as -1 so indices keep matching
        // m_connections.
        for (std::size_t i = 0, entry = 2; i < sockets.size(); ++i) {
            if (sockets[i] < 0)
                continue;
            if (entries[entry++].revents != 0 && !ReadFrom(sockets[i], i)) {
                close(sockets[i]);
                sockets[i] = -1;
            }
        }
        // Accepted after the reads, so that a connection's bytes are in before a later one shows up.
        if ((entries[0].revents & POLLIN) != 0)
            Accept(sockets);
    }
    for (const int socket : sockets) {
        if (socket >= 0)
            close(socket);
    }
}

void CashRegisterPeer::Accept(std::vector<int>& sockets) {
    const int socket = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0)
        return;
    sockets.push_back(socket);
    std::lock_guard lock(m_mutex);
    m_connections.emplace_back();
    m_changed.notify_all();
}

// A zero-byte recv or an error other than EINTR/EAGAIN marks the connection closed and returns
// false, and Serve then closes the socket. The observer runs outside the lock.
bool CashRegisterPeer::ReadFrom(int socket, std::size_t connection) {
    char buffer[4096];
    const ssize_t received = recv(socket, buffer, sizeof buffer, 0);
    if (received < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    const std::string_view bytes(buffer, received > 0 ? static_cast<std::size_t>(received) : 0);
    {
        std::lock_guard lock(m_mutex);
        m_connections[connection].bytes.append(bytes);
        m_connections[connection].closed = received <= 0;
        m_changed.notify_all();
    }
    if (m_observer)
        m_observer(connection, bytes, received <= 0);
    return received > 0;
}

// Example: 'D', 07 00 00 00, FF FF FF FF, 'A', then text gives "PLU 7, amount -1, type A, …", with
// the amount read as signed.
std::string DescribeCashRegisterBytes(std::string_view bytes) {
    if (bytes.empty())
        return "no bytes";
    if (bytes.size() < kRecordHeaderSize || bytes[0] != 'D')
        return "not a record";
    return "PLU " + std::to_string(LittleEndianAt(bytes, 1)) + ", amount " +
           std::to_string(static_cast<std::int32_t>(LittleEndianAt(bytes, 5))) + ", type " + bytes[9] +
           ", \"" + plat::Cp1250ToUtf8(bytes.substr(kRecordHeaderSize)) + "\"";
}
