/*
 * Hands StartControllerDownload the window, its menu bar, the filter bar's download node list
 * (null without a filter bar), the message bar, two callbacks that swap the menu to the download
 * menu and back, the abort command id, and the ids in g_downloadUserIds.
 */
#include "app/mainwindow/MainWindowDownload.h"

#include "app/download/ControllerDownload.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainMenus.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "ui/controls/CMessageBar.h"

void DownloadUsersToControllers(CWRBClientDlg& mainWindow) {
    // Without a menu bar nothing starts, because the bar is dereferenced for the download.
    if (mainWindow.MenuBar() == nullptr)
        return;
    const QTreeWidget* nodeList =
        mainWindow.FilterBar() != nullptr ? mainWindow.FilterBar()->DownloadNodeList() : nullptr;
    StartControllerDownload({mainWindow,
                             *mainWindow.MenuBar(),
                             nodeList,
                             g_messageBar,
                             {[&mainWindow] { mainWindow.LoadDownloadMenu(); },
                              [&mainWindow] { mainWindow.LoadMainMenu(); }, kCommandAbortDownload}},
                            g_downloadUserIds);
}
