#pragma once

#include "editors/doorgroups/DoorGroupSubgroups.h"
#include "editors/doorgroups/DoorRuleRows.h"
#include "editors/frame/EditorSavers.h"

#include <cstdint>
#include <string>
#include <vector>

class IPrompter;
class ISqlSession;

// A door group's rules and subgroups as the door group editor loads and stores them: one rule row per
// door of the system (relay panels aside), the ordered subgroups, and the whole group written in one
// transaction, so that a failure never leaves the group with part of its rules.
class DoorGroupRules {
public:
    struct Loaded {
        // Every read succeeded: only then may the panel save over the stored group.
        bool complete = false;
        DoorRuleChoices choices;
        // Row i is the rule of door i.
        std::vector<std::uint32_t> doorIds;
        std::vector<DoorRuleRow> rows;
        DoorGroupSubgroups subgroups;
        // "[%010u] name" of every other group, for the copy box.
        std::vector<std::string> otherGroups;
    };

    // Reads the group's rows on the slot; with a source group other than 0, that group's rules and
    // subgroups are read instead, as a copy to be stored under the group. Each failure shows its box
    // and ends the load.
    static Loaded Load(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                       std::uint32_t sourceGroupId);
    // The group's stored rules and subgroups replaced by the rows, and the users of the group and of
    // every group that includes it marked for re-upload.
    static SetReplacement Replacement(std::uint32_t groupId, const std::vector<std::uint32_t>& doorIds,
                                      const std::vector<DoorRuleRow>& rows,
                                      const std::vector<std::uint32_t>& memberIds,
                                      const std::vector<std::uint32_t>& includingGroups);
    // The groups that include the group, read on the slot (opened and closed here); false after a
    // failure, shown in its box.
    static bool ReadIncludingGroups(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                                    std::vector<std::uint32_t>& including);
    // "Hiba történt a(z) %s azonosítójú ajtócsoport módosítása közben (QUERY)!" of the group.
    static std::string SaveErrorText(std::uint32_t groupId);
};
