// The catalogue of the list views' statements (tests/data/statements/list-views.sql) is what the
// schema check runs on the server; here every entry is compared with what its builder sends with the
// entry's sample values, so that a changed builder cannot leave a stale copy that still passes there.

#include "common/DateTime.h"
#include "tests/support/StatementCatalogue.h"
#include "tests/support/TestData.h"
#include "views/antipassback/AntiPassbackStatements.h"
#include "views/areas/AreasStatements.h"
#include "views/bonusstickers/BonusStickersStatements.h"
#include "views/departments/DepartmentsStatements.h"
#include "views/doorgroups/DoorGroupsStatements.h"
#include "views/doors/DoorsStatements.h"
#include "views/events/EventListStatements.h"
#include "views/filter/FilterSql.h"
#include "views/firms/FirmsStatements.h"
#include "views/frame/AreaWithFirmChoices.h"
#include "views/frame/MailSettings.h"
#include "views/frame/MainListView.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SaveFrame.h"
#include "views/lprblacklist/LprBlackListStatements.h"
#include "views/operators/OperatorsStatements.h"
#include "views/parkingtickets/ParkingTicketsStatements.h"
#include "views/systemsettings/SystemSettingsStatements.h"
#include "views/tickettariffs/TicketTariffsStatements.h"
#include "views/timezones/TimeZonesStatements.h"
#include "views/users/UsersStatements.h"
#include "views/workgroups/WorkGroupsStatements.h"
#include "views/worktime/WorktimeStatements.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

// Display texts handed to the builders that take them; the catalogue entries hold the statements
// built with exactly these texts.
constexpr const char* kNotDefined = "nincs megadva";
constexpr const char* kOutside = "kívül";

using Built = std::map<std::string, std::string>;

// A rule for the given filter id in like mode; the keyword goes in unchanged, e.g. "12,7".
FilterRule Like(int filterId, const char* keyword) {
    return {filterId, FilterRule::kModeLike, keyword};
}

// As Like, with the not-like mode.
FilterRule NotLike(int filterId, const char* keyword) {
    return {filterId, FilterRule::kModeNotLike, keyword};
}

// Parses a sample date text into the SYSTEMTIME the queries take.
SYSTEMTIME Date(const char* text) {
    return ParseDateTime(text);
}

// Every key is a catalogue origin and must equal a "-- " heading of the catalogue exactly. A key
// that differs shows up twice: as an entry without a builder and as a statement not in the
// catalogue.
void AddFrameAndEvents(Built& built) {
    built["saving pending edits: operator's column settings and panels"] =
        BuildOperatorLayoutStatement("i1;40;130;220;I1;0;1;2;", 9, 1);
    built["saving pending edits: mail settings for change notices"] = MailSettingsStatement();

    // One query feeds both the count and the page entry, so the two share the same range, doors
    // and filter SQL.
    EventListQuery events;
    events.from = Date("2024-05-01 00:00:00");
    events.to = Date("2024-05-31 23:59:59");
    events.doorIds = {513, 514, 774};
    events.languageTableName = "lang_hun";
    // Eleven rules with distinct filter ids, so the two events entries carry the SQL of each of
    // these ids for kViewEventList.
    events.filterSql = BuildFilterSql({Like(2, "12,7"), Like(18, "3"), Like(3, "1,2"), NotLike(4, "K-1"),
                                       Like(5, "2"), Like(6, "2"), Like(7, "nappal"), Like(8, "csomag"),
                                       Like(9, "5,3"), Like(22, "1"), Like(17, "srv")},
                                      kViewEventList);
    built["event list: count of a page (legacy road) with every filter rule of the events view"] =
        BuildEventCountStatement(events);
    built["event list: one page of events with every filter rule of the events view"] =
        BuildEventSelectStatement(events);
    built["anti-passback errors view: users in the wrong area"] = BuildAntiPassbackErrorsSelect(kOutside);
}

