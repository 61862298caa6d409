/*
 * Keeps two vectors, entry texts and door ids, that always have the same length and share
 * positions: the constructor puts the no-door entry with id 0 at position 0, and Add appends to
 * both. EntryOf turns an id into its text. IdOfCell turns a cell's text back into an id and falls
 * back to ReadDoorAddress when the text is no listed entry.
 */
#include "views/frame/DoorChoiceList.h"

#include "common/DoorAddress.h"
#include "common/TextFormat.h"

#include <algorithm>

DoorChoiceList::DoorChoiceList(std::string noDoorEntry) : m_entries{std::move(noDoorEntry)}, m_ids{0} {}

void DoorChoiceList::Add(std::uint32_t doorId, std::string_view name) {
    m_entries.push_back(FormatDoorText(doorId, name));
    m_ids.push_back(doorId);
}

const std::string& DoorChoiceList::EntryOf(std::uint32_t doorId) const {
    const auto found = std::find(m_ids.begin(), m_ids.end(), doorId);
    // std::find takes the first match, so for a duplicate id the earlier entry wins; an unknown
    // id, and id 0, give the no-door entry.
    return found != m_ids.end() ? m_entries[static_cast<std::size_t>(found - m_ids.begin())]
                                : m_entries.front();
}

std::uint32_t DoorChoiceList::IdOfCell(std::string_view cell, std::uint32_t loadedId) const {
    // A door that is no longer listed is shown as the first entry and goes with it: the cell says
    // "none", and so does the save.
    const auto loaded = std::find(m_ids.begin(), m_ids.end(), loadedId);
    if (loaded != m_ids.end() && cell == m_entries[static_cast<std::size_t>(loaded - m_ids.begin())])
        return loadedId;
    // Reached when the loaded door is no longer listed or the cell shows another entry; the first
    // matching text wins, so two doors with the same text resolve to the earlier one.
    const auto found = std::find(m_entries.begin(), m_entries.end(), cell);
    if (found != m_entries.end())
        return m_ids[static_cast<std::size_t>(found - m_entries.begin())];
    return ReadDoorAddress(cell);
}

std::uint32_t ReadDoorAddress(std::string_view text) {
    // Three numbers are read at fixed character positions and passed to PackDoorId as those at 6,
    // 10 and 1, not in the order they stand in the text; the fourth argument is 0.
    return PackDoorId(ParseUnsignedAt(text, 6, 3), ParseUnsignedAt(text, 10, 2), ParseUnsignedAt(text, 1, 4),
                      0);
}
