/*
 * Holds the two flags shared by the main window and a running download.
 */
#include "app/download/ControllerDownloadCalls.h"

std::atomic<bool> g_downloadRunning{false};
std::atomic<bool> g_abortDownload{false};
