/*
 * Gathers, when the monitor thread calls it, the UI thread's atomic view and panel flags, the
 * login rights, the filter bar's card-learning fields and the event list's readiness into one
 * MonitorInputs value. Each field is read on its own, so the set need not come from one single
 * moment.
 */
#include "app/monitor/MonitorWatch.h"

#include "common/CFilterBarState.h"
#include "common/EventListFlags.h"
#include "common/OperatorSession.h"

// -1 until the UI thread stores a view, the same as MonitorInputs' default.
std::atomic<int> g_monitoredView{-1};
std::atomic<bool> g_viewSwitching{false};
std::atomic<bool> g_areaPanelShown{false};
std::atomic<bool> g_firmPanelShown{false};

MonitorInputs ReadMonitorInputs() {
    // The bar is read once, so the three card-learning fields come from the same snapshot.
    const FilterBarSnapshot bar = g_filterBarState.Read();
    MonitorInputs inputs;
    inputs.currentView = g_monitoredView;
    inputs.viewSwitching = g_viewSwitching;
    // Set at the login, before the thread starts.
    inputs.viewRights = g_viewRights;
    inputs.learningMode = bar.cardLearningMode;
    inputs.learningReader = bar.cardLearningReader;
    inputs.learningReaderDoorId = bar.cardLearningReaderDoorId;
    inputs.eventQueryReady = g_eventQueryReady;
    inputs.areaPanelShown = g_areaPanelShown;
    inputs.firmPanelShown = g_firmPanelShown;
    return inputs;
}
