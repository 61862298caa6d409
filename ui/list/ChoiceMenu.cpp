/*
 * Builds the popup menu for a choice cell and maps the chosen text back to what the cell stores.
 * BuildChoiceMenu lists the items in one flat menu while they fit in one chunk, and otherwise
 * splits them into submenus. AddEntries fills either kind of menu over one range of positions.
 */
#include "ui/list/ChoiceMenu.h"

#include <algorithm>

namespace {

void AddEntries(plat::PopupMenu& menu, const std::vector<std::string>& items, std::size_t first,
                std::size_t end, std::string_view cellText) {
    // Each entry's id is its position in the whole list + 1, so an id still gives the item's
    // position when the entry sits in a submenu.
    for (std::size_t position = first; position < end; ++position) {
        const std::string& item = items[position];
        if (!item.empty())
            menu.AddCommand(item, static_cast<unsigned>(position + 1), item == cellText);
    }
}

} // namespace

plat::PopupMenu BuildChoiceMenu(const std::vector<std::string>& items, std::string_view cellText,
                                int chunkSize) {
    plat::PopupMenu menu;
    // A chunk size of 0 or below is treated as 1, so the loop below always advances.
    const auto chunk = static_cast<std::size_t>(std::max(1, chunkSize));
    if (items.size() <= chunk) {
        AddEntries(menu, items, 0, items.size(), cellText);
        return menu;
    }
    // For example, 25 items in chunks of 10 make three submenus holding ids 1-10, 11-20 and 21-25.
    for (std::size_t first = 0; first < items.size(); first += chunk) {
        plat::PopupMenu submenu;
        const std::size_t end = std::min(items.size(), first + chunk);
        AddEntries(submenu, items, first, end, cellText);
        menu.AddSubmenu(items[first] + " ->", std::move(submenu));
    }
    return menu;
}

std::string StoredChoiceText(std::string chosen) {
    return chosen == " " ? std::string() : chosen;
}
