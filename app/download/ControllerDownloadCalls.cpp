#include "app/download/ControllerDownloadCalls.h"

#include "app/download/ControllerDownload.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"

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
