#include "app/ControllerDownloadCalls.h"

#include "app/CFilterBar.h"
#include "app/CWRBClientDlg.h"
#include "app/ControllerDownload.h"

std::atomic<bool> g_downloadRunning{false};
std::atomic<bool> g_abortDownload{false};

void DownloadUsersToControllers(CWRBClientDlg& mainWindow) {
    if (mainWindow.MenuBar() == nullptr)
        return;
    const QTreeWidget* nodeList =
        mainWindow.FilterBar() != nullptr ? mainWindow.FilterBar()->DownloadNodeList() : nullptr;
    StartControllerDownload(
        mainWindow, *mainWindow.MenuBar(), nodeList,
        {[&mainWindow] { mainWindow.LoadDownloadMenu(); }, [&mainWindow] { mainWindow.LoadMainMenu(); }});
}
