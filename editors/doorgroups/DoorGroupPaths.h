#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Door group names as paths of up to three levels separated by "/", and the cascade of the door
// group selector: choosing a first-level name offers the second-level names under it, and so on; the
// choice is the first group (in the order given) under the deepest chosen level. Names are grouped
// and filtered with one comparison that ignores letter case, so that every group stays reachable.

// Component 0 or 1 of the name, or for level 2 everything after the second "/"; blanks at either end
// removed, empty where the name has fewer components.
std::string GetPathLevel(std::string_view name, int level);
// Equal when they differ at most in letter case (the accented letters of the code page too).
bool SamePathLevel(std::string_view a, std::string_view b);

class DoorGroupCascade {
public:
    static constexpr int kLevels = 3;

    struct Entry {
        std::uint32_t id = 0;
        std::string name;
    };

    // The groups in the order read (by name); the first item of every level is chosen.
    void SetEntries(std::vector<Entry> entries);
    bool IsEmpty() const { return m_entries.empty(); }

    const std::vector<std::string>& Items(int level) const { return m_levels[Clamp(level)].items; }
    int Chosen(int level) const { return m_levels[Clamp(level)].chosen; }
    // The operator chose an item: the levels below keep an item of the same text when they have one
    // (a change of the first level starts the third at its first item).
    void Choose(int level, int item);
    // The group the choices lead to; nothing while there are no groups.
    std::optional<Entry> Result() const;

private:
    struct Level {
        std::vector<std::string> items;
        // The entry behind each item: the first whose component produced it.
        std::vector<std::size_t> entries;
        int chosen = -1;
    };
    static std::size_t Clamp(int level);
    void Refill(int level, const std::string& keep);
    bool Matches(const Entry& entry, int belowLevel) const;

    std::vector<Entry> m_entries;
    std::array<Level, kLevels> m_levels;
};
