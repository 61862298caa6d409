#pragma once

#include "ui/list/ListPopupSettings.h"

// The live panels of the main window (occupancy of areas and of firms' vehicles, opening doors by
// hand) are docked panels that only their "×" hides: the window manager's close, Enter and Escape
// do nothing. Their lists share one popup: no row commands, the report and the column commands with
// their English texts.
ListPopupSettings LivePanelListPopup();
