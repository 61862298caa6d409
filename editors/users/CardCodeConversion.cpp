/*
 * Converts a card code between four edit texts: the whole code in decimal and in hexadecimal, its
 * facility part shifted up by 16 bits, and its card part. Each After function corrects the edit
 * just typed by parsing and clamping it, then derives the other texts from the value.
 */
#include "editors/users/CardCodeConversion.h"

#include <algorithm>

namespace {

int DigitValue(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (!hexadecimal)
        return -1;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Decimal(std::uint64_t value) {
    return FormatCardCode(value, false, false);
}

// The other three edits for a value the decimal or hexadecimal edit holds.
CardCodeTexts FromWholeCode(std::uint64_t value) {
    return {Decimal(value), FormatCardCode(value, true, false), Decimal((value >> 16) & kLargestCardPart),
            Decimal(value & kLargestCardPart)};
}

// The typed text as the edit shows it after its correction, and its value.
std::string CorrectedText(std::string_view typed, std::uint64_t& value, std::uint64_t largest,
                          bool hexadecimal) {
    // Empty text, an invalid character and a typed zero all give 0 and are shown as "0". A value
    // above the largest is clamped and reformatted; any other text stays as typed, including
    // leading zeros.
    value = ParseCardCode(typed, hexadecimal);
    if (value == 0)
        return "0";
    if (value > largest) {
        value = largest;
        return FormatCardCode(value, hexadecimal, false);
    }
    return std::string(typed);
}

} // namespace

// Any character that is not a digit of the base makes the whole result 0; for example, "1A" in
// hexadecimal gives 1*16+10 = 26.
std::uint64_t ParseCardCode(std::string_view text, bool hexadecimal) {
    const std::uint64_t base = hexadecimal ? 16 : 10;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, hexadecimal);
        if (digit < 0)
            return 0;
        value = value * base + static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::string FormatCardCode(std::uint64_t value, bool hexadecimal, bool capitals) {
    const char* digits = hexadecimal ? (capitals ? "0123456789ABCDEF" : "0123456789abcdef") : "0123456789";
    const std::uint64_t base = hexadecimal ? 16 : 10;
    std::string text;
    // The do-while loop writes at least one digit, so 0 becomes "0"; digits are collected lowest
    // first and then reversed.
    do {
        text.push_back(digits[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

CardCodeTexts AfterDecimalTyped(std::string_view decimal) {
    std::uint64_t value = 0;
    const std::string shown = CorrectedText(decimal, value, kLargestCardCode, false);
    CardCodeTexts texts = FromWholeCode(value);
    texts.decimal = shown;
    return texts;
}

CardCodeTexts AfterHexadecimalTyped(std::string_view hexadecimal) {
    std::uint64_t value = 0;
    const std::string shown = CorrectedText(hexadecimal, value, kLargestCardCode, true);
    CardCodeTexts texts = FromWholeCode(value);
    texts.hexadecimal = shown;
    return texts;
}

CardCodeTexts AfterFacilityTyped(std::string_view facility, std::string_view card) {
    std::uint64_t facilityValue = 0;
    const std::string shown = CorrectedText(facility, facilityValue, kLargestCardPart, false);
    // The card text passes through unchanged and only its value is masked, so facility 3 with card
    // 5 gives 196613, or "30005" in hexadecimal.
    const std::uint64_t value = (facilityValue << 16) | (ParseCardCode(card, false) & kLargestCardPart);
    return {Decimal(value), FormatCardCode(value, true, false), shown, std::string(card)};
}

CardCodeTexts AfterCardTyped(std::string_view facility, std::string_view card) {
    std::uint64_t cardValue = 0;
    const std::string shown = CorrectedText(card, cardValue, kLargestCardPart, false);
    const std::uint64_t value = ((ParseCardCode(facility, false) & kLargestCardPart) << 16) | cardValue;
    return {Decimal(value), FormatCardCode(value, true, false), std::string(facility), shown};
}

std::uint32_t ConfirmedCardCode(std::string_view facility, std::string_view card) {
    // Here neither part is clamped; only the low 32 bits of the combined value are kept.
    return static_cast<std::uint32_t>(((ParseCardCode(facility, false) << 16) | ParseCardCode(card, false)) &
                                      0xFFFFFFFFull);
}
