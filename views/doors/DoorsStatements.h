#pragma once

#include <array>
#include <cstdint>
#include <string>

// The written values of a door, in the order of its UPDATE.
struct DoorValues {
    std::string name;
    std::uint32_t areaFrom = 0;
    std::uint32_t areaTo = 0;
    std::uint32_t antiPassBack = 0;
    std::uint32_t emergencyOpening = 0;
    std::uint32_t guestEntry = 0;
    std::uint32_t denyOnInput = 0;
    std::uint32_t baseFunctionCode = 0;
    std::uint32_t printerTapeLengthInMm = 0;
    std::uint32_t printerTapeAlertUnderMm = 0;
    std::string ipCamUrl;
    std::uint32_t alternateTriggerDoorId = 0;
    std::uint32_t alternateTriggerTwoDoorsMode = 0;
    std::uint32_t autoOpenTimeZone = 0;
    std::uint32_t autoOpenStartByAccess = 0;
    std::int32_t cardCodeBitDepth = 0;
    std::uint32_t doorSensorPolarity = 0;
    // The eight messages, the open timeout, the access decrement, the serial device path and the
    // camera id, written as texts in the order of kDoorTextFields.
    std::array<std::string, 12> texts;
    std::uint32_t autoUploadEnabled = 0;
    std::string mapTitle;
};

// The fields of DoorValues::texts.
extern const std::array<const char*, 12> kDoorTextFields;

std::string BuildPrinterTapeTypesRead();
std::string BuildFunctionLabelList();
// The doors in bus, node and channel order.
std::string BuildDoorsDoorList();
std::string BuildTimeZoneList();
std::string BuildDoorsSelect(const std::string& outside, const std::string& notDefined);
std::string BuildDoorDelete(std::uint32_t id);
std::string BuildStoredTapeRead(std::uint32_t id);
// Event 80: the operator put a new tape roll of that length into the door's printer.
std::string BuildTapeChangeEvent(std::uint32_t id, const std::string& person, const std::string& tapeDigits);
// With the tape length only when the tape was changed.
std::string BuildDoorUpdate(const DoorValues& values, std::uint32_t id, bool withTape);
// After a save the server re-reads the emergency and automatic opening actions of the doors.
std::string BuildEmergencyActionRefresh();
std::string BuildAutoOpenActionRefresh();
