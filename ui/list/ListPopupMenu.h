#pragma once

#include "platform/qt/PopupMenu.h"
#include "ui/list/ListPopupSettings.h"

#include <cstdint>
#include <string>
#include <vector>

// The command ids of a list's right-click menu.
namespace ListPopupCommand {
constexpr unsigned kInsert = 1;
constexpr unsigned kMarkToDelete = 2;
constexpr unsigned kDontSaveChanges = 3;
constexpr unsigned kSaveReport = 4;
constexpr unsigned kAllColumns = 0x10000;   // hide all, or show all again
constexpr unsigned kToggleColumn = 0x10001; // + column index
constexpr unsigned kMoveLeft = 0x20000;     // + display position
constexpr unsigned kMoveRight = 0x30000;    // + display position
constexpr unsigned kResetColumns = 0x40000;
} // namespace ListPopupCommand

// A column as the menu lists it, in display order.
struct PopupColumn {
    int index;
    std::string caption;
    int width;
    bool configurable;
};

struct ListPopupContext {
    bool onRow = false;            // the click hit a row (not the space below the rows)
    std::uint32_t rowItemData = 0; // that row's item data
    std::vector<PopupColumn> columns;
};

plat::PopupMenu BuildListPopupMenu(const ListPopupSettings& settings, const ListPopupContext& context);
