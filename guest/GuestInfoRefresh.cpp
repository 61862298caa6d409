/*
 * The shared refresh flag, false until something sets it.
 */
#include "guest/GuestInfoRefresh.h"

std::atomic<bool> g_guestInfoRefreshPending{false};
