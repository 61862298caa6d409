#pragma once

#include <atomic>

class CWRBClientDlg;

// What the main window needs of the controller download: whether one runs (closing is refused
// meanwhile), the abort command of its menu, and its start from the users view's buttons.

// Set while a download runs.
extern std::atomic<bool> g_downloadRunning;
// Set by the abort command; the download clears it at its start and reads it before each user.
extern std::atomic<bool> g_abortDownload;

inline bool IsDownloadRunning() {
    return g_downloadRunning.load();
}
inline void AbortControllerDownload() {
    g_abortDownload = true;
}

// Downloads the users of g_downloadUserIds into the ticked rows of the window's download node list on
// the UI thread; it shows the abort menu (CWRBClientDlg::LoadDownloadMenu) while it runs and the
// operator's menu (CWRBClientDlg::LoadMainMenu) again at its end.
void DownloadUsersToControllers(CWRBClientDlg& mainWindow);
