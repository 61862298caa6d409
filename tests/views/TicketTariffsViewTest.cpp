/*
 * Checks the ticket tariffs view and its save section: row mapping, the SQL builders, and the
 * order of statements, audit entries, questions and final row flags that a save produces. Rows are
 * handled in list order. A marked row is first checked against the ten tariff columns of the time
 * zone rules, an existing row is written after its id guard, and a new row, one with an empty id,
 * is inserted without a guard. Each write runs in its own transaction, followed by its audit
 * entry.
 */
#include "views/tickettariffs/TicketTariffsView.h"

#include "common/CLanguageTable.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/tickettariffs/TicketTariffsSaveSection.h"
#include "views/tickettariffs/TicketTariffsStatements.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;

// The harness logs each audited statement with this prefix, right after the statement itself.
std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// An empty id marks a row that is not yet in the database, which the save inserts.
TestRow Tariff(std::uint32_t flags, const std::string& id, const std::string& name,
               const std::string& price) {
    return {flags,
            {{TICKETTARIFFS_COL_ID, id}, {TICKETTARIFFS_COL_NAME, name}, {TICKETTARIFFS_COL_TARIFF, price}}};
}

TEST(TicketTariffsView, RowsShowThePriceAsTheServerGivesIt) {
    const TicketTariffsView view;
    MappedRow row;
    // The id is zero-padded to ten digits, while the price text stays exactly as the server sent
    // it, decimals included.
    view.MapRow(ResultRow({"6", "Nappali", "350.50"}), row);
    EXPECT_EQ(row.cells, (std::vector<std::pair<int, std::string>>{{TICKETTARIFFS_COL_ID, "0000000006"},
                                                                   {TICKETTARIFFS_COL_NAME, "Nappali"},
                                                                   {TICKETTARIFFS_COL_TARIFF, "350.50"}}));
    // A tariff counts as used if any of the ten tariff columns of a rule names it; LIMIT 1 is
    // enough because one hit decides.
    EXPECT_EQ(
        BuildTicketTariffReferenceCheck(6),
        "SELECT * FROM `timezonerules` WHERE `ticketTariffId1`='6' OR `ticketTariffId2`='6' OR "
        "`ticketTariffId3`='6' OR `ticketTariffId4`='6' OR `ticketTariffId5`='6' OR `ticketTariffId6`='6' OR "
        "`ticketTariffId7`='6' OR `ticketTariffId8`='6' OR `ticketTariffId9`='6' OR `ticketTariffId10`='6' "
        "LIMIT 1");
    EXPECT_EQ(BuildTicketTariffUpdate("Éjszakai", "120", 6),
              "UPDATE `tickettariffs` SET `name`='Éjszakai', `oneUnitPrice`='120' WHERE `id`='6'");
    // An empty price is inserted as an empty string literal.
    EXPECT_EQ(BuildTicketTariffInsert("Éjszakai", ""),
              "INSERT INTO `tickettariffs` (`name`, `oneUnitPrice`) VALUES ('Éjszakai', '')");
}

TEST(TicketTariffsView, SavingTariffs) {
    g_languageTable.Clear();
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    const std::string update = BuildTicketTariffUpdate("Nappali", "400", 6);
    const std::string insert = BuildTicketTariffInsert("Új", "");
    const std::string deletion = BuildTicketTariffDelete(7);
    const std::string guard6 = BuildRowGuardById("tickettariffs", 6);
    const std::string guard7 = BuildRowGuardById("tickettariffs", 7);
    const std::string inUse =
        "yes/no: A(z) 0000000006 azonosítójú tarifa (Nappali) nem törölhető,\nmert a teljes "
        "adatbázis máshol is hivatkozik rá!\n\nFolytatja az adatok mentését ennek a "
        "tételnek a törlése nélkül?";
    // In the first case the reference read for 6 returns a row, so the refusal question is asked.
    // Yes keeps tariff 6, writes its edit instead and drops its delete mark, which is why its
    // final flags are kChanged alone. Tariff 7 has no read result, so it is deleted. The counts
    // are 2 changed (6 and the new row) and 2 marked. Answering No ends the save with only the
    // check run. A failing statement is rolled back before its audit entry, and the error names
    // the padded id or a new tariff.
    const SaveCase cases[] = {
        {.name = "a tariff a time zone rule names is kept and its edit written; an unused one goes alone",
         .rows = {Tariff(kChanged | kMarked, "0000000006", "Nappali", "400"),
                  Tariff(kMarked, "0000000007", "Régi", "1"), Tariff(kChanged, "", "Új", "")},
         .answers = {kYes, kYes},
         .reads = {{BuildTicketTariffReferenceCheck(6), {{"2"}}}},
         .statements = {BuildTicketTariffReferenceCheck(6), kBegin, guard6, update, Audit(update), kCommit,
                        BuildTicketTariffReferenceCheck(7), kBegin, guard7, deletion, Audit(deletion),
                        kCommit, kBegin, insert, Audit(insert), kCommit},
         .flags = {kChanged, kMarked, kChanged},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 2, marked: 2", inUse}},
        {.name = "No to the refusal stops the save",
         .rows = {Tariff(kMarked, "0000000006", "Nappali", "400")},
         .answers = {kYes, kNo},
         .reads = {{BuildTicketTariffReferenceCheck(6), {{"2"}}}},
         .result = false,
         .statements = {BuildTicketTariffReferenceCheck(6)},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1", inUse}},
        {.name = "a failed deletion",
         .rows = {Tariff(kMarked, "0000000007", "Régi", "1")},
         .answers = {kYes},
         .failing = {"DELETE FROM `tickettariffs`"},
         .result = false,
         .statements = {BuildTicketTariffReferenceCheck(7), kBegin, guard7, deletion, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000007 azonosítójú tarifa törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
        {.name = "failed update",
         .rows = {Tariff(kChanged, "0000000006", "Nappali", "400")},
         .answers = {kYes},
         .failing = {"UPDATE `tickettariffs`"},
         .result = false,
         .statements = {kBegin, guard6, update, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000006 azonosítójú tarifa módosítása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "failed insert",
         .rows = {Tariff(kChanged, "", "Új", "")},
         .answers = {kYes},
         .failing = {"INSERT INTO `tickettariffs`"},
         .result = false,
         .statements = {kBegin, insert, kRollback},
         .messages = {"error: Hiba történt egy új tarifa hozzáadása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    // Each case gets a new section, so no state carries over between cases.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<TicketTariffsSaveSection>(); });
    g_languageTable.Clear();
}

} // namespace