// Fills every field the insert takes with a distinct value, so a builder that drops, swaps or
// misquotes a column changes the statement and fails the comparison.
UserValues SampleUser() {
    UserValues v;
    v.name = "Szabó Gergely";
    v.workerId = "A0412";
    v.sex = 1;
    v.firm = 2;
    v.department = 3;
    v.costCenter = "K-120";
    v.workGroup = 1;
    v.doorGroup = 2;
    v.cardCode = "131073";
    v.pinCode = "4711";
    v.accessMode = 1;
    v.dateOfBirth = "1985-03-12";
    v.mothersMaidenName = "Kiss Ilona";
    v.personalCardId = "123456AB";
    v.vatNumber = "8123456789";
    v.bankAccountNumber = "11773016-11111111";
    v.socialSecurityNumber = "123456789";
    v.licensePlates = "ABC123 XYZ789";
    v.parkingSpot = "P-12";
    v.address = "Budapest, Váci út 1.";
    v.phone = "+36 1 234 5678";
    v.email = "szabo.gergely@example.com";
    v.note = "Megjegyzés";
    v.validFrom = "2024-01-01 00:00:00";
    v.validTo = "2024-12-31 23:59:59";
    v.btMac = "A1B2C3D4E5F6";
    v.btRange = 50;
    v.antiPassBack = 1;
    v.accountBalance = "0";
    v.doorOpenExtraTimeoutSeconds = "5";
    v.rightForGuests = 1;
    return v;
}

void AddUsers(Built& built) {
    // Maps each choice table to the label used in its key; the final branch covers "doorgroups".
    for (const char* table : {"firms", "departments", "workgroups", "doorgroups"}) {
        const std::string name = table == std::string("firms")         ? "firm"
                                 : table == std::string("departments") ? "department"
                                 : table == std::string("workgroups")  ? "work group"
                                                                       : "door group";
        built["users view: " + name + " choices"] = BuildUsersChoiceTableList(table);
    }
    built["users view: area choices"] = BuildAreaWithFirmList(kNotDefined, AreaOrder::kByName);
    built["users view: count in duplicates mode"] = BuildUsersDuplicatesCount(BuildUsersRowCondition(0, 0));
    // Nine rules for the count. Like(14, "") and NotLike(15, "") put rules with empty keywords
    // into the catalogue too.
    const FilterRules countRules{Like(2, "12,7"), Like(10, "A0"), Like(3, "1,2"),
                                 Like(4, "K-1"),  Like(19, "ö"),  NotLike(13, "ABC"),
                                 Like(11, "VIP"), Like(14, ""),   NotLike(15, "")};
    FilterRules rules = countRules;
    // The page's rules are the count's with Like(6, "2") inserted at index 4, between Like(4,
    // "K-1") and Like(19, "ö"), so the page entry carries ten rules and the count entry nine.
    rules.insert(rules.begin() + 4, Like(6, "2"));
    built["users view: count with the filter rules"] =
        BuildUsersCount(BuildUsersRowCondition(0, 2), BuildFilterSql(countRules, kViewUsers));
    built["users view: duplicates"] =
        BuildUsersDuplicatesSelect(kNotDefined, BuildUsersRowCondition(500, 0), 0);
    built["users view: one page of users with the filter rules"] =
        BuildUsersSelect(kNotDefined, BuildUsersRowCondition(0, 0), BuildFilterSql(rules, kViewUsers), 100);
    built["saving the users view: a deleted user cleared in place"] = BuildUserClear(BuildUserWhere(40, 0));
    built["saving the users view: area override"] = BuildUserAreaOverride(3, BuildUserWhere(12, 0));
    built["saving the users view: vehicle state override"] =
        BuildUserVehicleOverride(1, BuildUserWhere(12, 0));
    built["saving the users view: new user"] = BuildUserInsert(SampleUser());
    // The full update starts from the sample and gives flags and other fields new values, so it
    // differs from the insert in each column it changes.
    UserValues updated = SampleUser();
    updated.firm = 1;
    updated.department = 1;
    updated.doorGroup = 1;
    updated.guest = 1;
    updated.masterCard = 1;
    updated.btRange = 1;
    updated.cashAccess = 1;
    updated.motocycle = 1;
    updated.dayBasedDecrementing = 1;
    updated.priorityLot = 1;
    updated.autoUploadRequest = 1;
    updated.numAccessRightsLeft = "0";
    updated.licensePlates = "ABC123";
    // Nine text fields set to one placeholder through pointers to them.
    for (std::string* text : {&updated.mothersMaidenName, &updated.personalCardId, &updated.vatNumber,
                              &updated.bankAccountNumber, &updated.socialSecurityNumber, &updated.parkingSpot,
                              &updated.address, &updated.phone, &updated.note})
        *text = "minta";
    built["saving the users view: full update"] = BuildUserUpdate(updated, BuildUserWhere(12, 0));
    // The recorder's update starts from the full update. Clearing dateOfBirth, btMac and
    // doorOpenExtraTimeoutSeconds puts empty values into that entry, and it sets cardCode2, which
    // the other user entries leave at its default.
    UserValues recorded = updated;
    recorded.cardCode2 = "0";
    recorded.dateOfBirth.clear();
    recorded.email = "minta";
    recorded.btMac.clear();
    recorded.doorOpenExtraTimeoutSeconds.clear();
    built["saving the users view: recorder's update"] =
        BuildUserRecorderUpdate(recorded, BuildUserWhere(12, 0));
}

