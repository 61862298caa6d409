#pragma once

#include <cstdint>

// A TCP port on 127.0.0.1 where nothing listens: the system picks a free one for a socket that is
// bound and then released. A test uses it for a peer it starts itself or for a refused connection.
std::uint16_t UnusedLoopbackPort();
