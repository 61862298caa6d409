#pragma once

#include <cstdint>
#include <string>

// A work group as the save writes it: the three switches as 0 or 1, the shift group and the two
// transfer limits as the texts of their cells (an empty shift group writes an empty text).
struct WorkGroupValues {
    std::string name;
    std::uint32_t enableNightShift = 0;
    std::uint32_t enableTimeWages = 0;
    std::uint32_t minuteBasedBalance = 0;
    std::string shiftGroupId;
    std::string transferHoursMin;
    std::string transferHoursMax;
};

std::string BuildWorkGroupsSelect();
// A user still belongs to the work group.
std::string BuildWorkGroupReferenceCheck(std::uint32_t id);
std::string BuildWorkGroupDelete(std::uint32_t id);
// The group's schedule goes with it.
std::string BuildWorkGroupRulesDelete(std::uint32_t id);
std::string BuildWorkGroupInsert(const WorkGroupValues& values);
std::string BuildWorkGroupUpdate(const WorkGroupValues& values, std::uint32_t id);
