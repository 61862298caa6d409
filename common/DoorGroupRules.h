#pragma once

#include "common/CDoorAccessRule.h"
#include "common/IRowSource.h"

#include <cstdint>
#include <vector>

// Appends the group and then its subgroups depth first in subgroup order, each group once (a cycle or
// a group reached along two paths is not visited again). Stops quietly when a statement fails.
void CollectDoorGroupTree(IRowSource& rows, std::uint32_t groupId, std::vector<std::uint32_t>& groups);

// The rules of the groups in list order, with a door (doorId != 0) or all doors, whose masks meet
// `mask`; one rule per group and door.
std::vector<CDoorAccessRule> LoadDoorGroupRules(IRowSource& rows, const std::vector<std::uint32_t>& groups,
                                                std::uint32_t doorId, std::uint32_t mask);

std::vector<CDoorAccessRule> CollectDoorGroupRules(IRowSource& rows, std::uint32_t groupId,
                                                   std::uint32_t doorId, std::uint32_t mask);
