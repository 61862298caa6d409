/*
 * Checks the barcode encoders without any reader: the Code 128 pattern table, the symbols and
 * modules of a ten-digit number in Code 128 C, the Code 39 widths and element runs with full-ASCII
 * pairs, the QR module grid and its size limit, and the parsing of a ticket's code into a number.
 * Drawing goes to a CRecordingPrintSurface, whose entries are the filled rectangles in drawing
 * order, so the tests compare positions, widths and colours directly.
 */
#include "guest/barcodes/Code128.h"
#include "guest/barcodes/Code39.h"
#include "guest/barcodes/QrCodeRenderer.h"
#include "guest/printing/CRecordingPrintSurface.h"
#include "guest/printing/TicketCodeBlock.h"

#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBar = RGB(0, 0, 0);
constexpr COLORREF kSpace = RGB(255, 255, 255);

// Lets module vectors be compared with the pattern text, for example the eleven characters of
// Start C.
std::string ModuleText(const std::vector<bool>& modules) {
    std::string text;
    for (const bool bar : modules)
        text += bar ? '1' : '0';
    return text;
}

// The fills of a recording as pixel widths, each with 'b' (bar) or 's' (space): "2b 1s 2b".
std::vector<std::pair<int, char>> Runs(const PrintRecord& record) {
    // Any colour other than kBar counts as a space, so both colours of a drawing must be the
    // constants above.
    std::vector<std::pair<int, char>> runs;
    for (const PrintRecordEntry& entry : record.entries)
        runs.emplace_back(entry.right - entry.left, entry.colour == kBar ? 'b' : 's');
    return runs;
}

TEST(Code128, PatternTableHoldsElevenModulesPerSymbolAndNoTwoAlike) {
    std::set<std::string_view> seen;
    for (int value = 0; value <= kCode128Stop; ++value) {
        SCOPED_TRACE(value);
        const std::string_view pattern = Code128Pattern(value);
        // Each pattern character is one element's width in modules, so the digits add up to the
        // symbol's width.
        const int modules = std::accumulate(pattern.begin(), pattern.end(), 0,
                                            [](int sum, char width) { return sum + (width - '0'); });
        // The stop symbol is 13 modules because its termination bar belongs to it.
        EXPECT_EQ(modules, value == kCode128Stop ? 13 : 11);
        EXPECT_TRUE(seen.insert(pattern).second);
    }
    // Values outside 0 to kCode128Stop give an empty pattern instead of reading past the table.
    EXPECT_TRUE(Code128Pattern(107).empty());
    EXPECT_TRUE(Code128Pattern(-1).empty());
}

TEST(Code128, SymbolsAreStartCTheFivePairsTheCheckAndStop) {
    const struct {
        std::uint32_t number;
        std::vector<int> symbols;
    } cases[] = {
        {0, {105, 0, 0, 0, 0, 0, 2, 106}},
        {1234567890, {105, 12, 34, 56, 78, 90, 85, 106}},
        {4294967295, {105, 42, 94, 96, 72, 95, 47, 106}},
        {2147483648, {105, 21, 47, 48, 36, 48, 27, 106}},
        {99, {105, 0, 0, 0, 0, 99, 85, 106}},
    };
    // The check is (105 + the sum of position times pair) mod 103. For 1234567890 that is 105 + 12
    // + 68 + 168 + 312 + 450 = 1115, and 1115 mod 103 = 85.
    for (const auto& c : cases)
        EXPECT_EQ(Code128CSymbols(c.number), c.symbols) << c.number;
}

TEST(Code128, NinetyModulesFromStartCToTheTerminationBar) {
    const std::vector<bool> modules = EncodeCode128C(1234567890);
    // 11 modules for Start C, 5 × 11 for the pairs, 11 for the check and 13 for the stop make 90.
    ASSERT_EQ(modules.size(), 90u);
    const std::string text = ModuleText(modules);
    EXPECT_EQ(text.substr(0, 11), "11010011100"); // Start C
    EXPECT_EQ(text.substr(77), "1100011101011");  // Stop with its termination bar

    std::vector<bool> appended;
    AppendCode128Pattern(appended, 107);
    AppendCode128Pattern(appended, -3);
    // Out-of-range values append nothing, so a bad value cannot add a stray pattern to the
    // modules.
    EXPECT_TRUE(appended.empty());
}

TEST(Code128, ModulesSpreadOverTheWidthWithoutQuietZones) {
    for (const int width : {90, 270, 100}) {
        SCOPED_TRACE(width);
        PrintRecord record;
        CRecordingPrintSurface surface(record, {});
        DrawCode128C(surface, 7, 3, width, 40, 1234567890, kBar, kSpace);
        ASSERT_EQ(record.entries.size(), 90u);
        EXPECT_EQ(record.entries.front().left, 7);
        EXPECT_EQ(record.entries.back().right, 7 + width);
        int wider = 0;
        for (std::size_t at = 0; at < record.entries.size(); ++at) {
            const PrintRecordEntry& fill = record.entries[at];
            EXPECT_EQ(fill.top, 3);
            EXPECT_EQ(fill.bottom, 43);
            EXPECT_EQ(fill.colour, EncodeCode128C(1234567890)[at] ? kBar : kSpace);
            if (at > 0) {
                EXPECT_EQ(fill.left, record.entries[at - 1].right);
            }
            // Each module gets width / 90 pixels and the remainder is spread one pixel at a time.
            // At width 100 that is 1 pixel each, with ten modules at 2 pixels.
            const int expected = width / 90;
            EXPECT_GE(fill.right - fill.left, expected);
            wider += fill.right - fill.left - expected;
        }
        EXPECT_EQ(wider, width % 90); // width 100: ten modules one pixel wider
    }
}

