// Guest cards against the stand-in server of the `devserver` fixture: an issuer door programmed for
// the next card (its row read back, then a card presented there by the stand-in's door becoming a
// guest of the ticket), a typed card issued at once into the chain of the ticket, the refusals, the
// question about a card still issued, the take-back, and the issuer door's reset; each change of a
// door with its audit row.
#include "common/DoorAddress.h"
#include "common/SecureRandom.h"
#include "guest/GuestDeskMessages.h"
#include "guest/cards/GuestCardIssuing.h"
#include "guest/cards/IssuerDoor.h"
#include "guest/issuing/IssuingPanelRules.h"
#include "guest/ticket/CGuestFeeRow.h"
#include "net/CServerConnection.h"
#include "tests/guest/ScriptedCardDesk.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "views/frame/CServerSqlSession.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Issuer doors of these tests sit on a bus no demo door and no other suite uses.
constexpr unsigned kIssuerBus = 1018;

class GuestCardsOnStandIn : public testing::Test {
protected:
    void SetUp() override {
        AimAtStandIn(m_connection, m_info);
        // A failed connect stops the test before its body runs.
        ASSERT_TRUE(m_connection.Connect());
        // With this setting on, an issued guest row keeps `arrived` at the zero date. The
        // typed-card test reads this flag instead of assuming one value.
        m_arrivingOnEntry = m_database.QueryValue(
                                "SELECT COUNT(*) FROM `config` WHERE `name`="
                                "'guestArrivingByEnteringIntoAnyArea' AND CAST(`value` AS SIGNED)<>0") != "0";
    }

    // Returns the new row's id as text. LAST_INSERT_ID belongs to the connection, so it has to be
    // read on m_database right after the insert.
    std::string Insert(const std::string& statement) {
        m_database.Execute(statement);
        return m_database.QueryValue("SELECT LAST_INSERT_ID()");
    }

