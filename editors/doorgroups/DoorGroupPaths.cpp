/*
 * Splits door group names into up to three "/"-separated levels and drives the three-level
 * selector cascade built on them. Names are converted to the single-byte code page and case-folded
 * byte by byte, so grouping and matching ignore letter case. SetEntries resets every level and
 * refills from level 0. Each Refill lists the distinct components of the entries that match the
 * choices above it, picks an item, then recurses into the next level, so levels are always rebuilt
 * top-down. Choose changes one level and refills only the levels below it. Result returns the
 * entry behind the deepest chosen item.
 */
#include "editors/doorgroups/DoorGroupPaths.h"

#include "platform/core/Cp1250.h"
#include "views/frame/CellTexts.h"

#include <algorithm>

namespace {

// Upper-case letters of the single-byte code page whose lower-case form is 0x10 or 0x20 above.
unsigned char FoldByte(unsigned char byte) {
    // Bytes in A..Z and in 0xC0..0xDE, except 0xD7, move 0x20 higher; the switch maps the
    // remaining listed bytes one by one, and every other byte is returned unchanged.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<unsigned char>(byte + 0x20);
    switch (byte) {
    case 0x8A:
    case 0x8C:
    case 0x8D:
    case 0x8E:
    case 0x8F:
        return static_cast<unsigned char>(byte + 0x10);
    case 0xA3:
        return 0xB3;
    case 0xA5:
        return 0xB9;
    case 0xAA:
        return 0xBA;
    case 0xAF:
        return 0xBF;
    case 0xBC:
        return 0xBE;
    default:
        return byte;
    }
}

std::string Folded(std::string_view text) {
    // Conversion comes before folding because FoldByte works on single code-page bytes, not on
    // multi-byte UTF-8 sequences.
    std::string bytes = plat::Utf8ToCp1250(text);
    for (char& byte : bytes)
        byte = static_cast<char>(FoldByte(static_cast<unsigned char>(byte)));
    return bytes;
}

} // namespace

std::string GetPathLevel(std::string_view name, int level) {
    // Levels below 0 or above 2 act as 0 or 2. Example: "A/B/C/D" at level 1 skips "A/" and stops
    // at the next slash, giving "B"; at level 2 it gives "C/D".
    level = std::clamp(level, 0, 2);
    std::string_view rest = name;
    for (int step = 0; step < level; ++step) {
        const std::size_t slash = rest.find('/');
        // The name has fewer slashes than the level needs, so the component is empty; "A" at level
        // 1 gives "".
        if (slash == std::string_view::npos)
            return {};
        rest.remove_prefix(slash + 1);
    }
    if (level < 2)
        rest = rest.substr(0, rest.find('/'));
    return Trimmed(rest);
}

bool SamePathLevel(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

std::size_t DoorGroupCascade::Clamp(int level) {
    // Keeps every level argument inside m_levels, so out-of-range levels read level 0 or 2 instead
    // of indexing past the array.
    return static_cast<std::size_t>(std::clamp(level, 0, kLevels - 1));
}

void DoorGroupCascade::SetEntries(std::vector<Entry> entries) {
    m_entries = std::move(entries);
    for (Level& level : m_levels)
        level = Level();
    // Refill(0) also rebuilds levels 1 and 2 through its recursion, so this one call rebuilds the
    // whole cascade.
    Refill(0, {});
}

bool DoorGroupCascade::Matches(const Entry& entry, int belowLevel) const {
    // An entry matches only when every level above belowLevel has a choice and the entry's
    // component there equals that choice, ignoring case; belowLevel 0 matches every entry.
    for (int level = 0; level < belowLevel; ++level) {
        const Level& above = m_levels[Clamp(level)];
        if (above.chosen < 0 || !SamePathLevel(GetPathLevel(entry.name, level),
                                               above.items[static_cast<std::size_t>(above.chosen)]))
            return false;
    }
    return true;
}

// Rebuilds the level from the choices above it, chooses the item of the kept text (or the first),
// and rebuilds the levels below from their first items.
void DoorGroupCascade::Refill(int levelIndex, const std::string& keep) {
    Level& level = m_levels[Clamp(levelIndex)];
    // Resetting sets chosen to -1, and it stays -1 when no entry matches, which stops Result at
    // this level.
    level = Level();
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        if (!Matches(m_entries[index], levelIndex))
            continue;
        const std::string component = GetPathLevel(m_entries[index].name, levelIndex);
        // The first entry that produces a component owns the item. Example: "Hall/East" then
        // "HALL/West" give level 0 one item, "Hall", backed by the first entry.
        const bool known = std::any_of(level.items.begin(), level.items.end(), [&](const std::string& item) {
            return SamePathLevel(item, component);
        });
        if (known)
            continue;
        level.items.push_back(component);
        level.entries.push_back(index);
    }
    if (!level.items.empty()) {
        const auto kept = std::find_if(level.items.begin(), level.items.end(),
                                       [&](const std::string& item) { return SamePathLevel(item, keep); });
        // When the kept text is not among the new items, or keep is empty, the first item is
        // chosen.
        level.chosen = kept != level.items.end() ? static_cast<int>(kept - level.items.begin()) : 0;
    }
    if (levelIndex + 1 < kLevels)
        Refill(levelIndex + 1, {});
}

void DoorGroupCascade::Choose(int levelIndex, int item) {
    Level& level = m_levels[Clamp(levelIndex)];
    // An out-of-range item changes nothing: the old choice and the levels below stay as they were.
    if (item < 0 || static_cast<std::size_t>(item) >= level.items.size())
        return;
    level.chosen = item;
    if (levelIndex + 1 >= kLevels)
        return;
    // The level below keeps the text it shows when it has it under the new choice.
    const Level& next = m_levels[Clamp(levelIndex + 1)];
    // The kept text is copied before Refill resets the level it comes from.
    const std::string keep =
        next.chosen >= 0 ? next.items[static_cast<std::size_t>(next.chosen)] : std::string();
    Refill(levelIndex + 1, keep);
}

std::optional<DoorGroupCascade::Entry> DoorGroupCascade::Result() const {
    std::optional<std::size_t> entry;
    // The walk stops at the first level without a choice, so a deeper level is never used past an
    // empty one.
    for (const Level& level : m_levels) {
        if (level.chosen >= 0)
            entry = level.entries[static_cast<std::size_t>(level.chosen)];
        else
            break;
    }
    if (!entry)
        return std::nullopt;
    return m_entries[*entry];
}
