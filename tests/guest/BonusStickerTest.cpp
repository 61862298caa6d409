// Bonus stickers without a server: the sheet's placement and its stored form, the codes, the sticker
// on a recording page, and a print run on a recording session.
#include "common/SqlText.h"
#include "guest/bonus/BonusStickerCodes.h"
#include "guest/bonus/BonusStickerLayout.h"
#include "guest/bonus/BonusStickerRun.h"
#include "guest/bonus/BonusStickerSheet.h"
#include "guest/bonus/BonusStickerStatements.h"
#include "guest/printing/CTicketPrintTexts.h"
#include "guest/printing/CTicketPrinter.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/PrivateSettings.h"
#include "tests/guest/PrintRecordText.h"
#include "tests/guest/PrintTestTargets.h"
#include "tests/views/support/FakeSqlSession.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Absorbs float rounding in millimetre sums such as 9.85 + 3 * 48.2.
constexpr float kTolerance = 1e-4f;

// A default sheet with only the four reference margins changed. Its real margins keep their
// defaults, so a case can compare the printed grid with the intended one.
BonusStickerSheet WithReference(float left, float right, float top, float bottom) {
    BonusStickerSheet sheet;
    sheet.referenceLeftMargin = left;
    sheet.referenceRightMargin = right;
    sheet.referenceTopMargin = top;
    sheet.referenceBottomMargin = bottom;
    return sheet;
}