    // Offered on no day, so that the lists of the panel tests beside this one stay as they are.
    std::uint32_t AddGroup(const std::string& prefix, std::uint32_t accessCount) {
        // accessCount becomes the group's `guestNumAccessRights`. An issued card copies it into
        // the guest row and into the user's `numAccessRightsLeft`, e.g. 2 in the typed-card test.
        const std::string id =
            Insert("INSERT INTO `doorgroups` (`name`, `guestValidForDays`, "
                   "`guestNumAccessRights`, `guestSelectableOnDays`) VALUES ('" +
                   DevServerDatabase::UniqueName(prefix) + "', 1, " + std::to_string(accessCount) + ", 0)");
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + id);
        return static_cast<std::uint32_t>(std::stoul(id));
    }

    // A guest user holding `code` (a card unless `ticket`), removed at the end with its rows.
    std::string AddHolder(std::uint32_t code, bool ticket = false, std::uint32_t ownGroup = 0) {
        // Firm 3, the plate and the note are set so that a take-back can be seen clearing them.
        // ownGroup becomes `doorGroupId`, and a nonzero one is used instead of the chosen group
        // when the card is issued.
        const std::string id =
            Insert("INSERT INTO `users` (`name`, `cardCode`, `guest`, `isTicket`, `doorGroupId`, `firm`, "
                   "`licensePlate`, `note`) VALUES ('Vendégkártya próba', " +
                   std::to_string(code) + ", 1, " + (ticket ? "1" : "0") + ", " + std::to_string(ownGroup) +
                   ", 3, 'ABC123', 'látogató')");
        m_cleanup.Add("DELETE FROM `users` WHERE `id`=" + id);
        // The guest and event rows a test makes are found by user id, so their deletion is queued
        // together with the user.
        m_cleanup.Add("DELETE FROM `guests` WHERE `userId`=" + id);
        m_cleanup.Add("DELETE FROM `eventlist` WHERE `userId`=" + id);
        return id;
    }

    // A card code of the test's own, drawn at random above every demo card (and below most of the
    // demo's tickets).
    static std::uint32_t FreeCode() { return 0x80000000u | (SecureRandomUint32().value() % 0x40000000u); }

    std::uint32_t AddIssuerDoor() {
        // The lambda builds the insert for one candidate node on kIssuerBus. The returned node is
        // packed again below with the same arguments, so `door` is the inserted row's id.
        const std::uint64_t node = m_database.ClaimFree(0, 256, [](std::uint64_t candidate) {
            return "INSERT INTO `doors` (`id`, `name`, `type`, `guestEntry`) VALUES (" +
                   std::to_string(PackDoorId(static_cast<unsigned>(candidate), 0, kIssuerBus, 0)) +
                   ", 'Próba kártyakiadó', 26, 1)";
        });
        const std::uint32_t door = PackDoorId(static_cast<unsigned>(node), 0, kIssuerBus, 0);
        const std::string id = std::to_string(door);
        m_cleanup.Add("DELETE FROM `doors` WHERE `id`=" + id);
        // Audit rows are matched by their text: any query that mentions `doors` and this id.
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `query` LIKE '%`doors`%' AND `query` LIKE '%" + id +
                      "%'");
        // Events and guest rows at the door come from cards presented there through
        // SRVPresentCardAtIssuer.
        m_cleanup.Add("DELETE FROM `eventlist` WHERE `doorId`=" + id);
        m_cleanup.Add("DELETE FROM `guests` WHERE `entryDoorId`=" + id);
        return door;
    }

    // With issuerDoor 0 the typed card is issued at once. With a nonzero door, the door is
    // programmed instead and cardText is not read, as the first test shows.
    GuestCardRequest Request(std::uint32_t group, std::uint32_t issuerDoor, const std::string& card) const {
        GuestCardRequest request;
        request.issuerDoor = issuerDoor;
        request.groupId = group;
        request.name = "Kovács O'Neil";
        request.note = "tárgyalás";
        request.validFrom = "2030-03-04 00:00:00";
        // The validity spans two calendar days, which the rows read back must keep unchanged.
        request.validTo = "2030-03-05 23:59:59";
        request.programId = 3;
        request.cardText = card;
        return request;
    }

    bool Issue(const GuestCardRequest& request, const std::vector<CGuestFeeRow>& ticket = {}) {
        // A fresh session for each call, with the same m_chainTail passed every time, so a card
        // issued here becomes the tail that the next Issue links to.
        CServerSqlSession session(m_connection, 3);
        return IssueGuestCard(request, ticket, session, m_desk, m_chainTail);
    }

    // Takes no chain tail, so m_chainTail is left untouched.
    bool TakeBack(const std::string& card, const std::vector<CGuestFeeRow>& ticket = {}) {
        CServerSqlSession session(m_connection, 3);
        return TakeBackGuestCard(card, ticket, session, m_desk);
    }

    Rows GuestsOf(const std::string& user) {
        // Nine columns. The last one is "1" while `arrived` is still the zero date. Rows come in
        // id order, so a take-back's closing row follows the issue it closes.
        return m_database.Query(
            "SELECT `id`, `doorGroup`, `linkTo`, `name`, `note`, `programId`, `userValidTo`, "
            "`numAccessRights`, `arrived`='0000-00-00 00:00:00' FROM `guests` WHERE `userId`=" +
            user + " ORDER BY `id`");
    }

    Rows EventsOf(const std::string& user) {
        // Ordered by id, so the events read in the order they were written.
        return m_database.Query("SELECT `event`, `guestId` FROM `eventlist` WHERE `userId`=" + user +
                                " ORDER BY `id`");
    }

    Rows DoorRow(std::uint32_t door) {
        // Index 6 is `guestLinkTo`, the column the ticket-chain checks read.
        return m_database.Query("SELECT `guestDoorGroup`, `guestName`, `guestNote`, `guestValidFrom`, "
                                "`guestValidTo`, `guestProgramId`, `guestLinkTo`, `guestLicensePlate`, "
                                "`guestTargetFirm`, `guestTargetPerson` FROM `doors` WHERE `id`=" +
                                std::to_string(door));
    }

    // Matches the exact statement text. Escaped turns O\'Neil inside a statement into O\\\'Neil in
    // the literal, which MySQL reads back as O\'Neil, so the comparison sees the statement as it
    // was sent.
    bool Audited(const std::string& statement) {
        return m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `query`='" +
                                     Escaped(statement) + "'") != "0";
    }

    static std::string Escaped(const std::string& text) {
        std::string escaped;
        // Only a quote or a backslash gets a backslash in front; every other byte, UTF-8 included,
        // is copied unchanged.
        for (const char c : text) {
            if (c == '\'' || c == '\\')
                escaped += '\\';
            escaped += c;
        }
        return escaped;
    }

    // This order is needed because m_database is built from m_info and m_cleanup from m_database.
    // Destruction runs in reverse, so m_cleanup goes before m_database.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    CServerConnection m_connection;
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    // Records what the issuing code tells, informs and asks. The tests assign a fresh one to clear
    // those records.
    ScriptedCardDesk m_desk;
    // Id of the newest guest row of the ticket being built. 0 means no ticket is being built, so
    // the next card starts a new one.
    std::uint32_t m_chainTail = 0;
    bool m_arrivingOnEntry = false;
};