TEST(Code39, WidthCountsQuietZonesStartStopAndEachCharacter) {
    const struct {
        int module;
        std::string_view text;
        int width;
    } cases[] = {
        {1, "", 45},     {1, "12", 71},  {1, "a", 71},        {1, "1234567890", 175},
        {1, "Ab*", 110}, {3, "12", 213}, {1, "\x80\xC3", 45}, // bytes above 127 are left out
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code39Width(c.module, c.text), c.width) << c.text;
}

TEST(Code39, ElementsAreNarrowOrTwiceAsWideAndTheSymbolMatchesItsWidth) {
    PrintRecord record;
    CRecordingPrintSurface surface(record, {});
    int left = 10;
    DrawCode39Symbol(surface, left, 0, 30, 2, kCode39StartStop, kBar, kSpace);
    // '*': narrow bar, wide space, narrow bar, narrow space, wide bar, narrow space, wide bar, narrow
    // bar... and the narrow space between characters.
    const std::vector<std::pair<int, char>> star = {{2, 'b'}, {4, 's'}, {2, 'b'}, {2, 's'}, {4, 'b'},
                                                    {2, 's'}, {4, 'b'}, {2, 's'}, {2, 'b'}, {2, 's'}};
    EXPECT_EQ(Runs(record), star);
    // The left edge passed in is moved past the symbol: 13 modules of 2 pixels.
    EXPECT_EQ(left, 10 + 26);

    record.entries.clear();
    DrawCode39(surface, 5, 0, 3, 20, "A\xC3\xA9z", kBar, kSpace);
    EXPECT_EQ(record.entries.front().left, 5);
    EXPECT_EQ(record.entries.front().right, 5 + 30);                         // quiet zone of 10 modules
    EXPECT_EQ(record.entries.back().right - record.entries.back().left, 27); // closing quiet zone
    EXPECT_EQ(record.entries.back().right, 5 + Code39Width(3, "A\xC3\xA9z"));
    // The two non-ASCII bytes are dropped. 'A' is one symbol and 'z' is a pair, and each symbol is
    // nine elements plus its gap.
    EXPECT_EQ(record.entries.size(), 1 + 10 + 10 + 20 + 10 + 1u); // quiet, *, A, z's pair, *, quiet
}

TEST(Code39, FullAsciiCharactersArePairsOfTwentyElements) {
    for (int code = 0; code < 128; ++code) {
        const bool basic = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == ' ' ||
                           code == '-' || code == '.';
        // The low byte of an entry holds the element count, so 10 means one symbol and 20 means a
        // pair.
        EXPECT_EQ(Code39Entry(static_cast<unsigned char>(code)) & 0xFF, basic ? 10u : 20u) << code;
    }
    // Codes above 127 have no entry, so they are left out of the drawing and of the width.
    EXPECT_EQ(Code39Entry(200), 0u);
}

TEST(QrCode, ShortDigitsGiveVersionOneAndTooLongATextDrawsNothing) {
    PrintRecord record;
    CRecordingPrintSurface surface(record, {});
    ASSERT_TRUE(DrawQrCode(surface, 0, 0, 210, "1234567890", kBar, kSpace));
    // Every module is filled, dark or light, so 21 × 21 entries show version 1.
    ASSERT_EQ(record.entries.size(), 21u * 21u);
    // Module (c, r) spans size * c / n to size * (c + 1) / n, one pixel further to close gaps.
    const PrintRecordEntry& last = record.entries.back();
    // For the last module, c = 20 and n = 21: 210 × 20 / 21 = 200, and 210 × 21 / 21 + 1 = 211.
    EXPECT_EQ(last.left, 200);
    EXPECT_EQ(last.right, 211);
    EXPECT_EQ(record.entries.front().colour, kBar); // a finder pattern's corner

    record.entries.clear();
    // Text over the limit returns false before anything is drawn, while 2953 bytes still fit.
    EXPECT_FALSE(DrawQrCode(surface, 0, 0, 210, std::string(2954, 'a'), kBar, kSpace));
    EXPECT_TRUE(record.entries.empty());
    EXPECT_TRUE(DrawQrCode(surface, 0, 0, 210, std::string(2953, 'a'), kBar, kSpace));
}

TEST(TicketCodeNumber, LeadingDigitsAfterBlanksSaturatingAtThirtyTwoBits) {
    const struct {
        std::string_view text;
        std::uint32_t number;
    } cases[] = {
        {"0012345678", 12345678},
        {"  42x7", 42},
        {"abc", 0},
        {"", 0},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"99999999999999999999", 4294967295u},
    };
    // Blanks are skipped, reading stops at the first non-digit, no digits give 0, and anything
    // above 4294967295 stays at that value.
    for (const auto& c : cases)
        EXPECT_EQ(ParseTicketCodeNumber(c.text), c.number) << c.text;
}

} // namespace