// Columns come from index % 4 and rows from index / 4, so sticker 5 is column 1, row 1. Pitches
// are 45.7 + 2.5 = 48.2 mm across and 21.5 mm down, so sticker 47 is 3 pitches right and 11 down.
TEST(BonusStickerSheet, PlacesEachStickerInItsCalibratedCell) {
    // Real inner width 210 - 2 × 9.85 = 190.3 mm; reference inner width 210 - 2 × 8.85 = 192.3 mm.
    // Their ratio scales horizontal positions and widths. With equal top and bottom references,
    // heights and tops stay as they are.
    const float narrowed = 190.3f / 192.3f;
    const struct {
        const char* what;
        BonusStickerSheet sheet;
        int index;
        StickerCell expected;
    } cases[] = {
        // (210 - 19.7 - 7.5) / 4 = 45.7 wide, (297 - 39) / 12 = 21.5 high; sticker 5 in column 1, row 1.
        {"default sheet, first cell", {}, 0, {9.85f, 19.5f, 45.7f, 21.5f}},
        {"default sheet, sticker 5", {}, 5, {9.85f + 45.7f + 2.5f, 19.5f + 21.5f, 45.7f, 21.5f}},
        {"default sheet, last cell", {}, 47, {9.85f + 3 * 48.2f, 19.5f + 11 * 21.5f, 45.7f, 21.5f}},
        // A grid printed 1 mm wider on each side: the stickers move right and narrow.
        {"reference 8.85 against 9.85, first cell",
         WithReference(8.85f, 8.85f, 19.5f, 19.5f),
         0,
         {9.85f + narrowed, 19.5f, 45.7f * narrowed, 21.5f}},
        {"reference 8.85 against 9.85, sticker 5",
         WithReference(8.85f, 8.85f, 19.5f, 19.5f),
         5,
         {9.85f + narrowed + 45.7f * narrowed + 2.5f * narrowed, 41.0f, 45.7f * narrowed, 21.5f}},
        // Reference margins filling the page leave no width to scale by: the scale stays 1.
        {"reference margins adding up to the page",
         WithReference(105, 105, 148.5f, 148.5f),
         5,
         {9.85f + (9.85f - 105) + 48.2f, 19.5f + (19.5f - 148.5f) + 21.5f, 45.7f, 21.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StickerCell cell = CalibratedStickerCell(c.sheet, c.index);
        EXPECT_NEAR(cell.left, c.expected.left, kTolerance);
        EXPECT_NEAR(cell.top, c.expected.top, kTolerance);
        EXPECT_NEAR(cell.width, c.expected.width, kTolerance);
        EXPECT_NEAR(cell.height, c.expected.height, kTolerance);
    }
}

// With the default sheet the reference margins equal the real ones, so the grid cell and the
// calibrated cell coincide for the first, a middle and the last sticker.
TEST(BonusStickerSheet, ReferenceGridAndCalibratedCellsAgreeWhenThePrinterIsTrue) {
    const BonusStickerSheet sheet;
    for (const int index : {0, 5, 47}) {
        const StickerCell grid = ReferenceGridCell(sheet, index);
        const StickerCell sticker = CalibratedStickerCell(sheet, index);
        EXPECT_NEAR(grid.left, sticker.left, kTolerance) << index;
        EXPECT_NEAR(grid.top, sticker.top, kTolerance) << index;
        EXPECT_NEAR(grid.width, sticker.width, kTolerance) << index;
    }
    EXPECT_EQ(sheet.Capacity(), 48);
    // A zero or negative dimension gives no capacity.
    EXPECT_EQ(StickerCapacity(0, 12), 0);
    EXPECT_EQ(StickerCapacity(4, -1), 0);
    // 100000 × 100000 = 10^10 exceeds the int range, so the product is capped at 2147483647
    // instead of wrapping.
    EXPECT_EQ(StickerCapacity(100000, 100000), 2147483647); // no overflow
}

// The settings are written and read in the C locale, even under a Hungarian desktop's number format.
TEST(BonusStickerSheet, StoredAsTextWithADecimalPointWhateverTheLocale) {
    PrivateSettings settings;
    // The current numeric locale is copied before it is changed, so it can be restored. If
    // Hungarian is missing, the test still runs in the C locale.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool hungarian = std::setlocale(LC_NUMERIC, "hu_HU.UTF-8") != nullptr;

    // Nothing is stored yet, so the read falls back to the 9.85 default.
    EXPECT_EQ(ReadBonusStickerSheet().leftMargin, 9.85f); // missing values keep their defaults
    BonusStickerSheet sheet;
    // A comma decimal parses like a point, a leading space and trailing unit are tolerated ("
    // 10.5mm" gives 10.5), and a word gives 0, stored as 0.000.
    sheet.leftMargin = ParseSheetMillimetres("9,85");
    sheet.rightMargin = ParseSheetMillimetres(" 10.5mm");
    sheet.topMargin = ParseSheetMillimetres("tizenkilenc");
    sheet.columns = 3;
    ASSERT_TRUE(WriteBonusStickerSheet(sheet));
    // Fields left untouched, the horizontal gap 2.500 and rows 12, are written too, so the write
    // stores the whole sheet.
    const struct {
        const char* name;
        const char* text;
    } stored[] = {
        {"BonusStickerLeftMargin", "9.850"}, {"BonusStickerRightMargin", "10.500"},
        {"BonusStickerTopMargin", "0.000"},  {"BonusStickerHorizontalGap", "2.500"},
        {"BonusStickerCols", "3"},           {"BonusStickerRows", "12"},
    };
    for (const auto& value : stored) {
        const auto raw = settings.Raw("Software\\Korvanta", value.name);
        ASSERT_TRUE(raw.has_value()) << value.name;
        EXPECT_EQ(raw->text, value.text) << value.name;
    }
    const BonusStickerSheet read = ReadBonusStickerSheet();
    EXPECT_FLOAT_EQ(read.leftMargin, 9.85f);
    EXPECT_FLOAT_EQ(read.topMargin, 0.0f);
    EXPECT_EQ(read.columns, 3);
    // The locale is restored before GTEST_SKIP, which returns from the test body at once.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!hungarian)
        GTEST_SKIP() << "no hu_HU.UTF-8 locale: checked in the C locale only";
}

TEST(BonusStickerCodes, CodesHaveTheTopBitAndATakenCodeIsDrawnAgain) {
    // Every drawn code is at least 2^31, so its top bit is set.
    for (int draw = 0; draw < 64; ++draw) {
        const std::optional<std::uint32_t> code = DrawBonusStickerCode();
        ASSERT_TRUE(code.has_value());
        EXPECT_GE(*code, 2147483648u);
    }

    FakeSqlSession session;
    session.Open();
    std::vector<std::uint32_t> draws = {5, 5, 6};
    std::size_t next = 0;
    // The source returns 5, 5, 6. draws.at throws, failing the test, if more than three draws are
    // asked for.
    const BonusCodeSource source = [&]() -> std::optional<std::uint32_t> { return draws.at(next++); };
    // 2147483653 = 2^31 + 5. The lookup finds it taken, so 5 is drawn again and found taken again,
    // then 6 is free: 2147483654. Three lookups are sent.
    session.AnswerRows(BonusStickerCodeLookup(2147483653u), {{"2147483653"}});
    EXPECT_EQ(GenerateUniqueBonusBarcode(session, source), 2147483654u);
    EXPECT_EQ(session.Statements(),
              (Lines{BonusStickerCodeLookup(2147483653u), BonusStickerCodeLookup(2147483653u),
                     BonusStickerCodeLookup(2147483654u)}));
}

TEST(BonusStickerCodes, TheSearchGivesUpAfterItsAttempts) {
    FakeSqlSession session;
    session.Open();
    // Every lookup on the table fails. A failed lookup is not taken as a free code: each attempt
    // is spent, and the search ends empty after exactly kBonusCodeAttempts draws.
    session.FailWhenContains("`bonustickets`");
    int drawn = 0;
    const BonusCodeSource source = [&]() -> std::optional<std::uint32_t> { return drawn++; };
    EXPECT_EQ(GenerateUniqueBonusBarcode(session, source), std::nullopt);
    EXPECT_EQ(drawn, kBonusCodeAttempts);

    // A source with nothing to give ends the search at once with no code.
    const BonusCodeSource empty = []() -> std::optional<std::uint32_t> { return std::nullopt; };
    EXPECT_EQ(GenerateUniqueBonusBarcode(session, empty), std::nullopt);
}

// The sticker on a 60 mm page at 10 pixels per millimetre: the print unit is 10 pixels, the margin 3 mm.
TEST(BonusStickerLayout, CodeBonusUnitsNameAndExpiry) {
    RecordingPrintTarget target(60, 100, 10);
    CTicketPrinter printer;
    ASSERT_TRUE(printer.BeginJob("BonusStickers"));
    // The call returns 30 here; the same call with no job open returns 0.
    EXPECT_EQ(PrintBonusSticker(&printer, "2147483653", "Duna Logisztika", 2, "2024-06-30 23:59:59", 60, 0, 0,
                                kCodeKindCode128C),
              30);
    printer.EndJob();
    EXPECT_EQ(
        RecordLines(target.Records().back(), 10, 10),
        (Lines{"fills 90 9-51 3-15", "text 30 13.5 2147483653", "text 10.5 13.5 BONUS", "text 53.1 13.5 2",
               "bold 30 18 Duna Logisztika", "small 30 22.8 Felhasználható: 2024-06-30 23:59:59"}));
    EXPECT_EQ(PrintBonusSticker(&printer, "1", "x", 1, "", 60, 0, 0, kCodeKindCode128C), 0); // no job
}

// A print run on a recording session and page: codes 2147483649 and up from a counting source.
class BonusStickerRunTest : public testing::Test {
protected:
    // Three stickers of 2 units each for one server; the run tests change fields of this order as
    // needed.
    BonusStickerRunTest() {
        order.name = "Duna Logisztika Zrt.";
        order.quantity = 3;
        order.units = 2;
        order.expiryText = "2024-06-30 23:59:59";
        order.serverName = "parkolo-srv";
        order.serverDisplayText = "parkolo-srv";
    }

    BonusStickerRunResult Run() {
        // Each run gets a new printer, and the fixture's recording page receives its job.
        CTicketPrinter printer;
        return PrintBonusStickerRun(session, printer, sheet, order, "Kovács Anna", codes);
    }

    // Codes are 2^31 + n, ten digits starting with 2, so only those texts of the last recorded job
    // are kept. With no job at all the list is empty.
    Lines Codes() const {
        Lines printed;
        if (target.Records().empty())
            return printed;
        for (const std::string& text : RecordTexts(target.Records().back())) {
            if (text.size() == 10 && text.front() == '2')
                printed.push_back(text);
        }
        return printed;
    }

    // The counting source starts at 1, so the first code is 2147483649.
    static std::string Code(std::uint32_t n) { return BonusStickerCodeText(2147483648u + n); }

    FakeSqlSession session;
    RecordingPrintTarget target{210, 297, 4};
    plat::ScriptedMessageBox messages;
    BonusStickerSheet sheet;
    BonusStickerOrder order;
    std::uint32_t drawn = 0;
    BonusCodeSource codes = [this]() -> std::optional<std::uint32_t> { return ++drawn; };
};

// Per sticker: code lookup, insert, audit copy. Then one print event counting 3. The session is
// closed after the run, and a full run yields no message.
TEST_F(BonusStickerRunTest, EachStickerIsRegisteredAuditedAndPrintedThenTheRunIsRecorded) {
    const BonusStickerRunResult result = Run();
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.printed, 3u);
    EXPECT_EQ(BonusStickerRunMessage(order, result), "");
    Lines expected;
    for (std::uint32_t n = 1; n <= 3; ++n) {
        expected.push_back(BonusStickerCodeLookup(2147483648u + n));
        expected.push_back(BonusStickerInsert(order, Code(n)));
        expected.push_back(BuildAuditQuery(BonusStickerReplayableInsert(order, Code(n))));
    }
    expected.push_back(BonusStickerPrintEvent("Kovács Anna", order, 3));
    EXPECT_EQ(session.Statements(), expected);
    EXPECT_FALSE(session.IsOpen());
    EXPECT_EQ(target.JobNames(), Lines{"BonusStickers"});
    EXPECT_EQ(Codes(), (Lines{Code(1), Code(2), Code(3)}));
}

TEST_F(BonusStickerRunTest, AStickerTheServerRefusesIsNeitherAuditedNorPrinted) {
    // Only the insert of the second code fails. That sticker is neither audited nor printed, the
    // run goes on with the third, and the event counts the 2 printed.
    session.FailWhenContains("VALUES ('" + Code(2) + "'");
    const BonusStickerRunResult result = Run();
    EXPECT_EQ(result.printed, 2u);
    EXPECT_EQ(result.refused, 1u);
    EXPECT_EQ(Codes(), (Lines{Code(1), Code(3)}));
    const Lines& sent = session.Statements();
    EXPECT_EQ(
        std::count(sent.begin(), sent.end(), BuildAuditQuery(BonusStickerReplayableInsert(order, Code(2)))),
        0);
    EXPECT_EQ(sent.back(), BonusStickerPrintEvent("Kovács Anna", order, 2));
    EXPECT_EQ(BonusStickerRunMessage(order, result),
              "2 db matrica készült el a kért 3 db helyett.\n\n1 db matricát a szerver nem vette "
              "nyilvántartásba, ezért ezek nem lettek kinyomtatva.");
}

TEST_F(BonusStickerRunTest, NoFreeCodeStopsTheRun) {
    // Every code lookup fails, so the first sticker never gets a code. The statements are exactly
    // the spent attempts, with no insert and no print event.
    session.FailWhenContains("SELECT `barcode` FROM `bonustickets`");
    const BonusStickerRunResult result = Run();
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.codesRanOut);
    EXPECT_EQ(result.printed, 0u);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(session.Statements().size(), static_cast<std::size_t>(kBonusCodeAttempts)); // no event
    EXPECT_NE(BonusStickerRunMessage(order, result).find("Nem sikerült újabb szabad matricakódot"),
              std::string::npos);
}

