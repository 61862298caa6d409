/*
 * Checks the text helpers. Amounts are rounded to the deposit unit, grouped and given the
 * currency; durations are written in seconds or in minutes; decimals are trimmed, padded and cut;
 * and strings are parsed, replaced and split. The deposit unit and currency are globals, and the
 * DepositSettings guard lets a test change them and have them restored.
 */
#include "common/TextFormat.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Sets the deposit settings for one test and restores them.
class DepositSettings {
public:
    // The members have already saved the old values before this body overwrites the globals.
    DepositSettings(int roundTo, std::string currency) {
        g_depositRoundTo = roundTo;
        g_depositCurrency = std::move(currency);
    }
    // Restores the saved values even when a test has set the globals directly in between.
    ~DepositSettings() {
        g_depositRoundTo = m_roundTo;
        g_depositCurrency = m_currency;
    }

private:
    // Member initializers run before the constructor body, so these capture the settings as they
    // were.
    int m_roundTo = g_depositRoundTo;
    std::string m_currency = g_depositCurrency;
};

// Amounts shown before the login has read the server's settings round to 5 HUF.
TEST(FormatAmount, RoundsToFiveUntilTheServersUnitIsRead) {
    // This reads the global as the test starts, so it holds only while no earlier test has left a
    // different unit.
    EXPECT_EQ(g_depositRoundTo, 5);
    EXPECT_EQ(FormatAmount(1233), "1 235 HUF");
    EXPECT_EQ(FormatAmount(1232), "1 230 HUF");
}

