/*
 * Defines the main window's long-lived values; g_currentView starts at -1, and g_pi is 4·atan(1).
 */
#include "app/mainwindow/MainWindowGlobals.h"

#include <cmath>

std::string g_consoleLogText;
SYSTEMTIME g_serverTime;
std::string g_clockText;
std::string g_viewTitle;
int g_currentView = -1;
std::vector<std::uint32_t> g_cardLearningReaderDoors;
std::vector<std::uint32_t> g_downloadUserIds;
const float g_pi = 4.0f * std::atan(1.0f);
