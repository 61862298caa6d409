/*
 * POSIX socket helpers: connecting within a time limit, bounded poll waits, one bounded receive,
 * and closing. TcpConnect resolves the name and hands each address, with what is left of one
 * shared deadline, to ConnectOneAddress. Every wait goes through WaitForSocket, which computes its
 * timeout from a deadline so that interruptions do not lengthen it.
 */
#include "net/TcpSocket.h"

#include "net/NetworkStartup.h"
#include "net/RemainingMs.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

bool SetNonBlocking(int socket) {
    const int flags = fcntl(socket, F_GETFL, 0);
    return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

// One address: a non-blocking connect, then a bounded wait. On Linux a failed connect also reports
// the socket writable, so the outcome is read from SO_ERROR.
int ConnectOneAddress(const addrinfo& address, int waitMs) {
    // SOCK_CLOEXEC keeps the descriptor out of programs this process starts.
    int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return -1;
    if (!SetNonBlocking(fd)) {
        TcpClose(fd);
        return -1;
    }
    // Requests and replies are small and strictly alternate: no reason to hold a frame back.
    const int noDelay = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    // A connect may finish at once. Otherwise EINPROGRESS means it continues in the background.
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0)
        return fd;
    if (errno != EINPROGRESS || WaitWritable(fd, waitMs) <= 0) {
        TcpClose(fd);
        return -1;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        TcpClose(fd);
        return -1;
    }
    return fd;
}

} // namespace

int WaitForSocket(int socket, short events, int waitMs) {
    if (socket < 0)
        return -1;
    // Each retry after EINTR gets only the time left, so the total wait stays within waitMs.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMs);
    pollfd entry{socket, events, 0};
    for (;;) {
        const int result = ::poll(&entry, 1, RemainingMs(deadline));
        if (result < 0 && errno == EINTR)
            continue;
        // POLLNVAL means the descriptor is not open, which counts as an error, not as readiness.
        if (result > 0 && (entry.revents & POLLNVAL) != 0)
            return -1;
        // An error or hang-up on the socket counts as ready: the next read or write reports it.
        return result;
    }
}

int WaitReadable(int socket, int waitMs) {
    return WaitForSocket(socket, POLLIN, waitMs);
}

int WaitWritable(int socket, int waitMs) {
    return WaitForSocket(socket, POLLOUT, waitMs);
}

int TcpConnect(const std::string& host, std::uint16_t port, int waitMs) {
    EnsureNetworkStartup();
    if (host.empty())
        return -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service is always the port's decimal digits, so no service-name lookup is needed.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses) != 0)
        return -1;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMs);
    int connected = -1;
    for (const addrinfo* address = addresses; address != nullptr && connected < 0;
         address = address->ai_next) {
        // All addresses share one deadline. With waitMs 3000, if the first address takes 2000 ms
        // to fail, the second gets about 1000 ms.
        connected = ConnectOneAddress(*address, RemainingMs(deadline));
        // Once the time is used up, no further address is tried, even after a failure.
        if (RemainingMs(deadline) == 0)
            break;
    }
    freeaddrinfo(addresses);
    return connected;
}

int TcpReceive(int& socket, void* buffer, std::size_t capacity, int waitMs) {
    if (WaitReadable(socket, waitMs) <= 0) {
        TcpClose(socket);
        return -1;
    }
    const ssize_t count = ::recv(socket, buffer, capacity, 0);
    // 0 means the peer ended the stream in order. Both that and an error close the socket.
    if (count <= 0)
        TcpClose(socket);
    return static_cast<int>(count);
}

void TcpClose(int& socket) {
    if (socket < 0)
        return;
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    socket = -1;
}

bool IsIpAddressText(const std::string& host) {
    // in6_addr is large enough for either form, so one buffer serves both parses.
    in6_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), &address) == 1;
}
