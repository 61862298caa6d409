#pragma once

#include "app/CControllerDownload.h"
#include "app/MainMenus.h"

#include <functional>
#include <vector>

class QMenuBar;
class QTreeWidget;
class QWidget;

// Set while a controller download runs; the window refuses to close meanwhile.
extern bool g_downloadRunning;
// Set by the abort command; the running download ends before its next user.
extern bool g_abortDownload;

// The menu bar while a download runs: one popup with the abort command.
inline constexpr int kMenuDownload = 176;
std::vector<MenuItem> DownloadMenuTemplate();

// The node list's rows carry the node's door address (channel 0) under this item data role.
inline constexpr int kDownloadNodeAddressRole = 0x0100; // Qt::UserRole
std::vector<DownloadNode> TickedDownloadNodes(const QTreeWidget& nodeList);

// The whole controller download on the UI thread: the users of g_downloadUserIds to the ticked nodes
// of the node list, over g_serverConnection, with progress in the message bar. Returns when it is
// over; the window and its menu (set again by `loadMainMenu`) are as they were.
DownloadResult StartControllerDownload(QWidget& mainWindow, QMenuBar& menuBar,
                                       std::function<void()> loadMainMenu);
