/*
 * Converts between numbers and text with std::to_chars and std::from_chars, which never read the
 * process locale. The exact parsers accept a complete number and nothing else. The Leading*
 * readers take what they can from the front, give 0 when nothing is there and clamp values that
 * are too large. ParseInt64 and ParseUint64 share ParseWhole.
 */
#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace plat {

std::string FormatFixed(double value, int decimals) {
    // A fixed double can need hundreds of digits (1e300 has 301 before the point). When the buffer
    // is too small, to_chars fails and the result is the empty text.
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    // from_chars accepts a leading '-' but not '+', so one '+' is stripped first. The whole text
    // must be consumed: "12 " and "" give nothing, and so does a value outside the type's range.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ParseDouble(std::string_view text) {
    // Same rule as ParseWhole: "+0.5" gives 0.5, while "0.5x" and "1e999" give nothing.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}

std::optional<std::uint64_t> ParseUint64(std::string_view text) {
    // A '-' is refused here, so a negative number never reaches the unsigned parse.
    if (!text.empty() && text.front() == '-')
        return std::nullopt;
    return ParseWhole<std::uint64_t>(text);
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

long long LeadingInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    long long value = 0;
    constexpr long long kMax = std::numeric_limits<long long>::max();
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        // Stops before value*10+digit would pass kMax and returns the bound for the sign, so
        // "-99999999999999999999" gives the long long minimum.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<long long>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::uint32_t LeadingUint32(std::string_view text) {
    return static_cast<std::uint32_t>(
        std::clamp<long long>(LeadingInteger(text), 0, std::numeric_limits<std::uint32_t>::max()));
}

std::int32_t LeadingInt32(std::string_view text) {
    return static_cast<std::int32_t>(std::clamp<long long>(LeadingInteger(text),
                                                           std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

double LeadingDouble(std::string_view text) {
    // Blanks and '+' are skipped by hand because from_chars takes neither. It then reads the
    // longest number at the front, so "  3.5kg" gives 3.5.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace plat
