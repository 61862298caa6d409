#pragma once

#include <atomic>

// What the main window needs of a running controller download: whether one runs (closing is refused
// meanwhile) and the abort command of its menu.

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
