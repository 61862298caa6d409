/*
 * Defines the flag that keeps the panel's timer refreshing; it starts clear.
 */
#include "guest/panel/GuestInfoRefresh.h"

std::atomic<bool> g_guestInfoRefreshPending{false};
