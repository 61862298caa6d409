#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Plain socket helpers under the server connection and the TCP client. Sockets are POSIX
// descriptors, -1 when closed, and stay non-blocking once connected; every wait is bounded.

inline constexpr int kDefaultNetworkWaitMs = 15000;

// Waits until the socket is ready for the given poll events (POLLIN, POLLOUT). Returns the poll
// result: positive when ready, 0 when the wait ran out, negative on an error.
int WaitForSocket(int socket, short events, int waitMs);
int WaitReadable(int socket, int waitMs);
int WaitWritable(int socket, int waitMs);

// Resolves the host and connects within waitMs (every address of the name is tried in turn inside
// that time). Returns the connected non-blocking socket, or -1.
int TcpConnect(const std::string& host, std::uint16_t port, int waitMs = kDefaultNetworkWaitMs);

// Waits at most waitMs for data, then receives once. On expiry, on an error or at the end of the
// stream the socket is closed; the result is the count received, or 0 / -1.
int TcpReceive(int& socket, void* buffer, std::size_t capacity, int waitMs = kDefaultNetworkWaitMs);

// Shuts down both directions and closes; the variable becomes -1. Nothing happens for -1.
void TcpClose(int& socket);

// The address text is a literal IPv4 or IPv6 address (certificates name those as IP addresses).
bool IsIpAddressText(const std::string& host);
