// Plates without a server: their normal form, a parking ticket's barcode, the extended note, and the
// release of one plate from a holder of several; then the registration's statements when no free
// plate guest could be reused and when the reuse fails.
#include "guest/GuestSessionOpening.h"
#include "guest/plates/LicensePlate.h"
#include "guest/plates/PlateRegistration.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>

namespace {

// Normalizing upper-cases, drops spaces, hyphens and accented letters ("Öt-ös 7" keeps T, S and 7)
// and may leave an empty plate. The barcode is trimmed of surrounding whitespace and each ö or Ö
// becomes '0', while inner spaces and case are kept.
TEST(LicensePlate, NormalFormAndBarcode) {
    const std::pair<const char*, const char*> plates[] = {
        {"abc-123", "ABC123"}, {" AB 12 ", "AB12"}, {"Öt-ös 7", "TS7"}, {"", ""}, {"--", ""}, {"x", "X"}};
    for (const auto& [typed, plate] : plates)
        EXPECT_EQ(NormalizeLicensePlate(typed), plate) << typed;
    const std::pair<const char*, const char*> barcodes[] = {
        {"  12ö45ö\t", "120450"}, {"Ö1", "01"}, {"   ", ""}, {"a b", "a b"}};
    for (const auto& [typed, barcode] : barcodes)
        EXPECT_EQ(ParkingTicketBarcode(typed), barcode) << typed;
}

// Each non-empty part is appended after "; " with its label, even when the note is empty. The
// plate is kept as typed, not normalized.
TEST(LicensePlate, NoteKeepsThePlateAsTyped) {
    EXPECT_EQ(ExtendGuestNote("Tárgyalás", "120450", "abc-123"),
              "Tárgyalás; Jegyszám: 120450; Rendszám: abc-123");
    EXPECT_EQ(ExtendGuestNote("", "", "abc-123"), "; Rendszám: abc-123");
    EXPECT_EQ(ExtendGuestNote("Tárgyalás", "", ""), "Tárgyalás");
}

// Plates are stored space-separated. Every whole token whose normal form equals the plate is
// removed, including duplicates and "abc-123". The spaces that remain are collapsed to one, and
// tokens that merely contain the plate stay.
TEST(LicensePlate, ReleaseTakesWholePlatesOnly) {
    struct Case {
        const char* plates;
        const char* plate;
        const char* kept;
    };
    const Case cases[] = {
        {"AB12 XAB123", "AB12", "XAB123"}, // a substring of another plate stays
        {"XAB123 AB12", "AB12", "XAB123"},
        {"AB12", "AB12", ""},
        {"ABC123  AB12   DEF456", "AB12", "ABC123 DEF456"},
        {"abc-123 XYZ", "ABC123", "XYZ"}, // stored in another form of the same plate
        {"AB12 AB12", "AB12", ""},
        {"AB123", "AB12", "AB123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemovePlateToken(c.plates, c.plate), c.kept) << c.plates << " - " << c.plate;
}

PlateGuest Visitor() {
    PlateGuest guest;
    guest.groupId = 12;
    guest.validFrom = "2026-05-04 00:00:00";
    guest.validTo = "2026-05-04 23:59:59";
    // The apostrophe checks that the guest INSERT escapes it as \'.
    guest.name = "Vendég O'Neil";
    guest.plate = "ABC123";
    guest.note = "; Rendszám: abc-123";
    guest.targetFirm = 3;
    guest.targetPerson = 44;
    return guest;
}

// A single update claims one free plate guest: no card codes, and either no group or accessMode 1
// with an ended validity. The one whose validity ended first is taken.
constexpr const char* kReuse =
    "update users set accessMode=1, doorGroupId=12, validFrom='2026-05-04 00:00:00', validTo='2026-05-04 "
    "23:59:59', licensePlate='ABC123', firm=3 where guest>0 and cardCode=0 and cardCode2=0 and "
    "(doorGroupId=0 or (accessMode=1 and validTo<now())) order by validTo asc limit 1";

TEST(PlateRegistration, ReusedUserIsParkedAndTheVisitRecorded) {
    plat::ScriptedMessageBox boxes;
    FakeSqlSession session;
    // The guest-id lookup is answered with 900 and the plate lookup with 77, so the whole chain
    // runs.
    session.AnswerRows("SELECT `id` FROM `guests`", {{"900"}});
    session.AnswerRows("select id from users where licensePlate='ABC123'", {{"77"}});
    ASSERT_TRUE(RegisterGuestByPlate(nullptr, session, Visitor()));
    // Order: claim a user, find it by plate, park it in the parking area of group 12, record the
    // guest, read back that guest's id, then log the event with that id.
    EXPECT_EQ(
        session.Statements(),
        (std::vector<std::string>{
            kReuse, "select id from users where licensePlate='ABC123'",
            "update users set enteredToArea=(select parkingArea from doorgroups where id=12 limit 1), "
            "stayInArea=enteredToArea where id=77",
            "INSERT INTO `guests` (`time`, `userId`, `doorGroup`, `name`, `licensePlate`, `targetFirm`, "
            "`targetPerson`, `note`, `arrived`) VALUES (NOW(), '77', '12', 'Vendég O\\'Neil', 'ABC123', '3', "
            "'44', '; Rendszám: abc-123', NOW())",
            "SELECT `id` FROM `guests` WHERE `userId`=77 ORDER BY `time` DESC LIMIT 1",
            "INSERT INTO `eventlist` (`time`, `userId`, `event`, `guestId`) VALUES (NOW(), '77', '65', "
            "'900')"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(PlateRegistration, NoFreeUserInsertsOne) {
    plat::ScriptedMessageBox boxes;
    FakeSqlSession session;
    // The stand-in's tests share free plate guests with other suites; here none is free and the new
    // user is not found either, so nothing follows the insert.
    EXPECT_FALSE(RegisterGuestByPlate(nullptr, session, Visitor()));
    // The insert carries the same group, validity, plate and firm as the reuse update. The second
    // lookup again finds no id, so no guest or event row is written and the result is false.
    EXPECT_EQ(
        session.Statements(),
        (std::vector<std::string>{
            kReuse, "select id from users where licensePlate='ABC123'",
            "insert into users (guest, accessMode, doorGroupId, validFrom, validTo, licensePlate, firm) "
            "values (1, 1, 12, '2026-05-04 00:00:00', '2026-05-04 23:59:59', 'ABC123', 3)",
            "select id from users where licensePlate='ABC123'"}));
}

TEST(PlateRegistration, AFailedReuseStopsBeforeAnything) {
    plat::ScriptedMessageBox boxes;
    FakeSqlSession session;
    // The first statement fails, so exactly one statement is sent and the query-failed message is
    // shown once.
    session.FailWhenContains("update users set accessMode=1");
    EXPECT_FALSE(RegisterGuestByPlate(nullptr, session, Visitor()));
    EXPECT_EQ(session.Statements().size(), 1U);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, kQueryFailedMessage);
}

} // namespace
