/*
 * Tests the parking tickets view. It covers the end of free parking computed from arrival, free
 * units and minutes per unit, the strict parsing of whole free units, and Prepare reading
 * timeUnitInMins into g_timeUnitInMins. It also covers MapRow's formatting, the sent and audit
 * forms of the SQL builders, and the save section. For each ticket the save section takes a
 * locking guard, deletes or updates the ticket, writes an audit copy and records an event, all in
 * one transaction. Deletion events name g_operatorPersonName, or g_operatorName when the person is
 * kNotAvailable.
 */
#include "views/parkingtickets/ParkingTicketsView.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/TimeUnitSetting.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/parkingtickets/ParkingTicketUnits.h"
#include "views/parkingtickets/ParkingTicketsSaveSection.h"
#include "views/parkingtickets/ParkingTicketsStatements.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;
constexpr const char* kSaved = "notice: A változások mentésre kerültek!";

std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// The plate and server are fixed, so the statements built in the test with "ABC-123" and "srv1"
// match those the section issues.
TestRow Ticket(std::uint32_t flags, const std::string& barcode, const std::string& units) {
    return {flags,
            {{TICKETS_COL_BARCODE, barcode},
             {TICKETS_COL_LICENSE_PLATE, "ABC-123"},
             {TICKETS_COL_AMOUNT_OF_BONUS, units},
             {TICKETS_COL_SERVER, "srv1"}}};
}

