#pragma once

#include <cstdint>
#include <string>

// The duration formats every report shares.

// "-1:15" for -75, "-0:30" for -30, "10:05" for 605: the sign, then hours and minutes of the magnitude.
std::string FormatSignedMinutes(std::int32_t minutes);
// An arrival or departure: as above, and the empty text for -1 (no stamp).
std::string FormatStampMinutes(std::int32_t minutes);
// A record id in a name: ten digits with leading zeros ("0000000042").
std::string FormatRecordId(std::uint32_t id);
// "1:02:05" for 3725.
std::string FormatSeconds(std::uint32_t seconds);