// Zero gives an empty text. Otherwise the largest nonzero unit starts the text, and every smaller
// unit follows even when it is zero, as in "1h 0m 0s".
TEST(FormatDurationSeconds, ChoosesTheUnitsByMagnitude) {
    struct Case {
        unsigned seconds;
        const char* text;
    };
    const Case cases[] = {{0, ""},
                          {1, "1s"},
                          {59, "59s"},
                          {60, "1m 0s"},
                          {3599, "59m 59s"},
                          {3600, "1h 0m 0s"},
                          {86399, "23h 59m 59s"},
                          {86400, "1d 0h 0m 0s"},
                          {90061, "1d 1h 1m 1s"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatDurationSeconds(c.seconds), c.text) << c.seconds;
}

TEST(FormatDurationMinutes, UsesTheGivenWords) {
    EXPECT_EQ(FormatDurationMinutes(0, "nap", "óra", "perc"), "0 perc");
    EXPECT_EQ(FormatDurationMinutes(59, "nap", "óra", "perc"), "59 perc");
    EXPECT_EQ(FormatDurationMinutes(60, "nap", "óra", "perc"), "1 óra 0 perc");
    EXPECT_EQ(FormatDurationMinutes(1439, "nap", "óra", "perc"), "23 óra 59 perc");
    EXPECT_EQ(FormatDurationMinutes(1440 + 61, "d", "h", "m"), "1 d 1 h 1 m");

    g_languageTable.Add("common_days", "nap");
    g_languageTable.Add("common_hours", "óra");
    // The localized version reads its three words from the keys common_days, common_hours and
    // common_minutes.
    EXPECT_EQ(FormatDurationMinutesLocalized(1440 + 61), "1 nap 1 óra 1 common_minutes")
        << "a missing word shows its key";
    g_languageTable.Clear();
}

// Half a unit rounds down: with 100, 150 gives 100 and 151 gives 200. A negative amount is rounded
// by its size with the sign put back, so -151 gives -100 and -50 gives 0.
TEST(RoundToDepositUnit, HalfRoundsDownAndNegativesAreCutTowardZero) {
    DepositSettings settings(100, "HUF");
    struct Case {
        int amount;
        int rounded;
    };
    const Case cases[] = {{149, 100}, {150, 100}, {151, 200}, {-151, -100}, {-149, -100},
                          {0, 0},     {100, 100}, {99, 100},  {50, 0},      {-50, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundToDepositUnit(c.amount), c.rounded) << c.amount;
    // A unit of zero or below leaves the amount unchanged. The guard still restores the value set
    // here.
    g_depositRoundTo = 0;
    EXPECT_EQ(RoundToDepositUnit(151), 151);
    g_depositRoundTo = -5;
    EXPECT_EQ(RoundToDepositUnit(151), 151);
    g_depositRoundTo = 5;
    EXPECT_EQ(RoundToDepositUnit(2), 0);
    EXPECT_EQ(RoundToDepositUnit(3), 5);
    // Near the ends of the range: rounding up would pass the largest int.
    g_depositRoundTo = 1000;
    // INT_MAX would round up to 2147484000, past the largest int, so it stays as it is. INT_MIN is
    // cut toward zero, so its rounding never leaves the range.
    EXPECT_EQ(RoundToDepositUnit(INT_MAX), INT_MAX);
    EXPECT_EQ(RoundToDepositUnit(INT_MAX - 647), 2'147'483'000);
    EXPECT_EQ(RoundToDepositUnit(INT_MIN), -2'147'483'000);
}

// A unit of 0 turns rounding off. INT_MIN is grouped in full, so its digits are produced without
// negating it into an overflow.
TEST(FormatAmount, GroupsDigitsAndAddsTheCurrency) {
    DepositSettings settings(0, "HUF");
    struct Case {
        int amount;
        const char* text;
    };
    const Case cases[] = {{1234567, "1 234 567 HUF"},
                          {0, "0 HUF"},
                          {-5000, "-5 000 HUF"},
                          {999, "999 HUF"},
                          {1000, "1 000 HUF"},
                          {100000, "100 000 HUF"},
                          {INT_MIN, "-2 147 483 648 HUF"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(c.amount), c.text) << c.amount;
    g_depositRoundTo = 5;
    g_depositCurrency = "Ft";
    EXPECT_EQ(FormatAmount(1233), "1 235 Ft");
}

// Trailing zeros are trimmed down to minDecimals, and decimals past maxDecimals are cut (-1 means
// no cut). The width pads only the part before the point, sign included: 12.5 with width 5 has
// "12", two characters, so three spaces come first.
TEST(FormatDouble, TrimsPadsAndCuts) {
    struct Case {
        double value;
        int minDecimals, maxDecimals, width;
        bool showPlus;
        const char* text;
    };
    const Case cases[] = {
        {2.5, 2, 4, 0, false, "2.50"},     {3.0, 0, -1, 0, false, "3"},
        {3.0, 1, -1, 0, false, "3.0"},     {1.23456789, 0, 3, 0, false, "1.234"}, // cut, not rounded
        {1.9999999, 0, 2, 0, false, "2"}, // "%f" itself rounds to six decimals
        {0.125, 0, -1, 0, true, "+0.125"}, {-0.125, 0, -1, 0, true, "-0.125"},
        {12.5, 1, 1, 5, false, "   12.5"}, {7.0, 0, 0, 3, false, "  7"},
        {-1.5, 1, 1, 4, false, "  -1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDouble(c.value, c.minDecimals, c.maxDecimals, c.width, c.showPlus), c.text)
            << c.value;
    EXPECT_EQ(FormatFloat(2.5f, 2, 4, 0, false), "2.50");
}

// Digits are read from the start index, up to the given count, and reading stops at the first
// non-digit. A start past the end or an empty text gives 0, and 4294967295 still fits.
TEST(ParseUnsignedAt, ReadsIdReferences) {
    EXPECT_EQ(ParseUnsignedAt("[0000000042] Kovács", 1, 10), 42u);
    EXPECT_EQ(ParseUnsignedAt("[4294967295] x", 1, 10), 4294967295u);
    EXPECT_EQ(ParseUnsignedAt("", 1, 10), 0u);
    EXPECT_EQ(ParseUnsignedAt("[12", 1, 10), 12u);
    EXPECT_EQ(ParseUnsignedAt("[", 5, 10), 0u) << "start beyond the text";
}

// The search resumes after each inserted text, so "aaa" gives six letters instead of looping
// forever.
TEST(ReplaceAll, ReplacesEveryOccurrenceOnce) {
    EXPECT_EQ(ReplaceAll("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa") << "the inserted text is not searched again";
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc") << "an empty search text ends at once";
    EXPECT_EQ(ReplaceAll("", "a", "b"), "");
    EXPECT_EQ(ReplaceAll("őrült őz", "ő", "o"), "orült oz");
}

// Empty parts are dropped. A non-empty filter keeps only the parts that contain it, so only the
// two "@a." addresses remain.
TEST(SplitString, SkipsEmptyPartsAndFilters) {
    EXPECT_EQ(SplitString(";a;;b;", ';', ""), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitString("x@a.hu,y@b.hu,z@a.hu", ',', "@a."),
              (std::vector<std::string>{"x@a.hu", "z@a.hu"}));
    EXPECT_TRUE(SplitString("", ',', "").empty());
}

} // namespace
