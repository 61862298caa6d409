#include "app/mainwindow/CMainWindowReportHost.h"

#include "app/mainwindow/MainWindowGlobals.h"
#include "views/frame/MainListView.h"

bool CMainWindowReportHost::IsEventsViewActive() const {
    return g_currentView == kViewEventList;
}
