/*
 * Checks the time zones view and its save section, using the same harness as the tariffs test. A
 * zone counts as used when a door group rule names it. Deleting a zone also deletes its time zone
 * rules in the same transaction, and each statement is followed by its audit entry. A quote in a
 * name is escaped with a backslash.
 */
#include "views/timezones/TimeZonesView.h"

#include "common/CLanguageTable.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/timezones/TimeZonesSaveSection.h"
#include "views/timezones/TimeZonesStatements.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;

std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// An empty id marks a new zone, which the save inserts by name.
TestRow Zone(std::uint32_t flags, const std::string& id, const std::string& name) {
    return {flags, {{TIMEZONES_COL_ID, id}, {TIMEZONES_COL_NAME, name}}};
}

TEST(TimeZonesView, RowsShowIdAndName) {
    const TimeZonesView view;
    MappedRow row;
    // The id is zero-padded to ten digits, as in the other views.
    view.MapRow(ResultRow({"11", "Hétvége 0-24"}), row);
    EXPECT_EQ(row.cells, (std::vector<std::pair<int, std::string>>{{TIMEZONES_COL_ID, "0000000011"},
                                                                   {TIMEZONES_COL_NAME, "Hétvége 0-24"}}));
    EXPECT_EQ(BuildTimeZoneReferenceCheck(11),
              "SELECT * FROM `doorgrouprules` WHERE `timezoneId`='11' LIMIT 1");
    // A zone's rules are keyed by groupId, which holds the zone id.
    EXPECT_EQ(BuildTimeZoneRulesDelete(11), "DELETE FROM `timezonerules` WHERE `groupId`='11'");
    EXPECT_EQ(BuildTimeZoneUpdate("O'Hara", 11), "UPDATE `timezones` SET `name`='O\\'Hara' WHERE `id`='11'");
    EXPECT_EQ(BuildTimeZoneInsert("O'Hara"), "INSERT INTO `timezones` (`name`) VALUES ('O\\'Hara')");
}

TEST(TimeZonesView, SavingTimeZones) {
    g_languageTable.Clear();
    // The confirmation shows the changed count first and then the marked count.
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    const std::string update = BuildTimeZoneUpdate("Hétköznap", 2);
    const std::string insert = BuildTimeZoneInsert("Új zóna");
    const std::string deleteZone = BuildTimeZoneDelete(3);
    const std::string deleteRules = BuildTimeZoneRulesDelete(3);
    // Existing rows are guarded by id; the new row needs no guard.
    const std::string guard2 = BuildRowGuardById("timezones", 2);
    const std::string guard3 = BuildRowGuardById("timezones", 3);
    const std::string inUse =
        "yes/no: A(z) 0000000001 azonosítójú időzóna (Munkaidő) nem törölhető,\nmert a "
        "teljes adatbázis máshol is hivatkozik rá!\n\nFolytatja az adatok mentését ennek a "
        "tételnek a törlése nélkül?";
    // Only marked rows get a reference check, so the update of zone 2 runs before zone 3 is
    // checked. In the second case zone 1 is in use, and No stops the save: zone 2's committed
    // update stays and zone 3 is never reached. When the rules deletion fails, the whole
    // transaction rolls back, zone deletion included, and the error names the zone.
    const SaveCase cases[] = {
        {.name = "an update, a deletion with the zone's rules, and an insert of the name only",
         .rows = {Zone(kChanged, "0000000002", "Hétköznap"), Zone(kMarked, "0000000003", "Régi"),
                  Zone(kChanged, "", "Új zóna")},
         .answers = {kYes},
         .statements = {kBegin, guard2, update, Audit(update), kCommit, BuildTimeZoneReferenceCheck(3),
                        kBegin, guard3, deleteZone, Audit(deleteZone), deleteRules, Audit(deleteRules),
                        kCommit, kBegin, insert, Audit(insert), kCommit},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 2, marked: 1"}},
        {.name = "No to a zone in use stops the save with the earlier rows written",
         .rows = {Zone(kChanged, "0000000002", "Hétköznap"), Zone(kMarked, "0000000001", "Munkaidő"),
                  Zone(kMarked, "0000000003", "Régi")},
         .answers = {kYes, kNo},
         .reads = {{BuildTimeZoneReferenceCheck(1), {{"1", "5", "1"}}}},
         .result = false,
         .statements = {kBegin, guard2, update, Audit(update), kCommit, BuildTimeZoneReferenceCheck(1)},
         .questions = {"yes/no/cancel: Changed: 1, marked: 2", inUse}},
        {.name = "a failed rules deletion keeps the zone",
         .rows = {Zone(kMarked, "0000000003", "Régi")},
         .answers = {kYes},
         .failing = {"DELETE FROM `timezonerules`"},
         .result = false,
         .statements = {BuildTimeZoneReferenceCheck(3), kBegin, guard3, deleteZone, Audit(deleteZone),
                        deleteRules, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000003 azonosítójú időzóna törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
        {.name = "failed update",
         .rows = {Zone(kChanged, "0000000002", "Hétköznap")},
         .answers = {kYes},
         .failing = {"UPDATE `timezones`"},
         .result = false,
         .statements = {kBegin, guard2, update, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000002 azonosítójú időzóna módosítása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "failed insert",
         .rows = {Zone(kChanged, "", "Új zóna")},
         .answers = {kYes},
         .failing = {"INSERT INTO `timezones`"},
         .result = false,
         .statements = {kBegin, insert, kRollback},
         .messages = {"error: Hiba történt egy új időzóna hozzáadása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    // Each case gets a new section from the factory.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<TimeZonesSaveSection>(); });
    // Clears the table so later tests see no translations from this one.
    g_languageTable.Clear();
}

} // namespace
