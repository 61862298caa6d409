#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The cell texts of the doors view that are not copied from the server as they are, and their
// reading back.

// What emergency opens, and when an input line denies the door: position = stored value.
extern const std::array<std::string, 4> kEmergencyChoices;
extern const std::array<std::string, 3> kInputLineChoices;
// Anti-passback off and on; door sensor normally closed and normally open.
extern const std::array<std::string, 2> kAntiPassBackChoices;
extern const std::array<std::string, 2> kSensorPolarityChoices;
// The tape types a printer door offers when the server names none.
extern const std::vector<std::string> kDefaultTapeTypes;

// The device type of a door: a code-24 controller with its bus-wide number, a code-25 relay board with
// its channel, else the type's name or "<wiegand>" for the odd channel of a reader pair.
std::string DeviceTypeText(int type, std::uint32_t doorId);
// The entry of a positional list for a stored value; empty beyond the list's end.
std::string PositionalText(const std::string* entries, std::size_t count, std::uint32_t value);
// The card code bit depth: "24 (Wiegand 26)" for 24, "32 (Wiegand 34)" for 32 and above and for 0,
// nothing for the depths the controllers do not know. Read back as the number before the first blank.
std::string BitDepthText(std::int32_t depth);
std::int32_t ReadBitDepth(std::string_view text);
// The bit depth choices: the texts of depths 1 to 32, empty where a depth has none.
std::vector<std::string> BitDepthChoices();
// The tape types of "printerTapeTypes": cut at every ";", up to the first empty piece.
std::vector<std::string> ParseTapeTypes(std::string_view value);
// The leading digits of a tape cell ("18000 (40 mm átmérő)" gives "18000").
std::string TapeDigits(std::string_view text);
