#pragma once

#include <cstdint>
#include <string>

// The written values of an area, in the order of its statements.
struct AreaValues {
    std::string name;
    std::uint32_t firmId = 0;
    std::uint32_t lunchArea = 0;
    std::uint32_t excludeFromFireService = 0;
    std::string capacity;
    std::uint32_t doorGroupOfOwners = 0;
    std::uint32_t sensorDoorId = 0;
    std::string mailRecipients;
    std::string enteringDelayInSeconds;
};

std::string BuildAreasFirmList();
std::string BuildAreasDoorGroupList();
std::string BuildAreasDoorList();
// The areas with their firm and owners' door group; `notDefined` names the missing ones.
std::string BuildAreasSelect(const std::string& notDefined);
// A door still leads from or into the area.
std::string BuildAreaReferenceCheck(std::uint32_t id);
std::string BuildAreaDelete(std::uint32_t id);
std::string BuildAreaInsert(const AreaValues& values);
std::string BuildAreaUpdate(const AreaValues& values, std::uint32_t id);
