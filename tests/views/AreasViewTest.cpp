/*
 * Checks the areas view and its save section: how result rows become cells, with the sensor door
 * looked up in a door list that Prepare loads, and how RunSaveCase drives the section through
 * changed, new and marked rows. In the expected statements each written row has its own
 * transaction, with a row guard before updates and deletions and an audit entry after each write.
 * Reference checks for the marked rows come before any transaction starts.
 */
#include "views/areas/AreasView.h"

#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/areas/AreasSaveSection.h"
#include "views/areas/AreasStatements.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;
// Shown for a sensor door of 0 and for a door id that is not in the list.
constexpr const char* kNoDoor = "[0000/000/00] <Nincs kijelölve>";
// Two doors at the same address whose ids differ only in the further bits 22-31, with the same name:
// their list entries read alike.
const std::uint32_t kPlainDoor = PackDoorId(5, 1, 3, 0);
const std::uint32_t kHighDoor = PackDoorId(5, 1, 3, 0x201);
// Shown as "[0002/007/00] Hátsó"; all of its further bits are set, so picking its entry must give
// back 0x3FF in bits 22-31 too.
const std::uint32_t kOtherDoor = PackDoorId(7, 0, 2, 0x3FF);

// Builds the expected entry that follows each writing statement in the expected statement list.
std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// Door list for the save section; the high door is added before the plain one, so a lookup by
// entry text alone would find the high door first.
std::shared_ptr<DoorChoiceList> Doors() {
    auto doors = std::make_shared<DoorChoiceList>(kNoDoor);
    doors->Add(kHighDoor, "Kapu");
    doors->Add(kPlainDoor, "Kapu");
    doors->Add(kOtherDoor, "Hátsó");
    return doors;
}

// A list row with the area's cells; loadedDoor becomes the row's tag, the sensor door the row was
// loaded with, and the other cells match what Values writes.
TestRow Area(std::uint32_t flags, const std::string& id, const std::string& sensorDoor,
             std::uint32_t loadedDoor) {
    return {flags,
            {{AREAS_COL_ID, id},
             {AREAS_COL_NAME, "Raktár"},
             {AREAS_COL_FIRM, "[0000000004] Cég"},
             {AREAS_COL_LUNCH_AREA, "[1] Igen"},
             {AREAS_COL_EXCLUDE_FROM_FIRE_SERVICE, "[0] Nem"},
             {AREAS_COL_CAPACITY, "40"},
             {AREAS_COL_DOORGROUP_OF_OWNERS, "[0000000002] Tulajdonosok"},
             {AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION, sensorDoor},
             {AREAS_COL_MAIL_RECIPIENTS, "a@b.hu"},
             {AREAS_COL_ENTERING_DELAY_IN_SECONDS, ""}},
            loadedDoor};
}

// Values in update order: name, firm 4, lunch area 1, excluded 0, capacity "40", owners' door
// group 2, sensor door, mail recipients and an empty delay, matching the bracketed ids in Area's
// cells.
AreaValues Values(std::uint32_t sensorDoor) {
    return {"Raktár", 4, 1, 0, "40", 2, sensorDoor, "a@b.hu", ""};
}

