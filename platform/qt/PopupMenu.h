#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// One entry of a popup menu: a command with its id, a separator, or a submenu with its entries.
struct PopupMenuItem {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    std::string text; // UTF-8; '&' marks the mnemonic letter
    unsigned id = 0;
    bool checked = false;
    bool enabled = true;
    std::vector<PopupMenuItem> children; // Submenu only
};

// What a right click or a choice cell offers: built by the control, shown by a menu chooser, which
// returns the id of the command picked. Id 0 is reserved for "nothing chosen".
class PopupMenu {
public:
    PopupMenu& AddCommand(std::string text, unsigned id, bool checked = false, bool enabled = true);
    PopupMenu& AddSeparator();
    PopupMenu& AddSubmenu(std::string text, PopupMenu submenu);

    // What a screen reader calls the menu (UTF-8), in the operator's language.
    PopupMenu& SetName(std::string name) {
        m_name = std::move(name);
        return *this;
    }
    const std::string& Name() const { return m_name; }

    const std::vector<PopupMenuItem>& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }

    // Depth first, submenus included.
    const PopupMenuItem* FindCommand(unsigned id) const;
    // The id of the first command with exactly this text, submenus included.
    std::optional<unsigned> FindIdByText(std::string_view text) const;

private:
    std::string m_name;
    std::vector<PopupMenuItem> m_items;
};

} // namespace plat
