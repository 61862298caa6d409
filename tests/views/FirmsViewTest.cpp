/*
 * Tests the firms list view: mapping a result row to cells and editors, building the firm INSERT,
 * UPDATE and reference-check statements, and saving through SaveHarness cases. Each SaveCase gives
 * rows with changed and delete flags, scripted answers, canned reads, failing or removed
 * statements, and the statements, messages and questions the save must produce in order. The
 * expected statements come from the same builders tested above, so the save cases check which
 * statements run and in what order rather than their text.
 */
#include "views/firms/FirmsView.h"

#include "common/CLanguageTable.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/firms/FirmsSaveSection.h"
#include "views/firms/FirmsStatements.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;

// This is the expected form of the audit entry that follows each write in the statement log.
std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// A firm row with every written cell named after its column, and the given name.
TestRow Firm(std::uint32_t flags, const std::string& id, const std::string& name) {
    // The row starts with only the id cell, then fills every value column with c plus its column
    // number. The name column is overwritten last, so the name comes out as given.
    TestRow row{flags, {{FIRMS_COL_ID, id}}};
    for (int column : kFirmValueColumns)
        row.cells[column] = "c" + std::to_string(column);
    row.cells[FIRMS_COL_NAME] = name;
    return row;
}

TEST(FirmsView, RowsShowTheIdAndEveryField) {
    const FirmsView view;
    MappedRow row;
    // The first result field is the id, and the rest follow in column order.
    view.MapRow(
        ResultRow({"42", "Kovács & Társa Kft.", "12345678-2-41", "11700024-20000000", "HU", "Fő utca 1.",
                   "1011", "+36 1 234", "iroda@kovacs.hu", "kovacs.hu", "Kovács", "3", "10"}),
        row);
    // The id is zero-padded to ten digits: 42 shows as 0000000042.
    EXPECT_EQ(row.cells,
              (std::vector<std::pair<int, std::string>>{{FIRMS_COL_ID, "0000000042"},
                                                        {FIRMS_COL_NAME, "Kovács & Társa Kft."},
                                                        {FIRMS_COL_VAT_NUMBER, "12345678-2-41"},
                                                        {FIRMS_COL_BANK_ACCOUNT_NUMBER, "11700024-20000000"},
                                                        {FIRMS_COL_STATE, "HU"},
                                                        {FIRMS_COL_ADDRESS, "Fő utca 1."},
                                                        {FIRMS_COL_POSTAL_CODE, "1011"},
                                                        {FIRMS_COL_TELEPHONE, "+36 1 234"},
                                                        {FIRMS_COL_EMAIL, "iroda@kovacs.hu"},
                                                        {FIRMS_COL_WEB, "kovacs.hu"},
                                                        {FIRMS_COL_SHORT_NAME, "Kovács"},
                                                        {FIRMS_COL_BONUS_UNITS_BY_TERMINAL, "3"},
                                                        {FIRMS_COL_BONUS_PER_DAY, "10"}}));
    const std::vector<ColumnEditor> editors = view.Editors();
    // There is one editor per column, so an editor's index is its column's index.
    ASSERT_EQ(editors.size(), view.Columns().size());
    EXPECT_EQ(editors[1].maxLength, 256);
    EXPECT_TRUE(editors[12].numeric);
}

TEST(FirmsView, StatementsNameTheColumnsInTheirOrder) {
    // The twelve values are given in statement order. The apostrophe and the backslash check
    // escaping, and the last, empty value is still quoted as ''.
    FirmValues values{"a'b", "c\\d", "e", "f", "g", "h", "i", "j", "k", "l", "7", ""};
    EXPECT_EQ(
        BuildFirmInsert(values),
        "INSERT INTO `firms` (`name`, `VATNumber`, `bankAccountNumber`, `state`, `address`, `postalCode`, "
        "`phone`, `email`, `webPage`, `shortName`, `bonusUnitsByTerminal`, `bonusPerDay`) VALUES ('a\\'b', "
        "'c\\\\d', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', '7', '')");
    // The id is quoted like the values: 42 becomes `id`='42'.
    EXPECT_EQ(
        BuildFirmUpdate(values, 42),
        "UPDATE `firms` SET `name`='a\\'b', `VATNumber`='c\\\\d', `bankAccountNumber`='e', `state`='f', "
        "`address`='g', `postalCode`='h', `phone`='i', `email`='j', `webPage`='k', `shortName`='l', "
        "`bonusUnitsByTerminal`='7', `bonusPerDay`='' WHERE `id`='42'");
    // One row is enough, because only whether some user names the firm decides the deletion.
    EXPECT_EQ(BuildFirmReferenceCheck(42), "SELECT * FROM `users` WHERE `firm`='42' LIMIT 1");
}

