/*
 * Tests the licence-plate blacklist view: which popup commands and report the edit right unlocks,
 * its two column editors, and how its save section turns changed and marked rows into SQL. Save
 * cases go through RunSaveCase, which compares the statements issued, the messages shown and the
 * questions asked against each case. A written plate is replaced by a DELETE and then an INSERT in
 * one transaction, each followed by its audit copy. A deletion is preceded by a row guard, so a
 * plate another session already removed is reported instead of being deleted. The tests set the
 * shared globals g_editRights and g_languageTable and reset them before they end.
 */
#include "views/lprblacklist/LprBlackListView.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/lprblacklist/LprBlackListSaveSection.h"
#include "views/lprblacklist/LprBlackListStatements.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;
// Rights value for the editing pass of the popup test. Since mayEdit is computed as rights != 0,
// the expectations hold only if the view tests a bit that this value sets.
constexpr std::uint32_t kBlackListEditRight = 0x8000;

// Builds the recorded form of an audit copy, so an expected statement list can place each audit
// line right after the statement it mirrors.
std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// Fills only the plate and comment cells, which are the only two columns the blacklist section
// reads.
TestRow Plate(std::uint32_t flags, const std::string& plate, const std::string& note) {
    return {flags, {{LPRBLACKLIST_COL_LICENSE_PLATE, plate}, {LPRBLACKLIST_COL_COMMENT, note}}};
}

TEST(LprBlackListView, EveryRowCommandAndTheReportOnlyWithTheEditRight) {
    // Returns the key unchanged, so reportTitle is compared against the raw language key rather
    // than a translation.
    const auto text = [](std::string_view key) { return std::string(key); };
    // Runs once without rights and once with the edit right. SCOPED_TRACE prints which pass
    // failed.
    for (const std::uint32_t rights : {0u, kBlackListEditRight}) {
        SCOPED_TRACE(rights);
        g_editRights = rights;
        const ListPopupSettings popup = LprBlackListView().Popup(text);
        const bool mayEdit = rights != 0;
        EXPECT_EQ(popup.insertEnabled, mayEdit);
        EXPECT_EQ(popup.markEnabled, mayEdit);
        EXPECT_EQ(popup.dontSaveEnabled, mayEdit);
        EXPECT_EQ(popup.saveReportEnabled, mayEdit);
        EXPECT_EQ(popup.reportTitle, "title_4_lprBlackList");
    }
    // Editors are read with no rights. The plate editor must force upper case and allow at most 16
    // characters, while the comment editor keeps the case as typed.
    g_editRights = 0;
    const std::vector<ColumnEditor> editors = LprBlackListView().Editors();
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_TRUE(editors[0].upperCase);
    EXPECT_EQ(editors[0].maxLength, 16);
    EXPECT_FALSE(editors[1].upperCase);
}

TEST(LprBlackListView, SavingThePlates) {
    g_languageTable.Clear();
    // The two %u placeholders make the confirmation question comparable: the first is the count of
    // changed rows, the second the count of marked rows. In the first case both counts are 2,
    // because the rows without a plate are counted even though nothing is written for them.
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    const std::string replaceAbc = BuildLprBlackListDelete("ABC123");
    const std::string storeAbc = BuildLprBlackListInsert("ABC123", "Tiltott 'bérlő'");
    const std::string deleteXyz = BuildLprBlackListDelete("XYZ999");
    // The guard selects the plate about to be deleted. Its WHERE suffix is passed with a leading
    // space because the builder appends it directly.
    const std::string guardXyz = BuildRowGuard("lprblacklist", " WHERE `licensePlate`='XYZ999'");
    // Rows are handled in list order, each in its own transaction. A changed plate gets no guard,
    // since writing it expects no existing entry, while a marked plate is guarded first. On a
    // failure the transaction is rolled back and the rows after it are not attempted: in the
    // second case the insert fails after the delete, so the rollback restores the old entry and
    // XYZ999 is never reached.
    const SaveCase cases[] = {
        {.name =
             "a written plate replaces its entry in one go; a marked one is deleted; rows without a plate "
             "are left alone",
         .rows = {Plate(kChanged, "ABC123", "Tiltott 'bérlő'"), Plate(kMarked, "XYZ999", ""),
                  Plate(kChanged, "", "nincs rendszám"), Plate(kMarked, "", "")},
         .answers = {kYes},
         .statements = {kBegin, replaceAbc, Audit(replaceAbc), storeAbc, Audit(storeAbc), kCommit, kBegin,
                        guardXyz, deleteXyz, Audit(deleteXyz), kCommit},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 2, marked: 2"}},
        {.name = "a failed insertion takes the plate's old entry back",
         .rows = {Plate(kChanged, "ABC123", "Tiltott 'bérlő'"), Plate(kMarked, "XYZ999", "")},
         .answers = {kYes},
         .failing = {"INSERT INTO `lprblacklist`"},
         .result = false,
         .statements = {kBegin, replaceAbc, Audit(replaceAbc), storeAbc, kRollback},
         .messages = {"error: Hiba történt a(z) \"ABC123\" rendszám tárolása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1"}},
        {.name = "a failed replacement",
         .rows = {Plate(kChanged, "ABC123", "Tiltott 'bérlő'")},
         .answers = {kYes},
         .failing = {"DELETE FROM `lprblacklist`"},
         .result = false,
         .statements = {kBegin, replaceAbc, kRollback},
         .messages = {"error: Hiba történt a(z) \"ABC123\" rendszám frissítése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "a failed deletion",
         .rows = {Plate(kMarked, "XYZ999", "")},
         .answers = {kYes},
         .failing = {"DELETE FROM `lprblacklist`"},
         .result = false,
         .statements = {kBegin, guardXyz, deleteXyz, kRollback},
         .messages = {"error: Hiba történt a(z) \"XYZ999\" rendszám törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
        {.name = "a plate another session took off the list is told; writing a plate expects none",
         .rows = {Plate(kMarked, "XYZ999", ""), Plate(kChanged, "ABC123", "Tiltott 'bérlő'")},
         .answers = {kYes},
         .removed = {"`licensePlate`="},
         .result = false,
         .statements = {kBegin, guardXyz, kRollback},
         .messages = {"error: A(z) \"XYZ999\" rendszám már nem létezik, időközben törölték!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1"}},
    };
    // Each case gets a fresh section from the factory, so no state carries over from the previous
    // case.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<LprBlackListSaveSection>(); });
    // Checks the builders directly: the single quotes in the note are escaped with a backslash,
    // and the replacement is a plain DELETE keyed by the plate.
    EXPECT_EQ(storeAbc,
              "INSERT INTO `lprblacklist` (`licensePlate`, `note`) VALUES ('ABC123', 'Tiltott \\'bérlő\\'')");
    EXPECT_EQ(replaceAbc, "DELETE FROM `lprblacklist` WHERE `licensePlate`='ABC123'");
    // Cleared again so the save-question format does not leak into other tests.
    g_languageTable.Clear();
}

} // namespace
