#pragma once

#include <atomic>

// Set while the guest payment panel shows a ticket whose payments may still change; the one-second
// timer then refreshes the panel while it is visible.
extern std::atomic<bool> g_guestInfoRefreshPending;

// Reloads the ticket shown in the guest payment panel (working on every 11th call only).
void RefreshGuestInfoWindow();
