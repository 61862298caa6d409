#pragma once

#include <atomic>
#include <cstdint>

// What the monitor thread reads of the main window each pass, as values the UI thread keeps current:
// a hint only, since the UI thread checks again before it applies a result.
struct MonitorInputs {
    int currentView = -1;
    bool viewSwitching = false;
    std::uint32_t viewRights = 0;
    int learningMode = 0;
    int learningReader = 0;
    std::uint32_t learningReaderDoorId = 0;
    bool eventQueryReady = false;
    bool areaPanelShown = false;
    bool firmPanelShown = false;
};

// The view shown and the two live panels' visibility, written by the UI thread when they change.
extern std::atomic<int> g_monitoredView;
extern std::atomic<bool> g_areaPanelShown;
extern std::atomic<bool> g_firmPanelShown;
// Set while a view switch runs: the monitor thread leaves its anti-passback check and the occupancy
// panels alone meanwhile.
extern std::atomic<bool> g_viewSwitching;

// The inputs as they stand now (the flags above, the view switch, the rights, the filter bar's
// card-learning choice and the event list's readiness).
MonitorInputs ReadMonitorInputs();
