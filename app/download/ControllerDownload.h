#pragma once

#include "app/download/CControllerDownload.h"

#include <cstdint>
#include <functional>
#include <vector>

class CMessageBar;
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
    // The command id (the action's data) of the abort menu's item.
    int abortCommand = 0;
};

// What the download needs of the window that runs it, handed in by the window.
struct DownloadWindow {
    QWidget& window;
    QMenuBar& menuBar;
    // The nodes to download to are its ticked rows; none without a list.
    const QTreeWidget* nodeList = nullptr;
    // Progress and failures; none without a bar.
    CMessageBar* messageBar = nullptr;
    DownloadMenus menus;
};

// The whole controller download on the UI thread: the users to the ticked nodes of the window's node
// list, over g_serverConnection, with progress in its message bar. Returns when it is over; the
// window's controls and its menu are as they were.
DownloadResult StartControllerDownload(DownloadWindow window, const std::vector<std::uint32_t>& userIds);
