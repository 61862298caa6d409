/*
 * Tests the text placers on a recording surface, reading each drawn text back with its left and
 * top. Every case clears record.entries first, so Drawn and RecordTexts see only that case's
 * drawing. Widths count characters at 6 pixels each, and a line advances 15 pixels at spacing 1.0
 * in the 10-pixel font.
 */
#include "guest/printing/CPrintFont.h"
#include "guest/printing/CRecordingPrintSurface.h"
#include "guest/printing/PrintTextPlacers.h"
#include "tests/guest/PrintRecordText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A recording page; its characters are 6 pixels wide in the 10-pixel font (see CRecordingPrintSurface).
class TextPlacers : public ::testing::Test {
protected:
    PrintRecord record;
    // 600 pixels over 60 mm: 10 pixels per millimetre.
    CRecordingPrintSurface surface{record, {600, 600, 60, 60}};
    CPrintFont font{10, false, "Lucida Console"};

    struct Placed {
        std::string text;
        int left;
        int top;
        bool operator==(const Placed&) const = default;
    };

    std::vector<Placed> Drawn() const {
        std::vector<Placed> placed;
        for (const PrintRecordEntry& entry : record.entries)
            placed.push_back({entry.text, entry.left, entry.top});
        return placed;
    }
};

TEST_F(TextPlacers, LinePlacementFollowsBothAlignmentsAndAdvancesByTheSpacing) {
    // End alignment gives 100 − 30 = 70 and 50 − 10 = 40; in the last two cases 5 and 3 place like
    // start, -1 and -7 like end.
    const struct {
        int horizontal;
        int vertical;
        float spacing;
        int left; // of "abcde", 30 pixels wide and 10 high, placed at (100, 50)
        int top;
        int next;
    } cases[] = {
        {kAlignCentre, kAlignCentre, 1.0f, 85, 45, 65},
        {kAlignStart, kAlignStart, 1.1f, 100, 50, 66},
        {kAlignEnd, kAlignEnd, 2.5f, 70, 40, 87},
        {5, -7, 0.0f, 100, 40, 50},
        {-1, 3, 1.35f, 70, 50, 70},
    };
    for (const auto& c : cases) {
        record.entries.clear();
        // The returned y is y plus 15 times the spacing, truncated, whatever the vertical
        // alignment: 50 + 16.5 gives 66, 50 + 37.5 gives 87, and spacing 0 returns 50.
        EXPECT_EQ(PrintTextLine(surface, "abcde", 100, 50, &font, c.horizontal, c.vertical, c.spacing),
                  c.next);
        EXPECT_EQ(Drawn(), (std::vector<Placed>{{"abcde", c.left, c.top}}));
    }
}

TEST_F(TextPlacers, LineWithoutFontKeepsTheSelectedOne) {
    CPrintFont big{20, true, "Lucida Console"};
    PrintTextLine(surface, "a", 0, 0, &big, kAlignStart, kAlignStart, 1.0f);
    // With no font, big stays selected, so the advance is 30, 1.5 times its 20 pixels, as 15 is
    // for the 10-pixel font.
    EXPECT_EQ(PrintTextLine(surface, "b", 0, 0, nullptr, kAlignStart, kAlignStart, 1.0f), 30);
    EXPECT_EQ(record.entries.back().font, big.Spec());
}

struct WrapCase {
    const char* name;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
    int next; // from y 100, line spacing 1.0 (15 pixels), end spacing 2.0 (30 pixels)
};

TEST_F(TextPlacers, WrappedTextBreaksAtTheSplitCharacterThenAtBlanksThenInsideWords) {
    // Every line after the first adds 15 and the end spacing adds 30, so one line ends at 130 and
    // three at 160, while an empty text still returns 130. "Fizetve: 1000 HUF" is 17 characters,
    // 102 pixels: it fits 120 but not 100, so it splits at the '@', which is dropped.
    const WrapCase cases[] = {
        {"label and value fit: one line without '@'", "Fizetve: @1000 HUF", 120, {"Fizetve: 1000 HUF"}, 130},
        {"too wide: the value on its own line", "Fizetve: @1000 HUF", 100, {"Fizetve: ", "1000 HUF"}, 145},
        {"the last '@' wins", "A: @1000 HUF @(2.5 EUR)", 90, {"A: 1000 HUF ", "(2.5 EUR)"}, 145},
        {"blanks without '@'", "one two three four", 60, {"one two", "three four"}, 145},
        {"a word wider than the line breaks where it stops fitting",
         "abcdefghijkl",
         30,
         {"abcde", "fghij", "kl"},
         160},
        {"a newline ends the line", "ab\ncd\n\nef", 600, {"ab", "cd", "", "ef"}, 175},
        {"a closing newline adds no line", "ab\n", 600, {"ab"}, 130},
        {"an empty text draws nothing", "", 600, {}, 130},
        {"characters, not bytes", "Érkezés: @árvíz", 60, {"Érkezés: ", "árvíz"}, 145},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        record.entries.clear();
        EXPECT_EQ(PrintWrappedText(surface, c.text, c.maxWidth, 300, 100, &font, kAlignCentre, kAlignStart,
                                   1.0f, 2.0f, '@'),
                  c.next);
        EXPECT_EQ(RecordTexts(record), c.lines);
        // Tops step by 15 from 100; start alignment puts the first line at y itself.
        for (std::size_t at = 0; at < record.entries.size(); ++at)
            EXPECT_EQ(record.entries[at].top, 100 + 15 * static_cast<int>(at));
    }
}

TEST_F(TextPlacers, WrappedLinesAreAlignedByTheirOwnWidth) {
    // "aaaa bb" is 42 pixels, too wide for 30, so it breaks at the blank, which is dropped. End
    // alignment at x 300 gives 300 − 24 and 300 − 12; centring puts the first top at 100 − 5 and
    // the second at 100 + 16 (1.1 × 15, truncated) − 5 = 111.
    PrintWrappedText(surface, "aaaa bb", 30, 300, 100, &font, kAlignEnd, kAlignCentre, 1.1f, 1.2f, '@');
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{"aaaa", 276, 95}, {"bb", 288, 111}}));
}

} // namespace
