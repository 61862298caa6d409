/*
 * Checks FormatText, which fills a format text from a list of typed values, and the language-text
 * call built on it. A conversion with known flags, width and precision and a value of the matching
 * kind prints as printf would. The hostile cases show that everything else stays in the text as
 * written.
 */
#include "common/SafeFormat.h"

#include "common/CLanguageTable.h"

#include <gtest/gtest.h>

namespace {

// The language texts that take values: what the program passes fills them as printf would.
TEST(SafeFormat, TextsOfTheLanguageTablesFillAsPrintfWould) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Precision on a string counts letters, not bytes: "%.3s" keeps "áéí", six UTF-8 bytes. 1.25
    // with "%.1f" prints 1.2, as printf rounds the binary value.
    const Case cases[] = {
        {"Munkaidő újraszámítás: %u nap (legkorábbi: %s).",
         {3u, "2024-03-05"},
         "Munkaidő újraszámítás: 3 nap (legkorábbi: 2024-03-05)."},
        {"Betöltés: %d%% (eltelt: %.1f mp, hátralévő: %.1f mp)",
         {42, 1.25, 10.0},
         "Betöltés: 42% (eltelt: 1.2 mp, hátralévő: 10.0 mp)"},
        {"[%010u] %s", {7u, "Kapu"}, "[0000000007] Kapu"},
        {"%-6s|%6s|%.3s", {"ab", "cd", "áéíóú"}, "ab    |    cd|áéí"},
        {"%+d %05d %-4d| %x %#X", {5, -42, 7, 255u, 255u}, "+5 -0042 7   | ff 0XFF"},
        {"%5.2f|%-10.3e|%g", {3.14159, 1234.56, 0.0001}, " 3.14|1.235e+03 |0.0001"},
        {"%lu and %d", {4000000000u, -2147483647 - 1}, "4000000000 and -2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.format, std::span<const FormatArg>(c.args)), c.expected) << c.format;
}

// A text from the server never steers the formatting: conversions that ask for more values, other
// kinds of values, writes, huge widths or anything unknown stay in the text as written.
TEST(SafeFormat, HostileTextsPrintLiterally) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Values are used left to right. Once they run out, or one has the wrong kind, the rest is
    // copied literally, so "%u %s %s %n" with two values fills only the first two.
    const Case cases[] = {
        {"%s%s%n", {}, "%s%s%n"},
        {"%s%s%n", {5u, "2024-03-05"}, "%s%s%n"},
        {"%u %s %s %n", {5u, "a"}, "5 a %s %n"},
        {"%999999d", {5}, "%999999d"},
        {"%.999999f", {1.5}, "%.999999f"},
        {"%100s", {"x"}, "%100s"},
        {"%", {1}, "%"},
        {"100%", {}, "100%"},
        {"%*d %.*s", {5, 3}, "%*d %.*s"},
        {"%p %c %ls %hn", {1, 2u}, "%p %c %ls %hn"},
        {"%s", {12u}, "%s"},
        {"%d", {"12"}, "%d"},
        {"%u", {-1}, "%u"},
        {"%d", {2.5}, "%d"},
        {"%1$s", {"x"}, "%1$s"},
        {"%%s %s", {"x"}, "%s x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.format, std::span<const FormatArg>(c.args)), c.expected) << c.format;
}

// The key is looked up first. A missing key becomes the format itself, so its "%s" is filled with
// "x". In the table text, "%n" and the "%s" after it stay as written because the two values are
// used up.
TEST(SafeFormat, LanguageTextsComeFromTheTableOrStandAsTheirKey) {
    g_languageTable.Add("message_worktimeRecalcInfo", "Pending: %u (%s) %n%s");
    EXPECT_EQ(FormatLanguageText("message_worktimeRecalcInfo", {2u, "-"}), "Pending: 2 (-) %n%s");
    EXPECT_EQ(FormatLanguageText("message_missingKey%s", {"x"}), "message_missingKeyx");
}

} // namespace