// The area insert and update take positional values. The fifth and last values are empty in the
// insert and filled in the update, while the mail list is filled in the insert and empty in the
// update, so both forms reach the catalogue.
void AddAreasAndDoors(Built& built) {
    built["areas view: firm choices"] = BuildAreasFirmList();
    built["areas view: door group choices"] = BuildAreasDoorGroupList();
    built["areas view: door choices"] = BuildAreasDoorList();
    built["areas view: fill"] = BuildAreasSelect(kNotDefined);
    built["areas view: doors still using an area"] = BuildAreaReferenceCheck(3);
    built["areas view: delete"] = BuildAreaDelete(8);
    built["areas view: insert"] =
        BuildAreaInsert({"Új raktár", 2, 0, 0, "", 3, 0, "raktar@example.com; portas@example.com", ""});
    built["areas view: update"] = BuildAreaUpdate({"Külső parkoló", 1, 0, 0, "120", 6, 1047, "", "30"}, 1);

    // The same area list builder with kById here and kByName for the users view gives two separate
    // entries.
    built["doors and door groups views: area choices"] = BuildAreaWithFirmList(kNotDefined, AreaOrder::kById);
    built["doors view: function code choices"] = BuildFunctionLabelList();
    built["doors view: alternate trigger door choices"] = BuildDoorsDoorList();
    built["doors view: time zone choices"] = BuildTimeZoneList();
    built["doors view: printer tape types"] = BuildPrinterTapeTypesRead();
    built["doors view: fill"] = BuildDoorsSelect(kOutside, kNotDefined);
    built["doors view: delete"] = BuildDoorDelete(521);
    built["doors view: stored tape length"] = BuildStoredTapeRead(1025);
    built["doors view: tape change event"] = BuildTapeChangeEvent(1025, "Kovács Anna", "18000");
    // Positional door values; the texts member is set afterwards with twelve entries, the last
    // three empty.
    DoorValues door{"Főbejárat", 0, 3, 1, 1,  1, 1,  1, 18000,      1, "rtsp://127.0.0.1:8554/kamera1",
                    1,           1, 1, 1, 32, 1, {}, 1, "Földszint"};
    door.texts = {"Ajtó nyitva",
                  "Ajtó zárva",
                  "Erőszakos nyitás!",
                  "Nyitva felejtve",
                  "30",
                  "Riasztás",
                  "Riasztás vége",
                  "Szabotázs",
                  "Szabotázs vége",
                  "",
                  "",
                  ""};
    // One door built with the tape flag true and false, so both forms of the update are in the
    // catalogue.
    built["doors view: update with the tape"] = BuildDoorUpdate(door, 513, true);
    built["doors view: update without the tape"] = BuildDoorUpdate(door, 513, false);
    built["doors and door groups views: emergency actions re-read"] = BuildEmergencyActionRefresh();
    built["doors and door groups views: automatic opening re-read"] = BuildAutoOpenActionRefresh();
}

void AddDoorGroupsAndFirms(Built& built) {
    built["door groups view: door choices"] = BuildDoorGroupsDoorList();
    built["door groups view: door group choices"] = BuildDoorGroupsGroupList();
    built["door groups view: fill with the tourism data readiness"] = BuildDoorGroupsSelect(false);
    built["door groups view: delete"] = BuildDoorGroupDelete(30);
    built["door groups view: delete the group's rules"] = BuildDoorGroupRulesDelete(30);
    built["door groups view: delete the group's discount steps"] = BuildDoorGroupGuestRulesDelete(30);
    // Positional door group values for the insert.
    DoorGroupValues group{"Fürdő / Felnőtt / Esti jegy",
                          0,
                          1,
                          1035,
                          0,
                          0,
                          0,
                          0,
                          1200,
                          2,
                          4,
                          1,
                          "17:00:00",
                          "",
                          127,
                          1,
                          0,
                          1,
                          0};
    built["door groups view: insert"] = BuildDoorGroupInsert(group);
    // Three fields set to 1 before the update, so its values differ from the insert's.
    group.disableRelayBoards = 1;
    group.guestNumAccessRights = 1;
    group.maxOverParkingMins = 1;
    built["door groups view: update"] = BuildDoorGroupUpdate(group, 10);
    built["door groups view: both actions re-read"] = DoorActionsRefreshAuditText();

    built["firms view: fill"] = BuildFirmsSelect();
    built["firms view: users still in a firm"] = BuildFirmReferenceCheck(3);
    built["firms view: delete"] = BuildFirmDelete(6);
    // The insert leaves its last two values empty; the update below fills them with "2" and "10".
    built["firms view: insert"] = BuildFirmInsert(
        {"Zala Szerviz Kft.", "12345678-2-20", "11773016-22222222", "Zalaegerszeg", "Kossuth u. 2.", "8900",
         "+36 92 123 456", "info@example.com", "www.example.com", "ZalaSzerviz", "", ""});
    built["firms view: update"] = BuildFirmUpdate({"Duna Logisztika Zrt.", "minta", "minta", "minta", "minta",
                                                   "minta", "minta", "minta", "minta", "minta", "2", "10"},
                                                  2);
}

