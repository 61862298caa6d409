#pragma once

#include "guest/issuing/CGuestDoorGroup.h"

#include <string>
#include <string_view>
#include <vector>

// Group names are paths of up to three levels separated by '/': the panel picks a group through three
// combos, one per level.

// Component n (clamped to 0..2) of a group path, trimmed; the last level keeps every further '/'.
std::string GroupPathComponent(std::string_view name, int n);

// The name a loaded group is listed under: equal names are told apart as "N", "N (2)", "N (3)", the
// count starting again at a name that differs from the one before.
class GroupNameUniquifier {
public:
    // `listed` holds the names already given out.
    std::string Next(const std::string& name, const std::vector<CGuestDoorGroup>& listed);

private:
    int m_counter = 1;
};

// One entry of a level combo and the first group that produced it (an index into the shown groups).
struct GroupLevelEntry {
    std::string text;
    int groupIndex = 0;
};

// The entries of each level: level 1 from every group, level 2 from the groups whose first component
// is `level1` (exactly), level 3 from those whose first two are `level1` and `level2`. An entry equal
// to one already listed, letters compared regardless of case, is not listed again.
std::vector<GroupLevelEntry> GroupLevel1Entries(const std::vector<CGuestDoorGroup>& groups);
std::vector<GroupLevelEntry> GroupLevel2Entries(const std::vector<CGuestDoorGroup>& groups,
                                                std::string_view level1);
std::vector<GroupLevelEntry> GroupLevel3Entries(const std::vector<CGuestDoorGroup>& groups,
                                                std::string_view level1, std::string_view level2);

// Where the remembered text of a refilled level sits among its new entries, else 0 (-1 when empty).
int SelectionAfterRefill(const std::vector<GroupLevelEntry>& entries, std::string_view remembered);

// The chosen group from the deepest level with a selection (-1: none), given the entries and the
// selected position of each level (-1: no selection).
int ChosenGroupIndex(const std::vector<GroupLevelEntry>& level1, int selected1,
                     const std::vector<GroupLevelEntry>& level2, int selected2,
                     const std::vector<GroupLevelEntry>& level3, int selected3);

// Whether a reloaded list of groups differs from the one shown by its ids alone (count and order): a
// renamed group, or one whose validity changed, keeps its old entry.
bool GroupIdsDiffer(const std::vector<CGuestDoorGroup>& shown, const std::vector<CGuestDoorGroup>& loaded);
