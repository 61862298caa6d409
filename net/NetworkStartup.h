#pragma once

// Process-wide preparation of the network library: writes to a peer that has gone away must fail
// with an error instead of ending the program, and the TLS library must be initialised once.
// Every socket the library makes calls EnsureNetworkStartup first, so callers need not remember it;
// the program still calls WinSockStartup at start-up, where the order of things is visible.
bool WinSockStartup();
// Nothing to release on this platform; kept so that start-up and shut-down stay symmetric.
void WinSockCleanup();
void EnsureNetworkStartup();
