#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Numbers in SQL text, settings and files are always written and read in the C locale: a Hungarian
// desktop must not turn "0.500" into "0,500". These helpers never consult the process locale.

// Fixed-point text with exactly `decimals` digits after the point ("%.*f" in the C locale).
std::string FormatFixed(double value, int decimals);

std::optional<double> ParseDouble(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUint64(std::string_view text);

// Leading-number reading in the manner of atoi/strtoul: optional blanks, optional sign, then as
// many digits as follow. No digits gives 0; values beyond the type's range are clamped.
long long LeadingInteger(std::string_view text);
// The same leading number clamped into 32 bits: ids, masks and ports read from server fields, list
// texts and edit fields. A negative number gives 0 and one beyond 4294967295 gives 4294967295.
std::uint32_t LeadingUint32(std::string_view text);
std::int32_t LeadingInt32(std::string_view text);

// The leading decimal number as the C library's atof reads it in the C locale: optional blanks and
// sign, then the longest number that follows; 0 when none does (or it is out of range).
double LeadingDouble(std::string_view text);

// Value of one hexadecimal digit (either letter case), -1 for any other character.
int HexDigitValue(char c);

} // namespace plat
