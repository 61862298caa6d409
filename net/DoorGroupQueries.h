#pragma once

#include "common/CDoorAccessRule.h"

#include <cstdint>
#include <vector>

// A door group's rules through its subgroups, read on the caller's slot of the UI thread's link.
std::vector<CDoorAccessRule> GetDoorGroupRules(int slot, std::uint32_t groupId, std::uint32_t doorId,
                                               std::uint32_t mask);
// The first rule for the door (it belongs to the highest group of the tree), or four zeros.
CDoorAccessRule GetFirstDoorGroupRule(int slot, std::uint32_t groupId, std::uint32_t doorId,
                                      std::uint32_t mask);
bool HasDoorGroupRule(int slot, std::uint32_t groupId, std::uint32_t doorId);