TEST_F(GuestCardsOnStandIn, AProgrammedIssuerRegistersThePresentedCardIntoTheTicket) {
    const std::uint32_t group = AddGroup("Kiadó", 2);
    const std::uint32_t door = AddIssuerDoor();
    const std::uint32_t code = FreeCode();
    const std::string holder = AddHolder(code);

    // No ticket is being built: the card starts a new one. The typed number is not looked at.
    EXPECT_FALSE(Issue(Request(group, door, "nem szám")));
    EXPECT_TRUE(m_desk.told.empty());
    EXPECT_EQ(m_desk.informed,
              (std::vector<std::string>{std::string(kHoldCardMessage) + " | " + kHoldCardCaption}));
    const std::string g = std::to_string(group);
    // guestLinkTo is 0 because m_chainTail is 0. Plate, firm and person stay empty and 0 because
    // the request carries no visit.
    EXPECT_EQ(DoorRow(door), (Rows{{g, "Kovács O'Neil", "tárgyalás", "2030-03-04 00:00:00",
                                    "2030-03-05 23:59:59", "3", "0", "", "0", "0"}}));
    // Built to match what the request programmed, so its statement text can be looked up in the
    // audit table.
    IssuerDoorSettings settings;
    settings.doorId = door;
    settings.groupId = group;
    settings.name = "Kovács O'Neil";
    settings.note = "tárgyalás";
    settings.validFrom = "2030-03-04 00:00:00";
    settings.validTo = "2030-03-05 23:59:59";
    settings.programId = 3;
    EXPECT_TRUE(Audited(IssuerDoorProgramStatement(settings)));

    // The stand-in's door takes the card as a real one would.
    const std::string first = m_database.QueryValue("CALL SRVPresentCardAtIssuer(" + std::to_string(door) +
                                                    ", " + std::to_string(code) + ")");
    const Rows guests = GuestsOf(holder);
    ASSERT_EQ(guests.size(), 1u);
    EXPECT_EQ(guests[0][0], first);
    EXPECT_EQ(guests[0][1], g);
    EXPECT_EQ(guests[0][2], "0") << "a new ticket";
    EXPECT_EQ(guests[0][3], "Kovács O'Neil");

    // A ticket is being built: the door joins the card to the newest row it registered.
    m_chainTail = static_cast<std::uint32_t>(std::stoul(first));
    // Cleared by hand, so the next check can only pass if the new programming wrote the link.
    m_database.Execute("UPDATE `doors` SET `guestLinkTo`=0 WHERE `id`=" + std::to_string(door));
    // The empty card text is not parsed when a door is given. The door's link becomes the newest
    // guest row registered at it, here `first`.
    EXPECT_FALSE(Issue(Request(group, door, "")));
    EXPECT_EQ(DoorRow(door).at(0).at(6), first);
}

