/*
 * Checks the bonus sticker view and its save section: whether a validity end is a real date and
 * time, how rows show their using time, and how RunSaveCase turns marked rows into deletions and
 * changed rows into updates of the validity end. Rows are written in list order, each in its own
 * transaction guarded by its barcode, and an invalid end stops the save at that row.
 */
#include "views/bonusstickers/BonusStickersView.h"

#include "common/CLanguageTable.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/bonusstickers/BonusStickersSaveSection.h"
#include "views/bonusstickers/BonusStickersStatements.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;

std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// Only the barcode and validity end cells are filled, and the expected statements are built from
// just these.
TestRow Sticker(std::uint32_t flags, const std::string& barcode, const std::string& validTo) {
    return {flags, {{BONUSTICKETS_COL_BARCODE, barcode}, {BONUSTICKETS_COL_VALID_TO, validTo}}};
}

TEST(BonusStickersView, AValidityEndIsADateAndTime) {
    // Only the exact form YYYY-MM-DD hh:mm:ss with a real calendar date passes: 2024 was a leap
    // year and 2023 was not; hour 24, minute 60, month 13 and the all-zero date fail, and so does
    // any missing, extra or different separator or digit.
    const std::pair<const char*, bool> cases[] = {
        {"2025-12-31 23:59:59", true},  {"2024-02-29 00:00:00", true},  {"2023-02-29 12:00:00", false},
        {"2025-13-01 00:00:00", false}, {"2025-12-31 24:00:00", false}, {"2025-12-31 23:60:00", false},
        {"0000-00-00 00:00:00", false}, {"2025-12-31", false},          {"2025-12-31 23:59", false},
        {"2025/12/31 23:59:59", false}, {"2025-12-31T23:59:59", false}, {"2025-1-31 23:59:590", false},
        {" 2025-12-31 23:59:5", false}, {"2025-12-31 23:59:5x", false}, {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidityEndText(text), valid) << "'" << text << "'";
}

TEST(BonusStickersView, AStickerNotUsedYetShowsNoUsingTime) {
    const BonusStickersView view;
    const std::pair<const char*, const char*> cases[] = {{"0000-00-00 00:00:00", ""},
                                                         {"2025-03-01 08:15:00", "2025-03-01 08:15:00"}};
    for (const auto& [used, shown] : cases) {
        MappedRow row;
        // The barcode 2147483650 is above the signed 32-bit range; field 3 is the using time and
        // field 6 the validity end.
        view.MapRow(ResultRow({"2147483650", "Cég", "2025-01-01 10:00:00", used, "T-1", "2",
                               "2025-12-31 23:59:59", "srv"}),
                    row);
        // The all-zero time of a sticker not used yet shows as an empty cell; any other time shows
        // unchanged.
        EXPECT_EQ(*row.Find(BONUSTICKETS_COL_USING_TIME), shown);
        EXPECT_EQ(*row.Find(BONUSTICKETS_COL_VALID_TO), "2025-12-31 23:59:59");
    }
    // The translator passed in returns each key unchanged.
    const ListPopupSettings popup = view.Popup([](std::string_view key) { return std::string(key); });
    // The popup offers neither inserting a row nor the don't-save entry.
    EXPECT_FALSE(popup.insertEnabled);
    EXPECT_FALSE(popup.dontSaveEnabled);
    EXPECT_EQ(view.Editors().size(), view.Columns().size());
}

TEST(BonusStickersView, SavingTheStickers) {
    g_languageTable.Clear();
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    const std::string validTo = BuildBonusStickerValidToUpdate("2026-01-31 23:59:59", "2147483650");
    // Sticker rows are guarded by their barcode, written as text, rather than by a numeric id.
    const auto guard = [](const char* barcode) {
        return BuildRowGuard("bonustickets", std::string(" WHERE `barcode`='") + barcode + "'");
    };
    // The first case shows that rows are written in list order, with a deletion and an update
    // interleaved rather than grouped by kind. In the second, 2026-02-30 fails the validity check:
    // the first row is already committed, the third is never tried, and the save reports false. A
    // failed deletion rolls back, and its error names the barcode.
    const SaveCase cases[] = {
        {.name = "three marked and one changed: the counts 1 and 3, each statement audited",
         .rows = {Sticker(kMarked, "2147483648", ""), Sticker(kChanged, "2147483650", "2026-01-31 23:59:59"),
                  Sticker(kMarked, "2147483651", ""), Sticker(kMarked, "2147483652", "")},
         .answers = {kYes},
         .statements = {kBegin,
                        guard("2147483648"),
                        BuildBonusStickerDelete("2147483648"),
                        Audit(BuildBonusStickerDelete("2147483648")),
                        kCommit,
                        kBegin,
                        guard("2147483650"),
                        validTo,
                        Audit(validTo),
                        kCommit,
                        kBegin,
                        guard("2147483651"),
                        BuildBonusStickerDelete("2147483651"),
                        Audit(BuildBonusStickerDelete("2147483651")),
                        kCommit,
                        kBegin,
                        guard("2147483652"),
                        BuildBonusStickerDelete("2147483652"),
                        Audit(BuildBonusStickerDelete("2147483652")),
                        kCommit},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 3"}},
        {.name = "an end that is no date and time is refused; rows before it stay written, it stays pending",
         .rows = {Sticker(kChanged, "2147483650", "2026-01-31 23:59:59"),
                  Sticker(kChanged, "2147483653", "2026-02-30"),
                  Sticker(kChanged, "2147483654", "2026-03-01 00:00:00")},
         .answers = {kYes},
         .result = false,
         .statements = {kBegin, guard("2147483650"), validTo, Audit(validTo), kCommit},
         .messages = {"error: A(z) 2147483653 vonalkódú bonusz matrica érvényességének vége nem dátum és idő "
                      "(ÉÉÉÉ-HH-NN óó:pp:mm)!"},
         .questions = {"yes/no/cancel: Changed: 3, marked: 0"}},
        {.name = "a failed deletion names the barcode",
         .rows = {Sticker(kMarked, "2147483648", "")},
         .answers = {kYes},
         .failing = {"DELETE FROM `bonustickets`"},
         .result = false,
         .statements = {kBegin, guard("2147483648"), BuildBonusStickerDelete("2147483648"), kRollback},
         .messages = {"error: Hiba történt a(z) 2147483648 vonalkódú bonusz matrica törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
    };
    // Each run gets a new section from the lambda.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<BonusStickersSaveSection>(); });
    g_languageTable.Clear();
}

} // namespace