void AddDepartmentsGroupsAndOperators(Built& built) {
    // A single rule on filter id 23 for kViewDepartments.
    built["departments view: fill with the validator filter"] =
        BuildDepartmentsSelect(BuildFilterSql({Like(23, "3")}, kViewDepartments));
    built["departments view: users still in a department"] = BuildDepartmentReferenceCheck(2);
    built["departments view: delete"] = BuildDepartmentDelete(6);
    built["departments view: insert"] = BuildDepartmentInsert("Minőségbiztosítás", 1);
    built["departments view: update"] = BuildDepartmentUpdate("Informatika", 0, 2);
    built["departments view: hand edits validated when validation is switched off"] =
        BuildDepartmentWorktimeValidation(0, 2);

    built["work groups view: fill"] = BuildWorkGroupsSelect();
    built["work groups view: users still in a work group"] = BuildWorkGroupReferenceCheck(1);
    built["work groups view: delete"] = BuildWorkGroupDelete(4);
    built["work groups view: delete the group's rules"] = BuildWorkGroupRulesDelete(4);
    built["work groups view: insert"] = BuildWorkGroupInsert({"Éjszakás", 1, 0, 1, "", "0", ""});
    built["work groups view: update"] =
        BuildWorkGroupUpdate({"Általános nappalos", 0, 0, 1, "0", "0", "16"}, 1);

    built["operators view: right template choices"] = BuildRightTemplatesSelect();
    built["operators view: firm choices"] = BuildOperatorFirmsSelect();
    built["operators view: bus service choices"] = BuildBusServicesSelect();
    built["operators view: fill with the filter rules"] =
        BuildOperatorsSelect(kNotDefined, 0, BuildFilterSql({Like(2, "3")}, kViewOperators));
    built["operators view: delete"] = BuildOperatorDelete(9);
    // The first update passes no password (nullopt), keeps the column settings and assigns an LDAP
    // name. The second sets a password, resets the column settings, sets busServiceId to 1 and
    // passes an empty LDAP name, as its key says.
    OperatorValues porter{"porta",    std::nullopt,     0, 5, 0, 3, "i1;80;120;I1;0;1;",
                          "lang_hun", "Portaszolgálat", 0};
    built["operators view: update with a changed LDAP name"] =
        BuildOperatorUpdate(porter, LdapAssignment(true, "nagy.peter"), 3);
    porter.password = "Uj-Jelszo-2024";
    porter.columnSettings.reset();
    porter.busServiceId = 1;
    built["operators view: another operator's update, a password typed anew and the LDAP name removed"] =
        BuildOperatorUpdate(porter, LdapAssignment(true, ""), 3);
    // One insert whose LDAP name equals its login and one with an empty LDAP name.
    built["operators view: insert"] = BuildOperatorInsert(
        {"uj.operator", "Kezdo-Jelszo-1", 0, 0, 0, 3, "", "lang_hun", "Új kolléga", 0}, "uj.operator");
    built["operators view: insert without an LDAP name"] =
        BuildOperatorInsert({"uj.operator2", "Kezdo-Jelszo-2", 1, 0, 2, 5, "", "lang_eng", "", 2}, "");
}

