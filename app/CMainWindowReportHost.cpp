/*
 * Reports whether the event list is the current view, read from the global view state.
 */
#include "app/CMainWindowReportHost.h"

#include "app/MainWindowGlobals.h"
#include "views/frame/MainListView.h"

bool CMainWindowReportHost::IsEventsViewActive() const {
    return g_currentView == kViewEventList;
}