// Each case breaks one precondition: empty name, zero quantity, no connection, no slot, zero
// columns, no printer. The run never starts, sends nothing, leaves the session closed and gives no
// message.
TEST_F(BonusStickerRunTest, NothingStartsWithoutANameAQuantityAServerCellsOrAPrinter) {
    const struct {
        const char* what;
        std::string name;
        std::uint32_t quantity;
        ISqlSession::OpenResult open;
        int columns;
        bool printer;
    } cases[] = {
        {"no name", "", 3, ISqlSession::OpenResult::kOpen, 4, true},
        {"quantity 0", "Duna", 0, ISqlSession::OpenResult::kOpen, 4, true},
        {"no server", "Duna", 3, ISqlSession::OpenResult::kNoConnection, 4, true},
        {"no slot", "Duna", 3, ISqlSession::OpenResult::kNoSlot, 4, true},
        {"no columns", "Duna", 3, ISqlSession::OpenResult::kOpen, 0, true},
        {"no printer", "Duna", 3, ISqlSession::OpenResult::kOpen, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSqlSession fresh;
        // The fresh session opens with the case's scripted result instead of the default.
        fresh.ScriptOpens({c.open});
        order.name = c.name;
        order.quantity = c.quantity;
        sheet.columns = c.columns;
        NoPrinterTarget none;
        std::optional<RecordingPrintTarget> page;
        if (c.printer)
            page.emplace(210, 297, 4);
        CTicketPrinter printer;
        const BonusStickerRunResult result =
            PrintBonusStickerRun(fresh, printer, sheet, order, "Kovács Anna", codes);
        EXPECT_FALSE(result.started);
        EXPECT_TRUE(fresh.Statements().empty());
        EXPECT_FALSE(fresh.IsOpen());
        EXPECT_EQ(BonusStickerRunMessage(order, result), "");
    }
}

} // namespace
