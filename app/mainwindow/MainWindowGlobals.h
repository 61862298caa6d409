#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <string>
#include <vector>

// The main window's plain long-lived values (no widgets; those belong to CAppObjects and the filter
// bar).

// The text of the last start-up's login console, shown again from the menu.
extern std::string g_consoleLogText;
// The clock's time: the server's, read once a minute and counted forward in between.
extern SYSTEMTIME g_serverTime;
extern std::string g_clockText;
// Title of the view shown, drawn in the header band.
extern std::string g_viewTitle;
// The number of the view shown (its place in the button bar); -1 before the first view.
extern int g_currentView;
// Door ids parallel to the card-learning reader choice; entry 0 stands for the prompt line.
extern std::vector<std::uint32_t> g_cardLearningReaderDoors;
// The users of the next controller download.
extern std::vector<std::uint32_t> g_downloadUserIds;
// Pi in single precision, as the drawing of the header band and the about box computes it.
extern const float g_pi;