void AddWorktimeAndTheRest(Built& built) {
    built["time attendance view: work group choices"] = BuildWorkGroupChoicesStatement();
    // Positional query fields; the filter SQL is set afterwards from seven rules, one of them a
    // not-like with an empty keyword.
    WorktimeQuery sheet{Date("2024-05-01 00:00:00"), Date("2024-05-31 00:00:00"), 3, false, 2, {}};
    sheet.filterSql = BuildFilterSql({Like(2, "12"), Like(3, "1"), Like(4, "K-1"), Like(7, "1"),
                                      Like(20, "2"), Like(21, "4,9"), NotLike(16, "")},
                                     kViewWorktime);
    built["time attendance view: fill with the validator restriction, firm and filter rules"] =
        BuildWorktimeSelect(sheet);
    WorktimeUpdate day;
    day.modifiedBy = 3;
    day.validatedBy = 4294967295u;
    day.recordType = 4;
    day.comment = "Szabadság utólag rögzítve";
    day.recalculation = 1;
    day.workGroupId = 1;
    day.userId = 12;
    day.date = "2024-05-15";
    built["time attendance view: save a day"] = BuildWorktimeUpdate(day);
    // The recalculation uses the same user and day as the saved day above.
    built["time attendance view: rolled balance recalculation of later days"] =
        BuildLaterDaysRecalculation(12, Date("2024-05-15 00:00:00"));

    built["time zones view: fill"] = BuildTimeZonesSelect();
    built["time zones view: door rules still using a zone"] = BuildTimeZoneReferenceCheck(2);
    built["time zones view: delete"] = BuildTimeZoneDelete(4);
    built["time zones view: delete the zone's rules"] = BuildTimeZoneRulesDelete(4);
    built["time zones view: update"] = BuildTimeZoneUpdate("Munkaidő (H-P 6-20)", 1);
    built["time zones view: insert"] = BuildTimeZoneInsert("Ünnepnapi nyitvatartás");

    built["parking tickets view: time unit"] = BuildParkingTimeUnitStatement();
    // A single note rule for kViewValidParkingTickets.
    built["parking tickets view: fill with the note filter"] =
        BuildParkingTicketsSelect(BuildFilterSql({Like(8, "ABC")}, kViewValidParkingTickets));
    built["parking tickets view: deletion event"] =
        BuildTicketDeletedEvent("100200300", "ABC123", "Kovács Anna");
    // The delete and its audit form below are built from the same ticket and server texts, so the
    // two entries can be read side by side.
    built["parking tickets view: delete"] = BuildParkingTicketDelete("100200300", "parkolo-srv");
    built["parking tickets view: delete, form recorded for the central server"] =
        BuildParkingTicketDeleteAudit("100200300", "parkolo-srv");
    // Capture, event, update and its audit form all use the same ticket, server and 3 units.
    built["parking tickets view: units given, captured before the change"] =
        BuildFreeUnitsGivenCapture(3, "100200300", "parkolo-srv");
    built["parking tickets view: bonus event with the captured units"] =
        BuildFreeUnitsGivenEvent("100200300", "admin");
    built["parking tickets view: free units"] = BuildFreeUnitsUpdate(3, "100200300", "parkolo-srv");
    built["parking tickets view: free units, form recorded for the central server"] =
        BuildFreeUnitsUpdateAudit(3, "100200300", "parkolo-srv");

    built["bonus stickers view: fill"] = BuildBonusStickersSelect();
    built["bonus stickers view: delete"] = BuildBonusStickerDelete("2147483650");
    built["bonus stickers view: validity"] =
        BuildBonusStickerValidToUpdate("2024-06-30 23:59:59", "2147483650");
    built["system settings view: fill"] = BuildSystemSettingsSelect();
    built["system settings view: update"] = BuildSettingUpdate("127.0.0.1", "smtpHost");
    built["system settings view: emergency closing event"] = BuildEmergencyEvent("Kovács Anna", true);
    built["licence-plate black list view: fill"] = BuildLprBlackListSelect();
    // The same plate serves the delete and the insert.
    built["licence-plate black list view: delete (also before a changed row is inserted again)"] =
        BuildLprBlackListDelete("KLM456");
    built["licence-plate black list view: insert"] =
        BuildLprBlackListInsert("KLM456", "Tiltott behajtás 2024-05-02 óta");
    built["ticket tariffs view: fill"] = BuildTicketTariffsSelect();
    built["ticket tariffs view: time zone rules still using a tariff"] = BuildTicketTariffReferenceCheck(3);
    built["ticket tariffs view: delete"] = BuildTicketTariffDelete(3);
    built["ticket tariffs view: update"] = BuildTicketTariffUpdate("Kedvezményes", "250", 2);
    built["ticket tariffs view: insert"] = BuildTicketTariffInsert("Rendezvényi", "");
}

