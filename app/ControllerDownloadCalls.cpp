#include "app/ControllerDownloadCalls.h"

std::atomic<bool> g_downloadRunning{false};
std::atomic<bool> g_abortDownload{false};

// The download comes with its own engine; until then the buttons start nothing.
void DownloadUsersToControllers(CWRBClientDlg& /*mainWindow*/) {}