TEST(AreasView, RowsShowTheirFirmDoorGroupAndSensorDoorAndAnEmptyDelayForZero) {
    g_languageTable.Clear();
    FakeSqlSession lists;
    lists.Open();
    // Prepare reads the door list through this session; only the high door and the other door are
    // answered, so door 99 below is not listed.
    lists.AnswerRows(BuildAreasDoorList(),
                     {{std::to_string(kHighDoor), "Kapu"}, {std::to_string(kOtherDoor), "Hátsó"}});
    RecordingMessages messages;
    ViewFill fill{lists, messages, {}, {}};
    AreasView view;
    view.Prepare(fill);
    struct Case {
        std::vector<std::string> fields;
        std::string door;
        std::string delay;
    };
    const Case cases[] = {
        {{"3", "Raktár", "0", "common_notDefined", "1", "0", "40", "0", "common_notDefined",
          std::to_string(kHighDoor), "a@b.hu", "0"},
         "[0003/005/01] Kapu",
         ""},
        // A door that is not listed shows the entry for none; a delay other than exactly "0" stays.
        {{"4", "Udvar", "0", "common_notDefined", "0", "2", "", "0", "common_notDefined", "99", "", "00"},
         kNoDoor,
         "00"},
    };
    for (const Case& test : cases) {
        MappedRow row;
        // Field 9 is the sensor door id and the row's tag takes its numeric value; the firm cell
        // is built from fields 2 and 3.
        view.MapRow(ResultRow(test.fields), row);
        ASSERT_NE(row.Find(AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION), nullptr);
        EXPECT_EQ(*row.Find(AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION), test.door);
        EXPECT_EQ(*row.Find(AREAS_COL_ENTERING_DELAY_IN_SECONDS), test.delay);
        EXPECT_EQ(*row.Find(AREAS_COL_FIRM), "[0000000000] common_notDefined");
        EXPECT_EQ(row.tag, ResultRow(test.fields).Unsigned(9));
    }
    EXPECT_EQ(view.Columns().size(), view.Editors().size());
}

// The sensor door is the one the row was loaded with while its cell is untouched, even when another
// door's entry reads alike; a door picked from the list is that entry's door, further bits and all.
TEST(AreasView, SensorDoorsKeepTheirWholeId) {
    // Each call makes a new section over a new door list.
    const SectionMaker section = [] { return std::make_unique<AreasSaveSection>(Doors()); };
    const std::string highKept = BuildAreaUpdate(Values(kHighDoor), 3);
    // Row 4's cell reads the same as row 3's, yet its update must carry the plain door it was
    // loaded with.
    const std::string plainKept = BuildAreaUpdate(Values(kPlainDoor), 4);
    // Row 5 was loaded with the high door, but its cell shows the other door's entry, so that
    // door's whole id is written.
    const std::string otherPicked = BuildAreaUpdate(Values(kOtherDoor), 5);
    // The new row has no id, so it is inserted without a row guard and with door 0 for the entry
    // for none.
    const std::string noneInserted = BuildAreaInsert(Values(0));
    const SaveCase saveCase{.rows = {Area(kChanged, "0000000003", "[0003/005/01] Kapu", kHighDoor),
                                     Area(kChanged, "0000000004", "[0003/005/01] Kapu", kPlainDoor),
                                     Area(kChanged, "0000000005", "[0002/007/00] Hátsó", kHighDoor),
                                     Area(kChanged, "", kNoDoor, 0)},
                            .answers = {kYes},
                            .statements = {kBegin, BuildRowGuardById("areas", 3), highKept, Audit(highKept),
                                           kCommit, kBegin, BuildRowGuardById("areas", 4), plainKept,
                                           Audit(plainKept), kCommit, kBegin, BuildRowGuardById("areas", 5),
                                           otherPicked, Audit(otherPicked), kCommit, kBegin, noneInserted,
                                           Audit(noneInserted), kCommit},
                            .flags = {kChanged, kChanged, kChanged, kChanged},
                            .messages = {"notice: A változások mentésre kerültek!"},
                            .questions = {"yes/no/cancel: message_saveChanges"}};
    // With the table cleared, the expected save question is the bare key message_saveChanges.
    g_languageTable.Clear();
    RunSaveCase(saveCase, section);
}