// The reads that find and lock a loaded record before its UPDATE or DELETE.
void AddRowGuards(Built& built) {
    // Nine tables, each guarded by id 7. The table name is part of the key, so each table needs
    // its own catalogue heading.
    for (const char* table : {"areas", "departments", "doorgroups", "doors", "firms", "installers",
                              "tickettariffs", "timezones", "workgroups"})
        built["saving: guard of a loaded record of `" + std::string(table) + "`"] =
            BuildRowGuardById(table, 7);
    // Views whose records are not kept by a single id take their own key values, mostly the
    // samples their save entries above use.
    built["saving the users view: guard of a loaded user"] = BuildUserGuard(BuildUserWhere(12, 2));
    built["saving the time attendance view: guard of a day"] = BuildWorktimeDayGuard(12, "2024-05-15");
    built["saving the parking tickets view: guard of a ticket"] =
        BuildParkingTicketGuard("100200300", "parkolo-srv");
    built["saving the bonus stickers view: guard of a sticker"] = BuildBonusStickerGuard("2147483650");
    built["saving the licence-plate black list view: guard of a plate"] = BuildLprBlackListGuard("KLM456");
    built["saving the system settings view: guard of a setting"] = BuildSettingGuard("smtpHost");
}

// std::map operator[] keeps only the last statement assigned to a key, so two builders given the
// same origin would leave one of them silently; the Add functions must keep their keys distinct.
Built BuiltStatements() {
    Built built;
    AddFrameAndEvents(built);
    AddUsers(built);
    AddAreasAndDoors(built);
    AddDoorGroupsAndFirms(built);
    AddDepartmentsGroupsAndOperators(built);
    AddWorktimeAndTheRest(built);
    AddRowGuards(built);
    return built;
}

// With KORVANTA_WRITE_CATALOGUE set to a path, the catalogue as the builders give it is written there
// (the heading kept, the entries in the catalogue's order, new ones at the end), to replace the file
// after a deliberate change of a statement.
void WriteCatalogue(const char* path, const std::vector<StatementCatalogueEntry>& entries, Built built) {
    // Copies the leading lines that start with "--" as the heading and stops at the first line
    // that does not; an unreadable file yields no heading.
    std::ifstream current(TestDataPath("statements/list-views.sql"));
    std::ofstream out(path);
    for (std::string line; std::getline(current, line) && line.starts_with("--");)
        out << line << "\n";
    // Entries are written in the catalogue's order, and an entry with no builder is skipped, so it
    // drops out of the written file.
    for (const StatementCatalogueEntry& entry : entries) {
        const auto found = built.find(entry.origin);
        if (found == built.end())
            continue;
        out << "\n-- " << entry.origin << "\n" << found->second << "\n";
        // built is this function's own copy, so erasing here leaves the caller's map whole for the
        // comparison.
        built.erase(found);
    }
    // What remains are builders without an entry, appended in the map's key order.
    for (const auto& [origin, statement] : built)
        out << "\n-- " << origin << "\n" << statement << "\n";
}

// Compares in both directions: every catalogue entry needs a builder with equal text, and every
// builder needs an entry.
TEST(ListViewStatementCatalogue, EveryEntryIsWhatItsBuilderSends) {
    const std::vector<StatementCatalogueEntry> entries =
        ReadStatementCatalogue(TestDataPath("statements/list-views.sql"));
    // An empty read fails at once, so a missing or unreadable catalogue cannot pass with nothing
    // compared.
    ASSERT_FALSE(entries.empty());
    Built built = BuiltStatements();
    // Writing comes before the comparison, so a run that writes the file still reports every
    // difference.
    if (const char* path = std::getenv("KORVANTA_WRITE_CATALOGUE"))
        WriteCatalogue(path, entries, built);
    // Each matched builder is erased, so after this loop only builders that the catalogue lacks
    // remain.
    for (const StatementCatalogueEntry& entry : entries) {
        const auto found = built.find(entry.origin);
        if (found == built.end()) {
            ADD_FAILURE() << "no builder for the catalogue entry \"" << entry.origin << "\"";
            continue;
        }
        // The origin is streamed with a mismatch to name the entry in the failure output.
        EXPECT_EQ(entry.statement, found->second) << entry.origin;
        built.erase(found);
    }
    // Each remaining builder fails the test with its full statement, ready to be copied into the
    // catalogue.
    for (const auto& [origin, statement] : built)
        ADD_FAILURE() << "not in the catalogue: \"" << origin << "\"\n" << statement;
}

} // namespace
