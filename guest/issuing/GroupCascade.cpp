/*
 * Derives the entries of the three group level combos from group names holding a slash-separated
 * path. Each level lists the matching groups' path component once, regardless of letter case, tied
 * to the first group that gave it. SelectionAfterRefill and ChosenGroupIndex then turn combo
 * positions back into a group index.
 */
#include "guest/issuing/GroupCascade.h"

#include <algorithm>

#include <QString>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // An all-blank text yields an empty view instead of a substring.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The combo box's exact-match search: whole text, letters regardless of case.
bool SameEntry(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) ==
           0;
}

// The first group giving a text keeps the entry, so its index is the one a selection at that level
// chooses.
void AddUnlessListed(std::vector<GroupLevelEntry>& entries, std::string text, int groupIndex) {
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const GroupLevelEntry& entry) {
        return SameEntry(entry.text, text);
    });
    if (!listed)
        entries.push_back({std::move(text), groupIndex});
}

template <typename Matches>
std::vector<GroupLevelEntry> LevelEntries(const std::vector<CGuestDoorGroup>& groups, int level,
                                          Matches matches) {
    std::vector<GroupLevelEntry> entries;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (matches(groups[index].name))
            AddUnlessListed(entries, GroupPathComponent(groups[index].name, level), static_cast<int>(index));
    }
    return entries;
}

// Positions outside the list, including -1 for an empty combo, mean no group.
int GroupAt(const std::vector<GroupLevelEntry>& entries, int selected) {
    if (selected < 0 || selected >= static_cast<int>(entries.size()))
        return -1;
    return entries[static_cast<std::size_t>(selected)].groupIndex;
}

} // namespace

std::string GroupPathComponent(std::string_view name, int n) {
    // Levels are clamped to 0 through 2. Example: for "Spa / Day / Adult", level 0 gives "Spa",
    // level 1 "Day" and level 2 "Adult"; level 2 keeps any further slashes, so "a/b/c/d" gives
    // "c/d", and a name with too few slashes gives an empty text.
    n = std::clamp(n, 0, 2);
    std::string_view rest = name;
    for (int skipped = 0; skipped < n; ++skipped) {
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return {};
        rest.remove_prefix(slash + 1);
    }
    if (n < 2)
        rest = rest.substr(0, rest.find('/'));
    return std::string(Trimmed(rest));
}

std::string GroupNameUniquifier::Next(const std::string& name, const std::vector<CGuestDoorGroup>& listed) {
    // Names are compared exactly. One counter serves all names: a free name resets it to 1 and
    // each taken one raises it, so after a free name two taken calls for "Pool" give "Pool (2)"
    // and then "Pool (3)".
    const bool taken = std::any_of(listed.begin(), listed.end(),
                                   [&](const CGuestDoorGroup& group) { return group.name == name; });
    if (!taken) {
        m_counter = 1;
        return name;
    }
    ++m_counter;
    return name + " (" + std::to_string(m_counter) + ")";
}

std::vector<GroupLevelEntry> GroupLevel1Entries(const std::vector<CGuestDoorGroup>& groups) {
    return LevelEntries(groups, 0, [](const std::string&) { return true; });
}

std::vector<GroupLevelEntry> GroupLevel2Entries(const std::vector<CGuestDoorGroup>& groups,
                                                std::string_view level1) {
    // Only groups whose level 1 component equals the chosen text exactly contribute.
    return LevelEntries(groups, 1,
                        [&](const std::string& name) { return GroupPathComponent(name, 0) == level1; });
}

std::vector<GroupLevelEntry> GroupLevel3Entries(const std::vector<CGuestDoorGroup>& groups,
                                                std::string_view level1, std::string_view level2) {
    return LevelEntries(groups, 2, [&](const std::string& name) {
        return GroupPathComponent(name, 0) == level1 && GroupPathComponent(name, 1) == level2;
    });
}

int SelectionAfterRefill(const std::vector<GroupLevelEntry>& entries, std::string_view remembered) {
    if (entries.empty())
        return -1;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const GroupLevelEntry& entry) {
        return SameEntry(entry.text, remembered);
    });
    // No match picks the first entry; an empty list leaves no selection.
    return found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
}

int ChosenGroupIndex(const std::vector<GroupLevelEntry>& level1, int selected1,
                     const std::vector<GroupLevelEntry>& level2, int selected2,
                     const std::vector<GroupLevelEntry>& level3, int selected3) {
    // Example: level 1 points at group 0, level 2 at group 2 and level 3 has no selection, so
    // group 2 is chosen; with no level 1 selection nothing is chosen, whatever the deeper levels
    // hold.
    int chosen = GroupAt(level1, selected1);
    if (chosen < 0)
        return -1;
    if (const int deeper = GroupAt(level2, selected2); deeper >= 0)
        chosen = deeper;
    if (const int deepest = GroupAt(level3, selected3); deepest >= 0)
        chosen = deepest;
    return chosen;
}

bool GroupIdsDiffer(const std::vector<CGuestDoorGroup>& shown, const std::vector<CGuestDoorGroup>& loaded) {
    // Only ids are compared, position by position, and lists of different length differ: shown ids
    // 1, 2 against loaded ids 1, 2, 3 give true.
    return !std::equal(shown.begin(), shown.end(), loaded.begin(), loaded.end(),
                       [](const CGuestDoorGroup& a, const CGuestDoorGroup& b) { return a.id == b.id; });
}
