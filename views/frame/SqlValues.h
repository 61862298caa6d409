#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Values as the save statements write them: numbers and texts alike between apostrophes, texts
// escaped.
std::string QuotedNumber(std::uint32_t number);
std::string QuotedText(std::string_view text);
