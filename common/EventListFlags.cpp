/*
 * Both flags start false, so the loader's statements count as not built until the first rebuild.
 */
#include "common/EventListFlags.h"

std::atomic<bool> g_eventQueryReady{false};
std::atomic<bool> g_eventListReload{false};
