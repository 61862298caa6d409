#pragma once

#include <cstdint>
#include <vector>

// One door rule of a door group: the rule's two access masks as the server stores them.
struct CDoorAccessRule {
    std::uint32_t groupId = 0;
    std::uint32_t doorId = 0;
    std::uint32_t accessMaskOr = 0;
    std::uint32_t accessMaskAnd = 0;

    bool operator==(const CDoorAccessRule&) const = default;
};

bool RulesContainDoor(const std::vector<CDoorAccessRule>& rules, std::uint32_t doorId);
