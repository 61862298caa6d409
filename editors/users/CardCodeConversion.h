#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The card-code converter's arithmetic: one card code in four notations, a 40-bit decimal, the same
// in hexadecimal, and the facility code (bits 16 to 31) with the card number (bits 0 to 15).

inline constexpr std::uint64_t kLargestCardCode = 0xFFFFFFFFFFull; // 40 bits
inline constexpr std::uint64_t kLargestCardPart = 0xFFFF;

// The text's value, unsigned 64-bit; any character that is no digit of the base makes it 0, and so
// does an empty text.
std::uint64_t ParseCardCode(std::string_view text, bool hexadecimal);
// The value's digits without leading zeros ("0" for zero), hexadecimal in small or capital letters.
std::string FormatCardCode(std::uint64_t value, bool hexadecimal, bool capitals);

// The four edits' texts.
struct CardCodeTexts {
    std::string decimal;
    std::string hexadecimal;
    std::string facility;
    std::string card;
    bool operator==(const CardCodeTexts&) const = default;
};

// The texts after the operator typed into one edit: the other three follow it, and the typed edit
// keeps its text unless it read 0 (it shows "0") or exceeded its edit's range (it shows the largest
// value). The hexadecimal edit shows small letters; the edit's upper-case style shows capitals.
CardCodeTexts AfterDecimalTyped(std::string_view decimal);
CardCodeTexts AfterHexadecimalTyped(std::string_view hexadecimal);
CardCodeTexts AfterFacilityTyped(std::string_view facility, std::string_view card);
CardCodeTexts AfterCardTyped(std::string_view facility, std::string_view card);

// The code confirmed: (facility << 16) | card, in 32 bits; a 40-bit code keeps only its low 32 bits.
std::uint32_t ConfirmedCardCode(std::string_view facility, std::string_view card);
