#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The end of a parking ticket's free parking: the arrival plus the free units (a decimal number) times
// the minutes of a unit, truncated toward zero; "%04u-%02u-%02u %02u:%02u:%02u".
std::string EndOfFreeParking(std::string_view arrival, std::string_view freeUnits, int timeUnitInMins);

// Free units as an operator may give them: a whole number of digits alone. None for anything else
// (a fraction, a sign, blanks, an empty text, a number beyond 32 bits), which would otherwise be cut.
std::optional<std::uint32_t> ReadWholeFreeUnits(std::string_view text);

inline constexpr const char* kFreeUnitsNotWholeText = "Az ingyenes egységek száma csak egész szám lehet!";
