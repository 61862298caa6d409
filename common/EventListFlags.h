#pragma once

#include <atomic>

// The event list loader's two flags, shared by the UI thread and the monitor thread.

// The loader's statements are built for the current period and filters.
extern std::atomic<bool> g_eventQueryReady;
// Rebuild the statements from the period and filters before the next load (the date buttons, the
// day's roll-over and "button_saveAndReload" set it; the loader clears it).
extern std::atomic<bool> g_eventListReload;
