#pragma once

#include <atomic>

class CWRBClientDlg;

// What the main window needs of the controller download: whether one runs (closing is refused
// meanwhile), the abort command of its menu, and its start from the users view's buttons.

// Set while a download runs.
extern std::atomic<bool> g_downloadRunning;
// Set by the abort command; the download reads and clears it before each user.
extern std::atomic<bool> g_abortDownload;

inline bool IsDownloadRunning() {
    return g_downloadRunning.load();
}
inline void AbortControllerDownload() {
    g_abortDownload = true;
}

// Downloads the users of g_downloadUserIds into the ticked controller nodes; it shows the abort menu
// (CWRBClientDlg::LoadDownloadMenu) while it runs and the operator's menu again at its end.
void DownloadUsersToControllers(CWRBClientDlg& mainWindow);