TEST(AreasView, SavingAreas) {
    g_languageTable.Clear();
    // The two %u placeholders take the changed and marked counts in the save question.
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    const SectionMaker section = [] { return std::make_unique<AreasSaveSection>(Doors()); };
    const std::string update = BuildAreaUpdate(Values(kHighDoor), 3);
    // Only area 4 is ever deleted in these cases.
    const std::string deleteArea = BuildAreaDelete(4);
    // Asked when a reference check returns a row; Yes skips that deletion and goes on, No stops
    // the save.
    const std::string inUse =
        "yes/no: A(z) 0000000003 azonosítójú terület (Raktár) nem törölhető,\nmert a teljes "
        "adatbázis máshol is hivatkozik rá!\n\nFolytatja az adatok mentését ennek a tételnek a "
        "törlése nélkül?";
    // Reference checks for every marked row run before the first transaction, so in the second
    // case No leaves the changed row for the same area unwritten. A failed check counts as a
    // failed deletion. A failed update rolls back right after its statement with no audit entry.
    // An insert has no row guard, and its error names no id. In the first case the refused row
    // ends with no flags, while the deleted one still reports its mark.
    const SaveCase cases[] = {
        {.name = "an area a door leads into is kept when the operator goes on; a free one is deleted",
         .rows = {Area(kMarked, "0000000003", "", 0), Area(kMarked, "0000000004", "", 0)},
         .answers = {kYes, kYes},
         .reads = {{BuildAreaReferenceCheck(3), {{"1"}}}},
         .statements = {BuildAreaReferenceCheck(3), BuildAreaReferenceCheck(4), kBegin,
                        BuildRowGuardById("areas", 4), deleteArea, Audit(deleteArea), kCommit},
         .flags = {0, kMarked},
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 2", inUse}},
        {.name = "No to the refusal stops the save",
         .rows = {Area(kMarked, "0000000003", "", 0),
                  Area(kChanged, "0000000003", "[0003/005/01] Kapu", kHighDoor)},
         .answers = {kYes, kNo},
         .reads = {{BuildAreaReferenceCheck(3), {{"1"}}}},
         .result = false,
         .statements = {BuildAreaReferenceCheck(3)},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1", inUse}},
        {.name = "a failed reference check is a failed deletion",
         .rows = {Area(kMarked, "0000000003", "", 0)},
         .answers = {kYes},
         .failing = {"SELECT * FROM `doors`"},
         .result = false,
         .statements = {BuildAreaReferenceCheck(3)},
         .messages = {"error: Hiba történt a(z) 0000000003 azonosítójú terület törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
        {.name = "failed update",
         .rows = {Area(kChanged, "0000000003", "[0003/005/01] Kapu", kHighDoor)},
         .answers = {kYes},
         .failing = {"UPDATE `areas`"},
         .result = false,
         .statements = {kBegin, BuildRowGuardById("areas", 3), update, kRollback},
         .messages = {"error: Hiba történt a(z) 0000000003 azonosítójú terület módosítása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "failed insert",
         .rows = {Area(kChanged, "", kNoDoor, 0)},
         .answers = {kYes},
         .failing = {"INSERT INTO `areas`"},
         .result = false,
         .statements = {kBegin, BuildAreaInsert(Values(0)), kRollback},
         .messages = {"error: Hiba történt egy új terület hozzáadása közben (QUERY)!"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, section);
    g_languageTable.Clear();
}

// The update escapes the quote in the name with a backslash, writes the door as its full decimal
// id, and puts no blank between the comma and `mailRecipients`.
TEST(AreasView, UpdateHasNoBlankBeforeTheMailRecipients) {
    EXPECT_EQ(
        BuildAreaUpdate({"O'Neil", 4, 1, 0, "", 2, kHighDoor, "", ""}, 3),
        "UPDATE `areas` SET `name`='O\\'Neil', `firmId`='4', `lunchArea`='1', `excludeFromFireService`='0', "
        "`capacity`='', `doorGroupOfOwners`='2', `doorIdOfSensorInputForOccupation`='" +
            std::to_string(kHighDoor) + "',`mailRecipients`='', `enteringDelayInSeconds`='' WHERE `id`='3'");
}

} // namespace
