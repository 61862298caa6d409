#include "platform/core/Cp1250.h"

#include <gtest/gtest.h>

namespace {

struct Letter {
    const char* utf8;
    unsigned char cp1250;
};

// Every letter of the Hungarian alphabet outside ASCII, and a few others of the code page.
const Letter kLetters[] = {
    {"á", 0xE1}, {"é", 0xE9}, {"í", 0xED}, {"ó", 0xF3}, {"ö", 0xF6}, {"ő", 0xF5}, {"ú", 0xFA},
    {"ü", 0xFC}, {"ű", 0xFB}, {"Á", 0xC1}, {"É", 0xC9}, {"Í", 0xCD}, {"Ó", 0xD3}, {"Ö", 0xD6},
    {"Ő", 0xD5}, {"Ú", 0xDA}, {"Ü", 0xDC}, {"Ű", 0xDB}, {"Š", 0x8A}, {"€", 0x80}, {"ł", 0xB3},
};

TEST(Cp1250, EveryHungarianLetterSurvivesBothDirections) {
    for (const Letter& letter : kLetters) {
        const std::string encoded = plat::Utf8ToCp1250(letter.utf8);
        ASSERT_EQ(encoded.size(), 1u) << letter.utf8;
        EXPECT_EQ(static_cast<unsigned char>(encoded[0]), letter.cp1250) << letter.utf8;
        EXPECT_EQ(plat::Cp1250ToUtf8(encoded), letter.utf8);
    }
    const std::string sentence = "Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP";
    EXPECT_EQ(plat::Cp1250ToUtf8(plat::Utf8ToCp1250(sentence)), sentence);
}

TEST(Cp1250, EveryByteRoundTrips) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    EXPECT_EQ(plat::Utf8ToCp1250(plat::Cp1250ToUtf8(bytes)), bytes);
}

TEST(Cp1250, UnrepresentableAndMalformedInputBecomesQuestionMarks) {
    EXPECT_EQ(plat::Utf8ToCp1250("a\xE6\x97\xA5z"), "a?z"); // CJK
    EXPECT_EQ(plat::Utf8ToCp1250("\xF0\x9F\x98\x80"), "?"); // emoji
    EXPECT_EQ(plat::Utf8ToCp1250("x\xC3"), "x?");           // truncated sequence
    EXPECT_EQ(plat::Utf8ToCp1250("\xC3(\xE9"), "?(?");      // bad continuation
    EXPECT_EQ(plat::Utf8ToCp1250("ñ"), "?");                // Latin-1 letter not in 1250
}

// Overlong forms are how a quote, a backslash or a NUL hides inside text that was checked or escaped
// as UTF-8: every one of them, for every ASCII character, is a single '?' and never the character.
TEST(Cp1250, OverlongFormsOfEveryAsciiCharacterAreRefused) {
    for (int c = 0; c < 0x80; ++c) {
        const auto byte = [](int value) { return static_cast<char>(value); };
        const std::string forms[] = {
            {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))},
            {byte(0xE0), byte(0x80 | (c >> 6)), byte(0x80 | (c & 0x3F))},
            {byte(0xF0), byte(0x80), byte(0x80 | (c >> 6)), byte(0x80 | (c & 0x3F))},
        };
        for (const std::string& form : forms) {
            SCOPED_TRACE(testing::Message() << "character " << c << ", " << form.size() << " bytes");
            EXPECT_EQ(plat::Utf8ToCp1250("a" + form + "b"), "a?b");
            EXPECT_EQ(plat::Cp1250Length("a" + form + "b"), 3u);
        }
    }
}

TEST(Cp1250, SurrogatesAndCodePointsBeyondUnicodeAreRefused) {
    struct Case {
        const char* utf8;
        const char* encoded;
    };
    const Case cases[] = {
        {"\xED\xA0\x80", "?"},             // U+D800, a lone high surrogate
        {"\xED\xBF\xBF", "?"},             // U+DFFF
        {"\xF4\x90\x80\x80", "?"},         // U+110000
        {"\xF7\xBF\xBF\xBF", "?"},         // U+1FFFFF
        {"\xF8\x88\x80\x80\x80", "?????"}, // five-byte forms are no UTF-8 at all
        {"\xEF\xBF\xBF", "?"},             // U+FFFF: well formed, not in the code page
        {"\xF4\x8F\xBF\xBF", "?"},         // U+10FFFF, the last code point
        {"\xC2\xA0", "\xA0"},              // U+00A0, the smallest two-byte form in the table
        {"\xE2\x82\xAC", "\x80"},          // the euro sign
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::Utf8ToCp1250(c.utf8), c.encoded) << c.utf8;
}

TEST(Cp1250, LengthCountsEncodedBytes) {
    EXPECT_EQ(plat::Cp1250Length("Kovács"), 6u);
    EXPECT_EQ(plat::Cp1250Length("őű"), 2u);
    EXPECT_EQ(plat::Cp1250Length(""), 0u);
}

} // namespace
