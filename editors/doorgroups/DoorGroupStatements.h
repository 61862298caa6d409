#pragma once

#include "editors/doorgroups/DoorRuleRows.h"

#include <cstdint>
#include <string>
#include <vector>

// The statements of the door group editor, one function each.

std::string BuildTimezonesSelect();
std::string BuildFunctionLabelsSelect();
// The doors of the rule rows (relayPanels false) or the relay panels (true), doors differing only in
// channel bit 0 next to each other.
std::string BuildDoorsSelect(bool relayPanels);
std::string BuildRulesSelect(std::uint32_t groupId);
std::string BuildCandidateGroupsSelect(std::uint32_t groupId);
std::string BuildSubgroupsSelect(std::uint32_t groupId);
// Every subgroup link, to find the groups that include an edited one.
std::string BuildSubgroupLinksSelect();

std::string BuildRulesDelete(std::uint32_t groupId);
std::string BuildRuleInsert(const DoorGroupRule& rule);
std::string BuildSubgroupsDelete(std::uint32_t groupId);
std::string BuildSubgroupInsert(std::uint32_t groupId, std::uint32_t subGroupId, std::uint32_t order);
// The re-upload request of the users of the groups.
std::string BuildUsersUploadRequest(const std::vector<std::uint32_t>& groupIds);
