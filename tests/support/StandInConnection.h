#pragma once

#include "net/CServerConnection.h"
#include "tests/support/DevServerInfo.h"

#include <cstdint>

// Points a connection at a stand-in on loopback as the fixture's operator, directly (no proxy), and
// has it trust the fixture's certificate authority. Not connected yet.
inline void AimAtStandIn(CServerConnection& connection, const DevServerInfo& info, std::uint16_t port) {
    connection.SetParameters("127.0.0.1", port, info.login, info.password, false, "", 0, "", "");
    connection.SetTrustedCaFile(info.ca);
}

// The same for the fixture's own stand-in.
inline void AimAtStandIn(CServerConnection& connection, const DevServerInfo& info) {
    AimAtStandIn(connection, info, info.port);
}
