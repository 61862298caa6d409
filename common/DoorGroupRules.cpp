/*
 * Walks a door group's subgroup tree through IRowSource statements, then loads the access rules of
 * every group found. CollectDoorGroupTree builds the group list first, and LoadDoorGroupRules then
 * runs one statement per group in that list's order. LoadDoorGroupRules keeps the first row it
 * meets for each group and door pair.
 */
#include "common/DoorGroupRules.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <string>

namespace {

std::uint32_t FieldAsUnsigned(const std::vector<std::string>& row, std::size_t index) {
    // A row with fewer columns than the index gives 0, which the callers treat as no id.
    return index < row.size() ? plat::LeadingUint32(row[index]) : 0;
}

bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void CollectDoorGroupTree(IRowSource& rows, std::uint32_t groupId, std::vector<std::uint32_t>& groups) {
    // The group is appended before its subgroups are read, so a cycle back to it finds it already
    // in the list and stops.
    groups.push_back(groupId);
    std::vector<std::vector<std::string>> subgroupRows;
    if (!rows.Select("SELECT `subGroupId` FROM `doorgroupsubgroups` WHERE `groupId`='" +
                         std::to_string(groupId) + "' ORDER BY `subGroupOrder` ASC",
                     subgroupRows))
        return;
    // All subgroup ids are gathered before recursing; 0, which a missing or unreadable value
    // gives, is skipped.
    std::vector<std::uint32_t> subgroups;
    for (const auto& row : subgroupRows) {
        if (const std::uint32_t id = FieldAsUnsigned(row, 0); id != 0)
            subgroups.push_back(id);
    }
    for (const std::uint32_t subgroup : subgroups) {
        // The check runs at recursion time, so a subgroup already added by an earlier sibling's
        // subtree is not walked a second time.
        if (!Contains(groups, subgroup))
            CollectDoorGroupTree(rows, subgroup, groups);
    }
}

std::vector<CDoorAccessRule> LoadDoorGroupRules(IRowSource& rows, const std::vector<std::uint32_t>& groups,
                                                std::uint32_t doorId, std::uint32_t mask) {
    std::vector<CDoorAccessRule> rules;
    for (const std::uint32_t group : groups) {
        std::string statement =
            "SELECT `doorId`, `accessMaskOr`, `accessMaskAnd` FROM `doorgrouprules` WHERE `groupId`='" +
            std::to_string(group) + "'";
        // doorId 0 leaves out the door condition, so the rules for every door of the group are
        // loaded.
        if (doorId != 0)
            statement += " AND `doorId`='" + std::to_string(doorId) + "'";
        // Keeps rules where either mask shares a bit with `mask`: masks 0x2 and 0x4 match mask
        // 0x6, but not mask 0x1.
        statement +=
            " AND ((`accessMaskOr` | `accessMaskAnd`) & " + std::to_string(mask) + ") ORDER BY `doorId` ASC";
        std::vector<std::vector<std::string>> ruleRows;
        // Rows read before a failure are still added below; the loop then stops after this group.
        const bool ok = rows.Select(statement, ruleRows);
        for (const auto& row : ruleRows) {
            const CDoorAccessRule rule{group, FieldAsUnsigned(row, 0), FieldAsUnsigned(row, 1),
                                       FieldAsUnsigned(row, 2)};
            // Scans all the rules collected so far, so the cost grows with the square of the rule
            // count.
            const bool known = std::any_of(rules.begin(), rules.end(), [&](const CDoorAccessRule& existing) {
                return existing.groupId == rule.groupId && existing.doorId == rule.doorId;
            });
            if (!known)
                rules.push_back(rule);
        }
        if (!ok)
            break;
    }
    return rules;
}

std::vector<CDoorAccessRule> CollectDoorGroupRules(IRowSource& rows, std::uint32_t groupId,
                                                   std::uint32_t doorId, std::uint32_t mask) {
    std::vector<std::uint32_t> groups;
    CollectDoorGroupTree(rows, groupId, groups);
    return LoadDoorGroupRules(rows, groups, doorId, mask);
}
