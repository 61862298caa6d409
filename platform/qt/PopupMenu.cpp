/*
 * Builds a nested menu model by appending items and searches it depth first. Each Add method
 * appends one item to m_items and returns the menu for chaining. AddSubmenu moves the submenu's
 * items into the new entry's children and leaves the submenu's name behind. FindCommand and
 * FindIdByText share FindFirst, which visits the items in order and descends into each submenu
 * before moving on, so the first match in that order wins.
 */
#include "platform/qt/PopupMenu.h"

#include <utility>

namespace plat {
namespace {

// Separators never match. Submenu entries are searched but never returned, even when their own id
// or text would match.
template <typename Match>
const PopupMenuItem* FindFirst(const std::vector<PopupMenuItem>& items, const Match& match) {
    for (const PopupMenuItem& item : items) {
        if (item.kind == PopupMenuItem::Kind::Command && match(item))
            return &item;
        if (item.kind == PopupMenuItem::Kind::Submenu) {
            if (const PopupMenuItem* found = FindFirst(item.children, match))
                return found;
        }
    }
    return nullptr;
}

} // namespace

PopupMenu& PopupMenu::AddCommand(std::string text, unsigned id, bool checked, bool enabled) {
    PopupMenuItem item;
    item.text = std::move(text);
    item.id = id;
    item.checked = checked;
    item.enabled = enabled;
    m_items.push_back(std::move(item));
    return *this;
}

PopupMenu& PopupMenu::AddSeparator() {
    PopupMenuItem item;
    item.kind = PopupMenuItem::Kind::Separator;
    m_items.push_back(std::move(item));
    return *this;
}

PopupMenu& PopupMenu::AddSubmenu(std::string text, PopupMenu submenu) {
    PopupMenuItem item;
    item.kind = PopupMenuItem::Kind::Submenu;
    item.text = std::move(text);
    item.children = std::move(submenu.m_items);
    m_items.push_back(std::move(item));
    return *this;
}

const PopupMenuItem* PopupMenu::FindCommand(unsigned id) const {
    return FindFirst(m_items, [id](const PopupMenuItem& item) { return item.id == id; });
}

std::optional<unsigned> PopupMenu::FindIdByText(std::string_view text) const {
    const PopupMenuItem* found =
        FindFirst(m_items, [text](const PopupMenuItem& item) { return item.text == text; });
    if (found == nullptr)
        return std::nullopt;
    return found->id;
}

} // namespace plat