TEST(FirmsView, SavingFirms) {
    g_languageTable.Clear();
    // The save question is formatted from this entry, with the changed and then the marked count;
    // for example, three changed rows give "Changed: 3, marked: 0".
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    FirmValues edited;
    // Value index i takes column kFirmValueColumns[i], mirroring the cells Firm() writes, so the
    // builders give exactly the statements the saved rows produce.
    for (std::size_t index = 0; index < edited.size(); ++index)
        edited[index] = "c" + std::to_string(kFirmValueColumns[index]);
    FirmValues renamed = edited;
    renamed[0] = "Új név";
    FirmValues added = edited;
    added[0] = "O'Brien";
    const std::string update = BuildFirmUpdate(renamed, 5);
    const std::string insert = BuildFirmInsert(added);
    // A changed row with no cells inserts twelve empty values.
    const std::string emptyInsert = BuildFirmInsert(FirmValues{});
    const std::string guard5 = BuildRowGuardById("firms", 5);
    const std::string guard6 = BuildRowGuardById("firms", 6);
    // This is the question asked when a marked firm is still referenced; it shows the padded id
    // and the firm's name.
    const std::string inUse =
        "yes/no: A(z) 0000000005 azonosítójú cég (Új név) nem törölhető,\nmert a teljes "
        "adatbázis máshol is hivatkozik rá!\n\nFolytatja az adatok mentését ennek a "
        "tételnek a törlése nélkül?";
    // Each write runs in its own BEGIN and COMMIT, with a row guard before updates and deletes but
    // not inserts. A marked row's reference check runs before its transaction. Answering No to a
    // refusal stops the save before anything is written. A failing write or a vanished row rolls
    // back and stops the rows after it. Errors name the padded id, except for new rows.
    const SaveCase cases[] = {
        {.name = "an update and inserts; a new row without cells writes twelve empty texts",
         .rows = {Firm(kChanged, "0000000005", "Új név"), Firm(kChanged, "", "O'Brien"), {kChanged, {}}},
         .answers = {kYes},
         .statements = {kBegin, guard5, update, Audit(update), kCommit, kBegin, insert, Audit(insert),
                        kCommit, kBegin, emptyInsert, Audit(emptyInsert), kCommit},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 3, marked: 0"}},
        {.name = "a firm a user belongs to is kept and its edit written; an unused one is deleted",
         .rows = {Firm(kChanged | kMarked, "0000000005", "Új név"), Firm(kMarked, "0000000006", "Üres")},
         .answers = {kYes, kYes},
         .reads = {{BuildFirmReferenceCheck(5), {{"5", "user"}}}},
         .statements = {BuildFirmReferenceCheck(5), kBegin, guard5, update, Audit(update), kCommit,
                        BuildFirmReferenceCheck(6), kBegin, guard6, BuildFirmDelete(6),
                        Audit(BuildFirmDelete(6)), kCommit},
         .flags = {kChanged, kMarked},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 2", inUse}},
        {.name = "No to the refusal stops the save",
         .rows = {Firm(kMarked, "0000000005", "Új név"), Firm(kMarked, "0000000006", "Üres")},
         .answers = {kYes, kNo},
         .reads = {{BuildFirmReferenceCheck(5), {{"5", "user"}}}},
         .result = false,
         .statements = {BuildFirmReferenceCheck(5)},
         .questions = {"yes/no/cancel: Changed: 0, marked: 2", inUse}},
        {.name = "a failed reference check shows the deletion's error",
         .rows = {Firm(kMarked, "0000000006", "Üres")},
         .answers = {kYes},
         .failing = {"FROM `users`"},
         .result = false,
         .statements = {BuildFirmReferenceCheck(6)},
         .messages = {"error: Hiba történt a(z) 0000000006 azonosítójú cég törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
        {.name = "failed update and insert",
         .rows = {Firm(kChanged, "0000000005", "Új név")},
         .answers = {kYes},
         .failing = {"UPDATE `firms`"},
         .result = false,
         .statements = {kBegin, guard5, update, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000005 azonosítójú cég módosítása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "a firm another session deleted is neither written nor deleted again, and told",
         .rows = {Firm(kChanged, "0000000005", "Új név"), Firm(kMarked, "0000000006", "Üres")},
         .answers = {kYes},
         .removed = {guard5},
         .result = false,
         .statements = {kBegin, guard5, kRollback},
         .messages = {"error: A(z) 0000000005 azonosítójú cég már nem létezik, időközben törölték!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1"}},
        {.name = "a failed insert names no id",
         .rows = {Firm(kChanged, "", "O'Brien")},
         .answers = {kYes},
         .failing = {"INSERT INTO `firms`"},
         .result = false,
         .statements = {kBegin, insert, kRollback},
         .messages = {"error: Hiba történt egy új cég hozzáadása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    // The factory makes a new FirmsSaveSection on each call.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<FirmsSaveSection>(); });
    // Empties the table so the save-message entry does not reach other tests.
    g_languageTable.Clear();
}

} // namespace
