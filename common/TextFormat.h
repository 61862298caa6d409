#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "" for 0, then "59s", "1m 5s", "1h 0m 0s", "1d 0h 0m 0s".
std::string FormatDurationSeconds(unsigned seconds);
// "5 perc", "1 óra 5 perc", "2 nap 1 óra 5 perc" with the words given.
std::string FormatDurationMinutes(unsigned minutes, std::string_view dayWord, std::string_view hourWord,
                                  std::string_view minuteWord);
// The same with the operator's words for days, hours and minutes.
std::string FormatDurationMinutesLocalized(unsigned minutes);

// Rounds to the deposit unit `g_depositRoundTo`: a remainder above half a unit rounds up, exactly
// half rounds down, negative amounts are cut toward zero; a unit of 0 or less changes nothing. An
// amount that would round up past the largest int gives the largest int.
int RoundToDepositUnit(int amount);
// An amount worked out in 64 bits, held to 32: beyond the range it stays at its end instead of
// wrapping, so that a price never turns into a credit or a discount into a charge.
std::int32_t ClampAmount(std::int64_t amount);
// The rounded amount in groups of three digits and the currency: "-5 000 HUF".
std::string FormatAmount(int amount);

// "%f" of the value (six decimals, C locale), trailing zeros and digits beyond maxDecimals removed
// while more than minDecimals remain (maxDecimals < 0: no limit), a bare point dropped, and the part
// before the point padded with blanks to `width`. Digits are cut, not rounded.
std::string FormatDouble(double value, int minDecimals, int maxDecimals, int width, bool showPlus);
std::string FormatFloat(float value, int minDecimals, int maxDecimals, int width, bool showPlus);

// Leading decimal number of text[start, start + count), clamped into 32 bits (plat::LeadingUint32);
// 0 for an empty text or a start beyond the end.
unsigned ParseUnsignedAt(std::string_view text, std::size_t start, std::size_t count);

// Replaces every occurrence, searching on after each inserted replacement. An empty search text
// leaves the text as it is.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

// Parts between the delimiters, empty parts skipped, only those containing `filter` (all when empty).
std::vector<std::string> SplitString(std::string_view text, char delimiter, std::string_view filter);
