/*
 * Pins down the number helpers that ignore the locale. They cover fixed-point formatting and
 * strict whole-string parsing that gives no value on any bad input. They also cover atoi-like
 * reading of a leading number, which clamps at the type's limits instead of wrapping.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, FixedFormatting) {
    EXPECT_EQ(plat::FormatFixed(0.5, 3), "0.500");
    // -2.25 is exact in binary and lies halfway between two outputs; it must come out as -2.2.
    EXPECT_EQ(plat::FormatFixed(-2.25, 1), "-2.2");
    EXPECT_EQ(plat::FormatFixed(1234567.0, 0), "1234567");
    EXPECT_EQ(plat::FormatFixed(2.5, 6), "2.500000");
}

TEST(NumberText, ParsingIsStrict) {
    EXPECT_EQ(plat::ParseDouble("0.500"), 0.5);
    EXPECT_EQ(plat::ParseDouble("+1.5"), 1.5);
    // A decimal comma, an empty string and trailing characters are all rejected, not partly read.
    EXPECT_FALSE(plat::ParseDouble("0,500"));
    EXPECT_FALSE(plat::ParseDouble(""));
    EXPECT_FALSE(plat::ParseDouble("1.5x"));
    EXPECT_EQ(plat::ParseInt64("-42"), -42);
    // 9223372036854775808 is one past the int64 maximum and fails. The uint64 maximum parses, and
    // "-1" is rejected for the unsigned type instead of wrapping.
    EXPECT_FALSE(plat::ParseInt64("9223372036854775808"));
    EXPECT_EQ(plat::ParseUint64("18446744073709551615"), 18446744073709551615ull);
    EXPECT_FALSE(plat::ParseUint64("-1"));
}

TEST(NumberText, LeadingIntegerReadsLikeAtoi) {
    struct Case {
        const char* text;
        long long value;
    };
    // Leading blanks are skipped and reading stops at the first non-digit. No digits gives 0,
    // leading zeros do not mean octal, and an overflowing value clamps to the int64 maximum.
    const Case cases[] = {{"  42abc", 42},
                          {"-7", -7},
                          {"+8", 8},
                          {"abc", 0},
                          {"", 0},
                          {"0000000123", 123},
                          {"99999999999999999999", 9223372036854775807LL}};
    for (const Case& c : cases)
        EXPECT_EQ(plat::LeadingInteger(c.text), c.value) << c.text;
}

// Ids, masks and ports: the leading number clamped into 32 bits, never wrapped round.
TEST(NumberText, LeadingNumbersClampedInto32Bits) {
    struct Case {
        const char* text;
        std::uint32_t unsignedValue;
        std::int32_t signedValue;
    };
    // A negative number clamps to 0 as unsigned, and a blank between the sign and the digits means
    // no number at all. 2147483648 fits the unsigned result but clamps to 2147483647 as signed.
    const Case cases[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {"abc", 0, 0},
        {"0000", 0, 0}, // the zero date's year
        {"0000-00-00 00:00:00", 0, 0},
        {" \t42", 42, 42},
        {"+8", 8, 8},
        {"-5", 0, -5},
        {"- 5", 0, 0},
        {"12abc", 12, 12},
        {"0000000123] name", 123, 123},
        {"2147483648", 2147483648u, 2147483647},
        {"-2147483649", 0, -2147483647 - 1},
        {"4294967295", 4294967295u, 2147483647},
        {"4294967296", 4294967295u, 2147483647},
        {"99999999999999999999", 4294967295u, 2147483647},
        {"-99999999999999999999", 0, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::LeadingUint32(c.text), c.unsignedValue) << '"' << c.text << '"';
        EXPECT_EQ(plat::LeadingInt32(c.text), c.signedValue) << '"' << c.text << '"';
    }
}

} // namespace
