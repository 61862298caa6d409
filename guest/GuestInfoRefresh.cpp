#include "guest/GuestInfoRefresh.h"

std::atomic<bool> g_guestInfoRefreshPending{false};

// The refresh comes with the guest payment screen; until then there is nothing to reload.
void RefreshGuestInfoWindow() {}
