/*
 * Reads a parking ticket's free units in two ways: leniently as a decimal to compute when free
 * parking ends, and strictly as a whole number for what an operator may save.
 */
#include "views/parkingtickets/ParkingTicketUnits.h"

#include "common/DateTime.h"

#include <charconv>

namespace {

// The leading decimal number of a text (blanks skipped, stopping at the first other character), as
// the C library reads a float.
double LeadingDecimal(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    double value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // A text that does not start with a number counts as zero units.
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace

std::string EndOfFreeParking(std::string_view arrival, std::string_view freeUnits, int timeUnitInMins) {
    // The product is taken in float and truncated; e.g. "1.5" units of 60 minutes gives 90
    // minutes.
    const auto minutes = static_cast<long long>(static_cast<float>(LeadingDecimal(freeUnits)) *
                                                static_cast<float>(timeUnitInMins));
    return FormatDateTime(AddMinutes(ParseDateTime(arrival), minutes));
}

std::optional<std::uint32_t> ReadWholeFreeUnits(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::uint32_t units = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), units);
    // Anything after the digits, as in "12a" or "1.5", and a value above 32 bits both give none.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return units;
}