TEST(ParkingTicketsView, EndOfFreeParking) {
    struct Case {
        const char* arrival;
        const char* units;
        int minutesPerUnit;
        const char* end;
    };
    // The end is arrival plus units times minutes: 1.5 × 60 = 90 gives 11:30. With 2.5 × 15 = 37.5
    // only 37 minutes are added, so 23:50 becomes 00:27 on the next day. The third case crosses
    // the year, 0.3 × 10 adds 3 minutes, and units that cannot be read leave the arrival
    // unchanged.
    const Case cases[] = {
        {"2024-05-06 10:00:00", "1.5", 60, "2024-05-06 11:30:00"},
        {"2024-05-06 23:50:00", "2.5", 15, "2024-05-07 00:27:00"},
        {"2024-12-31 23:00:00", "2", 60, "2025-01-01 01:00:00"},
        {"2024-05-06 10:00:00", "0.3", 10, "2024-05-06 10:03:00"},
        {"2024-05-06 10:00:00", "x", 60, "2024-05-06 10:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndOfFreeParking(c.arrival, c.units, c.minutesPerUnit), c.end)
            << c.arrival << " " << c.units;
}

TEST(ParkingTicketsView, OnlyWholeFreeUnitsAreTaken) {
    // Only a plain string of digits that fits in 32 bits is accepted, and leading zeros are
    // allowed. Any sign, space, decimal separator or the empty string is refused, as is
    // 4294967296, which is one past the 32-bit maximum.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"2", 2u},
        {"0", 0u},
        {"00012", 12u},
        {"99999999", 99999999u},
        {"2.5", std::nullopt},
        {"1,5", std::nullopt},
        {"2.0", std::nullopt},
        {"", std::nullopt},
        {" 2", std::nullopt},
        {"2 ", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"4294967296", std::nullopt},
    };
    for (const auto& [text, units] : cases)
        EXPECT_EQ(ReadWholeFreeUnits(text), units) << "'" << text << "'";
}

TEST(ParkingTicketsView, RowsAndTheTimeUnitOfTheirEnd) {
    // Preset to 60 so that reading 30 from the server is observable.
    g_timeUnitInMins = 60;
    ParkingTicketsView view;
    FakeSqlSession session;
    session.Open();
    session.AnswerRows("timeUnitInMins", {{"30"}});
    RecordingMessages messages;
    ViewFill fill{session, messages, FilterBarSnapshot(), ""};
    view.Prepare(fill);
    EXPECT_EQ(g_timeUnitInMins, 30);

    MappedRow row;
    // The columns are barcode, plate, arrival, payment time, free units, server, firm id and firm
    // name. The all-zero payment time is shown as an empty cell.
    view.MapRow(ResultRow({"T-1", "ABC-123", "2024-05-06 10:00:00", "0000-00-00 00:00:00", "1.5", "srv1", "7",
                           "Cég"}),
                row);
    EXPECT_EQ(*row.Find(TICKETS_COL_PAYMENT_TIME), "");
    EXPECT_EQ(*row.Find(TICKETS_COL_AMOUNT_OF_BONUS), "1.5");
    // Uses the 30 minutes read by Prepare: 1.5 × 30 = 45 minutes after 10:00 gives 10:45.
    EXPECT_EQ(*row.Find(TICKETS_COL_END_OF_FREE_PARKING), "2024-05-06 10:45:00");
    EXPECT_EQ(*row.Find(TICKETS_COL_FIRM), "[0000000007] Cég");

    // A failed read keeps the time unit and says nothing.
    FakeSqlSession failing;
    failing.Open();
    failing.FailWhenContains("timeUnitInMins");
    ViewFill failedFill{failing, messages, FilterBarSnapshot(), ""};
    view.Prepare(failedFill);
    EXPECT_EQ(g_timeUnitInMins, 30);
    EXPECT_TRUE(messages.Shown().empty());
    // Restores the value the other tests expect.
    g_timeUnitInMins = 60;
}

// The audit table records the form that names the executing server, never the one sent.
TEST(ParkingTicketsView, TheSentAndTheRecordedForm) {
    // A quote becomes \' and a backslash becomes \\. The audit forms compare the server against
    // the centerServerLoginName value read from config instead of the literal server column. The
    // guard locks at most one row with FOR UPDATE.
    const std::pair<std::string, std::string> cases[] = {
        {BuildParkingTicketDelete("T'1", "srv\\1"),
         "DELETE FROM `parkingtickets` WHERE `barcode`='T\\'1' AND `server`='srv\\\\1'"},
        {BuildParkingTicketDeleteAudit("T'1", "srv\\1"),
         "DELETE FROM `parkingtickets` WHERE `barcode`='T\\'1' AND (SELECT `value` FROM `config` WHERE "
         "`name`='centerServerLoginName' LIMIT 1)='srv\\\\1'"},
        {BuildFreeUnitsUpdate(3, "T'1", "srv\\1"),
         "UPDATE `parkingtickets` SET `freeUnits`='3' WHERE `barcode`='T\\'1' AND `server`='srv\\\\1'"},
        {BuildFreeUnitsUpdateAudit(3, "T'1", "srv\\1"),
         "UPDATE `parkingtickets` SET `freeUnits`='3' WHERE `barcode`='T\\'1' AND (SELECT `value` FROM "
         "`config` WHERE `name`='centerServerLoginName' LIMIT 1)='srv\\\\1'"},
        {BuildParkingTicketGuard("T'1", "srv\\1"),
         "SELECT 1 FROM `parkingtickets` WHERE `barcode`='T\\'1' AND `server`='srv\\\\1' LIMIT 1 FOR UPDATE"},
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, expected);
}

TEST(ParkingTicketsView, SavingTheTickets) {
    g_languageTable.Clear();
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    // The login name appears in the units-given event and, when no linked person is available, as
    // the deleter.
    g_operatorName = "kovacs";
    const std::string deleteT1 = BuildParkingTicketDelete("T-1", "srv1");
    const std::string deleteT1Audit = BuildParkingTicketDeleteAudit("T-1", "srv1");
    // Issued after the guard and before the update. The units-given event comes after the update's
    // audit copy.
    const std::string capture = BuildFreeUnitsGivenCapture(3, "T-2", "srv1");
    const std::string update = BuildFreeUnitsUpdate(3, "T-2", "srv1");
    const std::string updateAudit = BuildFreeUnitsUpdateAudit(3, "T-2", "srv1");
    const std::string given = BuildFreeUnitsGivenEvent("T-2", "kovacs");
    const std::string guardT1 = BuildParkingTicketGuard("T-1", "srv1");
    const std::string guardT2 = BuildParkingTicketGuard("T-2", "srv1");
    struct PersonCase {
        std::string person;
        SaveCase save;
    };
    // A ticket that is both marked and changed is deleted, not refused, even with "2.5" units, and
    // it is counted in both numbers. An event insert that fails does not undo its change: the
    // transaction still commits and the saved notice is shown. A vanished ticket stops the save at
    // its guard, so the tickets after it are not tried. A fractional unit count is refused before
    // any statement is issued.
    const PersonCase cases[] = {
        {"Kovács Éva",
         {.name = "each change is followed by its event, in the change's transaction",
          .rows = {Ticket(kMarked, "T-1", "1"), Ticket(kChanged, "T-2", "3"),
                   Ticket(kMarked | kChanged, "T-3", "2.5")},
          .answers = {kYes},
          .statements = {kBegin, guardT1, deleteT1, Audit(deleteT1Audit),
                         BuildTicketDeletedEvent("T-1", "ABC-123", "Kovács Éva"), kCommit, kBegin, guardT2,
                         capture, update, Audit(updateAudit), given, kCommit, kBegin,
                         BuildParkingTicketGuard("T-3", "srv1"), BuildParkingTicketDelete("T-3", "srv1"),
                         Audit(BuildParkingTicketDeleteAudit("T-3", "srv1")),
                         BuildTicketDeletedEvent("T-3", "ABC-123", "Kovács Éva"), kCommit},
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 2, marked: 2"}}},
        {kNotAvailable,
         {.name = "without a linked user the deleter is the login name",
          .rows = {Ticket(kMarked, "T-1", "1")},
          .answers = {kYes},
          .statements = {kBegin, guardT1, deleteT1, Audit(deleteT1Audit),
                         BuildTicketDeletedEvent("T-1", "ABC-123", "kovacs"), kCommit},
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 0, marked: 1"}}},
        {"Kovács Éva",
         {.name = "a failed deletion records no event",
          .rows = {Ticket(kMarked, "T-1", "1")},
          .answers = {kYes},
          .failing = {"DELETE FROM `parkingtickets`"},
          .result = false,
          .statements = {kBegin, guardT1, deleteT1, kRollback},
          .messages = {"error: Hiba történt a(z) T-1 számú jegy törlése közben (QUERY)!"},
          .questions = {"yes/no/cancel: Changed: 0, marked: 1"}}},
        {"Kovács Éva",
         {.name = "tickets another session deleted: no deletion, audit row, update or event; told",
          .rows = {Ticket(kMarked, "T-1", "1"), Ticket(kChanged, "T-2", "3")},
          .answers = {kYes},
          .removed = {"FROM `parkingtickets` WHERE `barcode`="},
          .result = false,
          .statements = {kBegin, guardT1, kRollback},
          .messages = {"error: A(z) T-1 számú jegy már nem létezik, időközben törölték!"},
          .questions = {"yes/no/cancel: Changed: 1, marked: 1"}}},
        {"Kovács Éva",
         {.name = "a ticket gone before its units change",
          .rows = {Ticket(kChanged, "T-2", "3")},
          .answers = {kYes},
          .removed = {guardT2},
          .result = false,
          .statements = {kBegin, guardT2, kRollback},
          .messages = {"error: A(z) T-2 számú jegy már nem létezik, időközben törölték!"},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0"}}},
        {"Kovács Éva",
         {.name = "a failed update records no event",
          .rows = {Ticket(kChanged, "T-2", "3")},
          .answers = {kYes},
          .failing = {"UPDATE `parkingtickets`"},
          .result = false,
          .statements = {kBegin, guardT2, capture, update, kRollback},
          .messages = {"error: Hiba történt a(z) T-2 számú jegy módosítása közben (QUERY)!"},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0"}}},
        {"Kovács Éva",
         {.name = "an event the server refuses leaves the change stored",
          .rows = {Ticket(kChanged, "T-2", "3")},
          .answers = {kYes},
          .failing = {"INSERT INTO `eventlist`"},
          .statements = {kBegin, guardT2, capture, update, Audit(updateAudit), given, kCommit},
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0"}}},
        {"Kovács Éva",
         {.name = "a fraction of a unit is refused, not cut; the ticket stays pending",
          .rows = {Ticket(kChanged, "T-2", "2.5")},
          .answers = {kYes},
          .result = false,
          .messages = {"error: A(z) T-2 számú jegy: Az ingyenes egységek száma csak egész szám lehet!"},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0"}}},
    };
    for (const PersonCase& personCase : cases) {
        // The deleter name for this case's deletion events.
        g_operatorPersonName = personCase.person;
        RunSaveCase(personCase.save, [] { return std::make_unique<ParkingTicketsSaveSection>(); });
    }
    // Clears the operator names and the language table for later tests.
    g_operatorPersonName.clear();
    g_operatorName.clear();
    g_languageTable.Clear();
}

} // namespace
