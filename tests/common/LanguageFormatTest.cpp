#include "common/LanguageFormat.h"

#include <gtest/gtest.h>

namespace {

// The language texts come from the server and are filled in without printf: a text that asks for
// more values, other kinds, or odd conversions gives a readable message and nothing worse.
TEST(LanguageFormat, FillsTheConversionsWithTheValuesInOrder) {
    struct Case {
        const char* format;
        std::string expected;
    };
    const Case cases[] = {
        {"Módosított sorok: %u, törlésre jelölt sorok: %u.",
         "Módosított sorok: 2, törlésre jelölt sorok: 1."},
        {"%d%% (%.1f s, %.1f s)", "2% (1.0 s, 0.0 s)"},
        {"[%5u|%-4d|%04d]", "[    2|1   |0000]"},
        {"%s and %s", "2 and 1"},
        {"%u %u %u %u %u", "2 1 0 0 %u"},
        {"%n%p%*d %q", "%n%p%*d %q"},
        {"100%", "100%"},
        {"%x %X %o", "2 1 0"},
        {"%999999999999d|", std::string(128 - 1, ' ') + "2|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLanguageText(c.format, {2u, 1, 0.0, 0}), c.expected) << c.format;
    EXPECT_EQ(FormatLanguageText("%d%% (%.1f s, %.1f s)", {2, 0.5, 12.25}), "2% (0.5 s, 12.2 s)");
    EXPECT_EQ(FormatLanguageText("A(z) \"%s\" (%d)", {"admin", -7}), "A(z) \"admin\" (-7)");
    EXPECT_EQ(FormatLanguageText("%u", {"text"}), "text");
    EXPECT_EQ(FormatLanguageText("%+.2f", {-1.005}), "-1.00");
}

} // namespace