TEST_F(GuestCardsOnStandIn, TheRegistrationPanelsProgrammingLeavesTheProgramAndTheResetKeepsTheVisit) {
    const std::uint32_t door = AddIssuerDoor();
    const std::string id = std::to_string(door);
    // Set beforehand: the visit statement carries no `guestProgramId`, so the 7 must survive the
    // programming.
    m_database.Execute("UPDATE `doors` SET `guestProgramId`=7 WHERE `id`=" + id);
    IssuerDoorSettings settings;
    settings.doorId = door;
    settings.groupId = 20;
    settings.name = "Látogató";
    settings.note = "; Rendszám: abc-123";
    settings.validFrom = "2030-03-04 00:00:00";
    settings.validTo = "2030-03-04 23:59:59";
    settings.visit = IssuerDoorVisit{"ABC123", 2, 12};
    {
        CServerSqlSession session(m_connection, 3);
        EXPECT_TRUE(ProgramIssuerDoor(session, m_desk, settings));
    }
    // The note is written exactly as given, with nothing added to it.
    EXPECT_EQ(DoorRow(door), (Rows{{"20", "Látogató", "; Rendszám: abc-123", "2030-03-04 00:00:00",
                                    "2030-03-04 23:59:59", "7", "0", "ABC123", "2", "12"}}));
    EXPECT_TRUE(Audited(IssuerDoorProgramStatement(settings)));

    {
        CServerSqlSession session(m_connection, 3);
        // The reset clears group, name, note, dates, program and link, but keeps the visit's
        // plate, firm and person.
        EXPECT_TRUE(ResetIssuerDoor(session, m_desk, door));
    }
    EXPECT_EQ(DoorRow(door), (Rows{{"0", "", "", "0000-00-00 00:00:00", "0000-00-00 00:00:00", "0", "0",
                                    "ABC123", "2", "12"}}));
    EXPECT_TRUE(Audited(IssuerDoorResetStatement(door)));
    EXPECT_EQ(m_desk.informed.back(), std::string(kIssuerResetMessage) + " | KorvantaClient");
    // A reset door registers no card.
    EXPECT_EQ(m_database.QueryValue("CALL SRVPresentCardAtIssuer(" + id + ", 3999999999)"), "0");
}

TEST_F(GuestCardsOnStandIn, ATypedCardIsIssuedAtOnceIntoTheChainOfTheTicket) {
    const std::uint32_t group = AddGroup("Kézi", 2);
    const std::uint32_t code = FreeCode();
    const std::string holder = AddHolder(code);
    const std::uint32_t code2 = FreeCode();
    const std::string holder2 = AddHolder(code2);

    // "ö" is where a Hungarian keyboard has '0'.
    std::string typed = std::to_string(code);
    // '\x01' first marks each '0', because std::replace swaps one char for one char and "ö" is two
    // bytes in UTF-8. For example, 2150000001 becomes "215öööööö1".
    std::replace(typed.begin(), typed.end(), '0', '\x01');
    std::string withO;
    for (const char c : typed)
        withO += c == '\x01' ? std::string("ö") : std::string(1, c);
    EXPECT_TRUE(Issue(Request(group, 0, withO)));
    EXPECT_TRUE(m_desk.told.empty());
    const std::string g = std::to_string(group);
    const std::string arrivedZero = m_arrivingOnEntry ? "1" : "0";
    Rows guests = GuestsOf(holder);
    ASSERT_EQ(guests.size(), 1u);
    // linkTo is 0 because m_chainTail was 0, and numAccessRights 2 comes from the group.
    EXPECT_EQ(guests[0], (std::vector<std::string>{guests[0][0], g, "0", "Kovács O'Neil", "tárgyalás", "3",
                                                   "2030-03-05 23:59:59", "2", arrivedZero}));
    // The issued row becomes the tail that the next card links to.
    EXPECT_EQ(std::to_string(m_chainTail), guests[0][0]);
    // The user row takes the request's group and validity, plus the group's access count.
    EXPECT_EQ(
        m_database.Query("SELECT `doorGroupId`, `validFrom`, `validTo`, `accessMode`, `numAccessRightsLeft` "
                         "FROM `users` WHERE `id`=" +
                         holder),
        (Rows{{g, "2030-03-04 00:00:00", "2030-03-05 23:59:59", "3", "2"}}));
    EXPECT_EQ(EventsOf(holder), (Rows{{"65", guests[0][0]}}));

    // The next card joins the same ticket.
    EXPECT_TRUE(Issue(Request(group, 0, std::to_string(code2))));
    const Rows second = GuestsOf(holder2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][2], guests[0][0]);
    EXPECT_EQ(std::to_string(m_chainTail), second[0][0]);
}

