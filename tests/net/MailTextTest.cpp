/*
 * Tests the mail text helpers: recipient lists split into addresses, the date header text in
 * several time zones, body lines turned to CRLF with leading dots doubled, and subjects kept as
 * ASCII or encoded as UTF-8 base64 words. The subject test unfolds the encoded form at each
 * CRLF-space, checks each word's length and prefix, decodes it, and uses IsWholeUtf8 to show no
 * character is split across words before comparing the joined text. The date test switches TZ per
 * case and calls tzset so the C library sees the zone.
 */
#include "net/MailText.h"

#include "common/Base64.h"
#include "tests/support/ScopedEnvironment.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Every character of the text is complete: no sequence is cut at either end.
bool IsWholeUtf8(const std::string& text) {
    // The lead byte gives the sequence length (below 0x80 one byte, 0xC0 to 0xDF two, 0xE0 to 0xEF
    // three, 0xF0 and up four); a continuation byte 0x80 to 0xBF as lead gives 0 and fails, as
    // does a sequence running past the end.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            // Each following byte must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

TEST(ParseMailRecipients, SplitsAtSeparatorsAndDropsBlanksBracketsAndLineBreaks) {
    struct Case {
        const char* text;
        std::vector<std::string> addresses;
    };
    const Case cases[] = {
        {" <anna@x.hu>, bela@y.hu;; cecil@z.hu ", {"anna@x.hu", "bela@y.hu", "cecil@z.hu"}},
        {"", {}},
        {" ; ,, ", {}},
        {"a@x.hu\r\nRCPT TO: <evil@x.hu>", {"a@x.huRCPTTO:evil@x.hu"}},
        {"a@x.hu\t;\tb@x.hu", {"a@x.hu", "b@x.hu"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMailRecipients(c.text), c.addresses) << c.text;
}

TEST(FormatMailDate, UsesEnglishNamesAndTheLocalOffsetOfTheMoment) {
    struct Case {
        const char* zone;
        std::int64_t epochSeconds;
        const char* text;
    };
    const Case cases[] = {
        {"UTC", 1'700'000'000, "Tue, 14 Nov 2023 22:13:20 +0000"},
        {"Europe/Budapest", 1'700'000'000, "Tue, 14 Nov 2023 23:13:20 +0100"},
        {"Europe/Budapest", 1'690'000'000, "Sat, 22 Jul 2023 06:26:40 +0200"}, // summer time
        {"America/St_Johns", 1'700'000'000, "Tue, 14 Nov 2023 18:43:20 -0330"},
        {"Asia/Kolkata", 946'684'800, "Sat, 01 Jan 2000 05:30:00 +0530"},
    };
    for (const Case& c : cases) {
        // Sets TZ for this case; tzset makes the C library reread it before formatting.
        ScopedEnvironment zone("TZ", c.zone);
        tzset();
        const auto moment = std::chrono::system_clock::time_point(std::chrono::seconds(c.epochSeconds));
        EXPECT_EQ(FormatMailDate(moment), c.text) << c.zone;
    }
    // Rereads TZ once the last case's scope has closed, so later tests get the environment's zone
    // again.
    tzset();
}

TEST(PrepareMailBody, EndsEveryLineInCrLfAndDoublesLeadingDots) {
    struct Case {
        const char* body;
        const char* prepared;
    };
    const Case cases[] = {
        {".", ".."},
        {"a\n.\nb", "a\r\n..\r\nb"},
        {"..x\r\n.y\r.", "...x\r\n..y\r\n.."},
        // A lone LF before ".\r\n" would end the data early at some servers.
        {"text\n.\r\nmore", "text\r\n..\r\nmore"},
        {"a.b\r\n\r\n", "a.b\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrepareMailBody(c.body), c.prepared) << c.body;
}

TEST(EncodeMailSubject, KeepsAsciiAndEncodesOtherTextInWordsThatKeepCharactersWhole) {
    EXPECT_EQ(EncodeMailSubject("Change notice: 3 users"), "Change notice: 3 users");
    // CR and LF each become a space, so no new header line can start.
    EXPECT_EQ(EncodeMailSubject("Hi\r\nBcc: x@y.hu"), "Hi  Bcc: x@y.hu");
    EXPECT_EQ(EncodeMailSubject("Változás"), "=?utf-8?B?" + Base64Encode("Változás") + "?=");

    const std::string subject = "Árvíztűrő tükörfúrógép – felhasználók módosítása: Kovács Ödön, Szűcs Éva";
    const std::string encoded = EncodeMailSubject(subject);
    std::string decoded;
    std::size_t start = 0;
    for (;;) {
        // Words are folded with CRLF and a space; each part between folds is one encoded word.
        const std::size_t end = encoded.find("\r\n ", start);
        const std::string word =
            encoded.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_LE(word.size(), 75u);
        ASSERT_EQ(word.rfind("=?utf-8?B?", 0), 0u) << word;
        // Strips the 10-byte "=?utf-8?B?" prefix and the 2-byte "?=" suffix before decoding.
        const std::string piece = Base64DecodeToString(word.substr(10, word.size() - 12));
        EXPECT_TRUE(IsWholeUtf8(piece)) << word;
        decoded += piece;
        if (end == std::string::npos)
            break;
        // Skips the three fold bytes.
        start = end + 3;
    }
    EXPECT_EQ(decoded, subject);
}

} // namespace
