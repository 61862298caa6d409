/*
 * Checks Base64 encoding with padding, decoding that stops at padding, a line break or any
 * character outside the alphabet, and the alphabet test for single characters.
 */
#include "common/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesWithPadding) {
    struct Case {
        const char* clear;
        const char* encoded;
    };
    // Four input bytes give eight characters, two of them padding; "abc" fills exactly one group
    // of four.
    const Case cases[] = {{"", ""},        {"a", "YQ=="},        {"ab", "YWI="},
                          {"abc", "YWJj"}, {"abcd", "YWJjZA=="}, {"user:jelszó", "dXNlcjpqZWxzesOz"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.clear), c.encoded) << c.clear;
        EXPECT_EQ(Base64DecodeToString(c.encoded), c.clear) << c.encoded;
    }
    const unsigned char binary[] = {0xFB, 0xFF, 0x00};
    // These bytes produce both '+' and '/', the two characters outside letters and digits.
    EXPECT_EQ(Base64Encode(binary, sizeof binary), "+/8A");
}

TEST(Base64, DecodingStopsAtPaddingOrTheFirstForeignCharacter) {
    EXPECT_EQ(Base64DecodeToString("YWJj\r\nZGVm"), "abc");
    EXPECT_EQ(Base64DecodeToString("YWJj=ZGVm"), "abc");
    // Two characters carry 12 bits, enough for one byte; three carry 18, enough for two.
    EXPECT_EQ(Base64DecodeToString("YW"), "a");
    EXPECT_EQ(Base64DecodeToString("YWI"), "ab");
    EXPECT_EQ(Base64DecodeToString("Y"), "") << "a lone character gives no byte";
    // A foreign first character stops decoding before anything is produced.
    EXPECT_EQ(Base64DecodeToString("*YWJj"), "");
}

TEST(Base64, AlphabetMembership) {
    for (char c : std::string("AZaz09+/"))
        EXPECT_TRUE(IsBase64Char(c)) << c;
    // The length 6 makes the string include its NUL, which must also be rejected.
    for (char c : std::string("=-_ \n\0", 6))
        EXPECT_FALSE(IsBase64Char(c));
}

} // namespace
