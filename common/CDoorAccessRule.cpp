/*
 * True when any rule in the list names the door; an empty list gives false.
 */
#include "common/CDoorAccessRule.h"

#include <algorithm>

bool RulesContainDoor(const std::vector<CDoorAccessRule>& rules, std::uint32_t doorId) {
    return std::any_of(rules.begin(), rules.end(),
                       [&](const CDoorAccessRule& rule) { return rule.doorId == doorId; });
}
