#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The written values of a door group, in the order of its statements.
struct DoorGroupValues {
    std::string name;
    std::uint32_t emergencyReader = 0;
    std::uint32_t ncno = 0;
    std::uint32_t guestExitReader = 0;
    std::uint32_t guestExitReadersGroupId = 0;
    std::uint32_t monthlyPrice = 0;
    std::uint32_t requiredMinimalPrice = 0;
    std::uint32_t disableRelayBoards = 0;
    std::uint32_t guestUnitPrice = 0;
    std::uint32_t guestBaseUnits = 0;
    std::uint32_t guestMaxUnits = 0;
    std::uint32_t guestMinGroupMembers = 0;
    std::string guestSelectableFrom;
    std::string guestSelectableTo;
    std::uint32_t guestSelectableOnDays = 0;
    std::uint32_t guestValidForDays = 0;
    std::uint32_t guestNumAccessRights = 0;
    std::uint32_t parkingArea = 0;
    std::uint32_t maxOverParkingMins = 0;
};

std::string BuildDoorGroupsDoorList();
std::string BuildDoorGroupsGroupList();
// The groups with their NTAK readiness; only the guest groups (a weekday mask other than 0) when
// `guestGroupsOnly`.
std::string BuildDoorGroupsSelect(bool guestGroupsOnly);
std::string BuildDoorGroupDelete(std::uint32_t id);
std::string BuildDoorGroupRulesDelete(std::uint32_t id);
std::string BuildDoorGroupGuestRulesDelete(std::uint32_t id);
std::string BuildDoorGroupInsert(const DoorGroupValues& values);
std::string BuildDoorGroupUpdate(const DoorGroupValues& values, std::uint32_t id);
// What the audit table records of the two refreshes of the doors' actions sent after a save.
std::string DoorActionsRefreshAuditText();

// The weekday mask as seven "1"/"0" characters, bit 0 first; read back with 127 for an empty text.
std::string WeekdayText(std::uint32_t mask);
std::uint32_t ReadWeekdays(std::string_view text);
