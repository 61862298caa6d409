/*
 * Gets a free loopback port by binding a socket to port 0 and reading the port the system assigned
 * through getsockname, then closes the socket. Each failure is recorded with ADD_FAILURE and
 * returns port 0, so the calling test continues and can check the result.
 */
#include "tests/support/LoopbackPort.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

std::uint16_t UnusedLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        ADD_FAILURE() << "no socket for a free port: " << std::strerror(errno);
        return 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system's choice
    socklen_t length = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // errno is saved before close, which could overwrite it.
    const int error = errno;
    ::close(probe);
    if (!bound) {
        ADD_FAILURE() << "no free loopback port: " << std::strerror(error);
        return 0;
    }
    // getsockname reports the port in network byte order.
    return ntohs(address.sin_port);
}
