#pragma once

#include "platform/core/Colorref.h"

// The program's base colour: view buttons, header cells and the main window's header band.
inline constexpr COLORREF g_themeColour = RGB(128, 144, 160);