TEST_F(GuestCardsOnStandIn, RefusedCardsWriteNothing) {
    const std::uint32_t group = AddGroup("Elutasít", 0);
    const std::uint32_t cardCode = FreeCode();
    const std::string card = AddHolder(cardCode);
    const std::uint32_t ticketCode = FreeCode();
    const std::string ticket = AddHolder(ticketCode, true);
    const std::uint32_t unknown = FreeCode();
    // A ticket row naming the card's user, so that this card counts as already on the ticket being
    // built.
    CGuestFeeRow onTicket;
    onTicket.userId = static_cast<std::uint32_t>(std::stoul(card));
    onTicket.doorGroupId = group;

    struct Case {
        std::string typed;
        std::vector<CGuestFeeRow> ticketRows;
        std::uint32_t group;
        const char* issueAnswer;
        const char* takeBackAnswer;
    };
    const std::string cardText = std::to_string(cardCode);
    // Each case is tried as an issue and, unless takeBackAnswer is null, as a take-back. The
    // unknown code was never inserted, so no user holds it.
    const Case cases[] = {
        {"", {}, group, kEnterCardNumberMessage, kEnterCardNumberMessage},
        {"12a4", {}, group, kEnterCardNumberMessage, kEnterCardNumberMessage},
        {"4294967296", {}, group, kEnterCardNumberMessage, kEnterCardNumberMessage},
        {std::to_string(unknown), {}, group, kCardNotFoundMessage, kCardNotFoundMessage},
        {std::to_string(ticketCode), {}, group, kCodeOfTicketMessage, kCodeOfTicketMessage},
        {cardText, {onTicket}, group, kCardOnTicketMessage, kCardOnTicketTakeBackMessage},
        // No group chosen and none of its own: a card issued into no group could open no door.
        {cardText, {}, 0, kNoGroupChosenMessage, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        // A fresh desk before each call, so `told` holds only that call's answer.
        m_desk = {};
        EXPECT_FALSE(Issue(Request(test.group, 0, test.typed), test.ticketRows));
        EXPECT_EQ(m_desk.told, (std::vector<std::string>{test.issueAnswer}));
        if (test.takeBackAnswer != nullptr) {
            m_desk = {};
            EXPECT_FALSE(TakeBack(test.typed, test.ticketRows));
            EXPECT_EQ(m_desk.told, (std::vector<std::string>{test.takeBackAnswer}));
        }
    }
    // Nor is a door programmed with no group: no card presented there would be registered.
    m_desk = {};
    // The door id is packed but never inserted; the expected answer is still the missing group.
    EXPECT_FALSE(Issue(Request(0, PackDoorId(0, 0, kIssuerBus, 0), "")));
    EXPECT_EQ(m_desk.told, (std::vector<std::string>{kNoGroupChosenMessage}));
    // No guest or event row came from any of the refusals.
    EXPECT_TRUE(GuestsOf(card).empty());
    EXPECT_TRUE(GuestsOf(ticket).empty());
    EXPECT_TRUE(EventsOf(card).empty());
}

TEST_F(GuestCardsOnStandIn, AnIssuedCardIsTakenBackOnlyWhenTheOperatorAgrees) {
    const std::uint32_t own = AddGroup("Saját", 0);
    const std::uint32_t chosen = AddGroup("Választott", 0);
    const std::uint32_t code = FreeCode();
    const std::string holder = AddHolder(code, false, own);
    const std::string typed = std::to_string(code);

    // A card with a group of its own goes into that group.
    EXPECT_TRUE(Issue(Request(chosen, 0, typed)));
    Rows guests = GuestsOf(holder);
    ASSERT_EQ(guests.size(), 1u);
    EXPECT_EQ(guests[0][1], std::to_string(own));
    const std::string issue = guests[0][0];

    // Still issued: No writes nothing.
    m_desk.answer = false;
    EXPECT_FALSE(Issue(Request(chosen, 0, typed)));
    EXPECT_EQ(m_desk.asked, (std::vector<std::string>{kCardStillActiveQuestion}));
    EXPECT_EQ(GuestsOf(holder).size(), 1u);

    // Yes takes it back and issues it again, now into the chosen group.
    m_desk = {};
    EXPECT_TRUE(Issue(Request(chosen, 0, typed)));
    EXPECT_EQ(m_desk.asked, (std::vector<std::string>{kCardStillActiveQuestion}));
    guests = GuestsOf(holder);
    // Three rows: the first issue, the take-back's closing row with group 0, and the new issue.
    ASSERT_EQ(guests.size(), 3u);
    EXPECT_EQ(guests[1][1], "0") << "the closing row";
    EXPECT_EQ(guests[2][1], std::to_string(chosen));
    // The first Issue set m_chainTail to `issue`, so the new row links to it.
    EXPECT_EQ(guests[2][2], issue) << "joins the ticket being built";
    // The take-back event carries the closed issue's id, not the closing row's id.
    EXPECT_EQ(EventsOf(holder), (Rows{{"65", issue}, {"66", issue}, {"65", guests[2][0]}}));
    // The take-back cleared the card's own group, so the re-issue writes `chosen` into the user.
    EXPECT_EQ(m_database.QueryValue("SELECT `doorGroupId` FROM `users` WHERE `id`=" + holder),
              std::to_string(chosen));
}

TEST_F(GuestCardsOnStandIn, TakingBackClosesTheIssueAndClearsTheVisit) {
    const std::uint32_t group = AddGroup("Vissza", 0);
    const std::uint32_t code = FreeCode();
    const std::string holder = AddHolder(code);
    const std::string typed = std::to_string(code);

    // A free card needs no take-back.
    EXPECT_FALSE(TakeBack(typed));
    EXPECT_EQ(m_desk.informed,
              (std::vector<std::string>{std::string(kCardFreeMessage) + " | KorvantaClient"}));
    EXPECT_TRUE(GuestsOf(holder).empty());

    ASSERT_TRUE(Issue(Request(group, 0, typed)));
    const std::string issue = GuestsOf(holder).at(0).at(0);
    m_desk = {};
    EXPECT_TRUE(TakeBack(typed));
    EXPECT_TRUE(m_desk.told.empty());
    EXPECT_EQ(m_desk.informed,
              (std::vector<std::string>{std::string(kCardTakenBackMessage) + " | KorvantaClient"}));
    const Rows guests = GuestsOf(holder);
    ASSERT_EQ(guests.size(), 2u);
    EXPECT_EQ(guests[1][1], "0");
    // The take-back clears the group and the visit fields AddHolder set (firm 3, plate, note), and
    // sets `centerServerSyncRequest` to 1.
    EXPECT_EQ(m_database.Query(
                  "SELECT `doorGroupId`, `enteredToArea`, `stayInArea`, `vehicleInParkingLot`, `firm`, "
                  "`licensePlate`, `note`, `centerServerSyncRequest` FROM `users` WHERE `id`=" +
                  holder),
              (Rows{{"0", "0", "0", "0", "0", "", "", "1"}}));
    EXPECT_EQ(EventsOf(holder), (Rows{{"65", issue}, {"66", issue}}));

    // Free again: it can be issued anew without a question.
    m_desk = {};
    // With the issue closed, the card is free again, so no still-issued question comes.
    EXPECT_TRUE(Issue(Request(group, 0, typed)));
    EXPECT_TRUE(m_desk.asked.empty());
}

} // namespace
