#pragma once

#include "app/download/CControllerDownload.h"

#include <functional>
#include <vector>

class QMenuBar;
class QTreeWidget;
class QWidget;

// The node list's rows carry the node's door address (channel 0) under this item data role.
inline constexpr int kDownloadNodeAddressRole = 0x0100; // Qt::UserRole
std::vector<DownloadNode> TickedDownloadNodes(const QTreeWidget& nodeList);

// How the window changes its menu bar around a download.
struct DownloadMenus {
    std::function<void()> showAbortMenu;
    std::function<void()> showMainMenu;
};

// The whole controller download on the UI thread: the users of g_downloadUserIds to the ticked nodes
// of the node list, over g_serverConnection, with progress in the message bar. Returns when it is
// over; the window's controls and its menu are as they were.
DownloadResult StartControllerDownload(QWidget& mainWindow, QMenuBar& menuBar, const QTreeWidget* nodeList,
                                       DownloadMenus menus);
