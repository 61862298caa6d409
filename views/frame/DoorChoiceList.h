#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A choice list of doors with the door id of every entry: "[bus/node/channel] name", the first entry
// standing for no door (id 0). A cell shows a door by its entry; the door is read back from the entry
// and its id, never from the address text alone, which cannot carry bits 22-31 of the id.
class DoorChoiceList {
public:
    explicit DoorChoiceList(std::string noDoorEntry);

    void Add(std::uint32_t doorId, std::string_view name);
    const std::vector<std::string>& Entries() const { return m_entries; }

    // The entry of the door with that id; the first entry when no entry has it.
    const std::string& EntryOf(std::uint32_t doorId) const;
    // The door a cell names, the cell having shown `loadedId` when the row was loaded (0 for a new
    // row): that door while it is listed and the cell still shows its entry, else the door of the
    // entry the cell shows (none for the first), else the address of its text.
    std::uint32_t IdOfCell(std::string_view cell, std::uint32_t loadedId) const;

private:
    std::vector<std::string> m_entries;
    std::vector<std::uint32_t> m_ids;
};

// The door address at the start of a cell ("[bus/node/channel]" by character position), packed with
// the further bits 0.
std::uint32_t ReadDoorAddress(std::string_view text);
