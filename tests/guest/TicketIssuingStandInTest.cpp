// The ticket issuing panel against the stand-in server of the `devserver` fixture: the groups it
// offers (on their days only, names told apart), plain items issued as one chain with their events,
// pre-printed codes activated into their own group or refused, and printed tickets whose fresh codes
// an independent reader finds stored, on a PDF page and on an image.
#include "common/SecureRandom.h"
#include "guest/issuing/BarcodeIssuing.h"
#include "guest/issuing/IssuedTicketPrinting.h"
#include "guest/issuing/IssuingLists.h"
#include "guest/printing/CTicketPrinter.h"
#include "net/CServerConnection.h"
#include "tests/guest/BarcodeReader.h"
#include "tests/guest/PrintTestTargets.h"
#include "tests/guest/ScriptedIssuingDesk.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/support/TemporaryDirectory.h"
#include "views/frame/CServerSqlSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A ten-digit code of the test's own.
std::uint32_t FreshCode() {
    // Any draw of at least 1000000000 stays ten digits, and clearing the low four bits keeps it
    // there because 1000000000 is itself a multiple of 16. The result ends in a zero nibble, so
    // the test's first + 1 to first + 3 neither overflow nor change block. A failed draw gives 1
    // and so 1000000000 every time.
    return std::max<std::uint32_t>(SecureRandomUint32().value_or(1), 1000000000u) & 0xFFFFFFF0u;
}

class TicketIssuingOnStandIn : public testing::Test {
protected:
    void SetUp() override {
        AimAtStandIn(m_connection, m_info);
        ASSERT_TRUE(m_connection.Connect());
    }

    // LAST_INSERT_ID is per database connection, so it must be read through the same m_database
    // that ran the insert. It is returned as text, and callers convert it where they need a
    // number.
    std::string Insert(const std::string& statement) {
        m_database.Execute(statement);
        return m_database.QueryValue("SELECT LAST_INSERT_ID()");
    }

    // A guest door group of the test's own, removed at the end.
    CGuestDoorGroup AddGroup(const std::string& name, std::uint32_t baseUnits, bool ticketPrinting,
                             std::uint32_t accessCount = 0, const std::string& days = "127") {
        // The struct mirrors the inserted row, with maxUnits equal to baseUnits, so tests can
        // compare the server's view against it.
        CGuestDoorGroup group;
        group.name = name;
        group.unitPrice = 1000;
        group.baseUnits = baseUnits;
        group.maxUnits = baseUnits;
        group.minGroupMembers = 1;
        group.validDays = 1;
        group.accessCount = accessCount;
        group.ticketPrinting = ticketPrinting;
        group.id = static_cast<std::uint32_t>(std::stoul(Insert(
            "INSERT INTO `doorgroups` (`name`, `guestUnitPrice`, `guestBaseUnits`, `guestMaxUnits`, "
            "`guestMinGroupMembers`, `guestValidForDays`, `guestNumAccessRights`, `guestSelectableOnDays`) "
            "VALUES ('" +
            name + "', 1000, " + std::to_string(baseUnits) + ", " + std::to_string(baseUnits) + ", 1, 1, " +
            std::to_string(accessCount) + ", " + days + ")")));
        // `days` is a bit mask with one bit per weekday. 127 sets all seven bits.
        const std::string id = std::to_string(group.id);
        // Only ticket-printing groups get the extra attribute row. The delete for it is registered
        // either way, and it removes nothing otherwise.
        if (ticketPrinting)
            m_database.Execute(
                "INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) VALUES (" +
                id + ", 7, 'IGEN')");
        // doorgroups is registered first so it is deleted last, after every row that points at the
        // group.
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + id);
        m_cleanup.Add("DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId`=" + id);
        // Run last added first: the events go before the rows they name.
        m_cleanup.Add("DELETE FROM `guests` WHERE `doorGroup`=" + id);
        m_cleanup.Add(
            "DELETE FROM `eventlist` WHERE `event`=65 AND `guestId` IN (SELECT `id` FROM `guests` WHERE "
            "`doorGroup`=" +
            id + ")");
        return group;
    }

    // A guest user holding `code`, removed at the end.
    std::string AddCodeHolder(std::uint32_t code, bool ticket, std::uint32_t doorGroup = 0) {
        // doorGroup 0 leaves the user without a group of its own. The issuing test then puts such
        // a code into the chosen group.
        const std::string id = Insert(
            "INSERT INTO `users` (`name`, `cardCode`, `guest`, `isTicket`, `doorGroupId`) "
            "VALUES ('Előnyomott jegy', " +
            std::to_string(code) + ", 1, " + (ticket ? "1" : "0") + ", " + std::to_string(doorGroup) + ")");
        m_cleanup.Add("DELETE FROM `users` WHERE `id`=" + id);
        return id;
    }

    // The request is taken by value, so the fixed validity, name and note overwrite whatever the
    // caller set. Each call opens a fresh session. m_chainTail is handed over so new guest rows
    // link after it, and the plain-items test expects it to end on the newest row's id.
    BarcodeIssueOutcome Issue(BarcodeIssueRequest request, IIssuingDesk& desk,
                              const TicketCodeSource& codes = DrawTicketCode) {
        request.validFrom = "2030-01-02 00:00:00";
        request.validTo = "2030-01-02 23:59:59";
        request.guestName = "Próba Péter";
        request.guestNote = "it's a note";
        CServerSqlSession session(m_connection, 3);
        return IssueBarcodes(request, session, desk, m_chainTail, codes);
    }

    // The two date columns come back as "1" or "0" for set or unset. Ordering by id puts the rows
    // in the order they were issued.
    Rows GuestsOf(const CGuestDoorGroup& group) {
        return m_database.Query(
            "SELECT `id`, `userId`, `linkTo`, `arrived`<>'0000-00-00 00:00:00', "
            "`leaved`<>'0000-00-00 00:00:00', `name`, `note`, `userValidTo` FROM `guests` "
            "WHERE `doorGroup`=" +
            std::to_string(group.id) + " ORDER BY `id`");
    }

    // Members initialise in declaration order, so m_info is ready before m_database uses it.
    // m_database is constructed before m_cleanup and destroyed after it.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    CServerConnection m_connection;
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    // 0 means no chain yet for each test.
    std::uint32_t m_chainTail = 0;
};

TEST_F(TicketIssuingOnStandIn, OffersTheGroupsSelectableNowWithNamesToldApart) {
    // MySQL's DAYOFWEEK gives 1 for Sunday to 7 for Saturday. Subtracting 1 turns it into the bit
    // index 0 to 6 of the days mask, taken from the server's own clock.
    const int today = std::stoi(m_database.QueryValue("SELECT DAYOFWEEK(NOW()) - 1"));
    const std::string name = DevServerDatabase::UniqueName("Kínálat");
    const CGuestDoorGroup always = AddGroup(name + "/A", 0, false);
    // Clears only today's bit. For a Wednesday, 3: 127 & ~8 = 119.
    const CGuestDoorGroup notToday = AddGroup(name + "/B", 0, false, 0, std::to_string(127 & ~(1 << today)));
    const CGuestDoorGroup twin1 = AddGroup(name + "/C", 0, false);
    // Same name as twin1. The list tells it apart as "/C (2)", in id order.
    const CGuestDoorGroup twin2 = AddGroup(name + "/C", 0, false);

    const auto offered = [&](bool everyNtakState) {
        CServerSqlSession session(m_connection, 3);
        const IssuingLists lists = ReadIssuingLists(session, {everyNtakState, {}});
        EXPECT_TRUE(lists.failures.empty());
        EXPECT_TRUE(lists.titleRows.has_value());
        // at(0) throws when there are no choices, which gtest reports as a failure.
        EXPECT_EQ(lists.issuerChoices.value_or(std::vector<std::string>{}).at(0),
                  "[0000000000] Kézi bevitel / HID módos olvasó");
        std::vector<std::pair<std::uint32_t, std::string>> ours;
        for (const CGuestDoorGroup& group : lists.groups)
            if (group.name.starts_with(name))
                ours.emplace_back(group.id, group.name);
        return ours;
    };
    // B is missing because its mask lacks today's bit.
    EXPECT_EQ(offered(true),
              (std::vector<std::pair<std::uint32_t, std::string>>{
                  {always.id, name + "/A"}, {twin1.id, name + "/C"}, {twin2.id, name + "/C (2)"}}));
    (void)notToday;
    // Without a ready program no group of ours passes the tourism data check.
    EXPECT_TRUE(offered(false).empty());
}

TEST_F(TicketIssuingOnStandIn, PlainItemsFormOneChainWithTheirEvents) {
    const CGuestDoorGroup group = AddGroup(DevServerDatabase::UniqueName("Tétel"), 0, false);
    // The ticket's newest row was deleted meanwhile: the items start a new chain.
    m_chainTail = static_cast<std::uint32_t>(
        std::stoul(m_database.QueryValue("SELECT MAX(`id`) + 1000000 FROM `guests`")));
    ScriptedIssuingDesk desk;
    BarcodeIssueRequest request;
    request.group = &group;
    // Read as a count here: three items.
    request.firstText = "3";
    request.programId = 2;
    const BarcodeIssueOutcome outcome = Issue(request, desk);
    EXPECT_EQ(outcome.issued, 3);
    // The group does not print tickets, so the desk is neither told anything nor asked to print.
    EXPECT_TRUE(desk.told.empty());
    EXPECT_TRUE(desk.printed.empty());

    const Rows guests = GuestsOf(group);
    ASSERT_EQ(guests.size(), 3u);
    // The first row starts a new chain with linkTo 0, and each later row links to the one before
    // it.
    std::string previous = "0";
    for (const auto& row : guests) {
        EXPECT_EQ(row[1], "0") << "no user";
        EXPECT_EQ(row[2], previous) << "linked to the row before";
        EXPECT_EQ(row[3], "1") << "arrived now";
        EXPECT_EQ(row[4], "1") << "left now";
        EXPECT_EQ(row[5], "Próba Péter");
        EXPECT_EQ(row[6], "it's a note");
        EXPECT_EQ(row[7], "2030-01-02 23:59:59");
        previous = row[0];
    }
    EXPECT_EQ(std::to_string(m_chainTail), guests[2][0]);
    // Each item gets exactly one event 65 with no user, in issue order.
    const Rows events =
        m_database.Query("SELECT `guestId`, `userId` FROM `eventlist` WHERE `event`=65 AND `guestId` "
                         "IN (" +
                         guests[0][0] + ", " + guests[1][0] + ", " + guests[2][0] + ") ORDER BY `id`");
    EXPECT_EQ(events, (Rows{{guests[0][0], "0"}, {guests[1][0], "0"}, {guests[2][0], "0"}}));
}

TEST_F(TicketIssuingOnStandIn, PrePrintedCodesAreActivatedOnceIntoTheirOwnGroup) {
    // chosen has an access count of 0 and own has 2. The stored user rows below show both values
    // carried over.
    const CGuestDoorGroup chosen = AddGroup(DevServerDatabase::UniqueName("Karszalag"), 2, false);
    const CGuestDoorGroup own = AddGroup(DevServerDatabase::UniqueName("Saját"), 2, false, 2);
    const std::uint32_t first = FreshCode();
    const std::string preGrouped = AddCodeHolder(first, true, own.id);
    const std::string plain = AddCodeHolder(first + 1, true);
    // The four codes cover every case: a ticket with its own group, a ticket without a group, a
    // card, and no holder.
    const std::string card = AddCodeHolder(first + 2, false);
    // first + 3 is no one's.
    ScriptedIssuingDesk desk;
    BarcodeIssueRequest request;
    request.group = &chosen;
    request.quantityMode = false;
    request.firstText = std::to_string(first);
    request.secondText = "4";
    // secondText "4" spans first to first + 3. Only the two tickets are issued, and the card and
    // the unknown code each get one message in code order.
    EXPECT_EQ(Issue(request, desk).issued, 2);
    EXPECT_EQ(desk.told, (std::vector<std::string>{kCodeOfCardMessage, kCodeNotFoundMessage}));

    const Rows own_ = GuestsOf(own);
    ASSERT_EQ(own_.size(), 1u);
    EXPECT_EQ(own_[0][1], preGrouped);
    // Unlike plain items, an activated code's guest has not left.
    EXPECT_EQ(own_[0][4], "0") << "not left";
    const Rows chosen_ = GuestsOf(chosen);
    ASSERT_EQ(chosen_.size(), 1u);
    EXPECT_EQ(chosen_[0][1], plain);
    // The two activations form one chain across both groups, linked in code order.
    EXPECT_EQ(chosen_[0][2], own_[0][0]) << "one chain";
    EXPECT_EQ(
        m_database.Query("SELECT `doorGroupId`, `validFrom`, `validTo`, `accessMode`, `numAccessRightsLeft` "
                         "FROM `users` WHERE `id` IN (" +
                         preGrouped + ", " + plain + ") ORDER BY `id`"),
        (Rows{{std::to_string(own.id), "2030-01-02 00:00:00", "2030-01-02 23:59:59", "3", "2"},
              {std::to_string(chosen.id), "2030-01-02 00:00:00", "2030-01-02 23:59:59", "1", "0"}}));

    // Activated before: the operator is asked, Yes shows its ticket, and nothing is added.
    request.secondText = "2";
    // Only told is cleared. asked and shownCodes keep growing across the three runs, so the
    // expectations below list everything so far.
    desk.told.clear();
    // "2" covers just the two activated codes, so neither the card nor the unknown code is reached
    // and told stays empty.
    const BarcodeIssueOutcome shown = Issue(request, desk);
    EXPECT_EQ(shown.issued, 0);
    EXPECT_TRUE(shown.ticketShown);
    EXPECT_EQ(desk.asked, (std::vector<std::string>{kAlreadyActivatedQuestion, kAlreadyActivatedQuestion}));
    EXPECT_EQ(desk.shownCodes, (std::vector<std::uint32_t>{first, first + 1}));
    EXPECT_TRUE(desk.told.empty());
    EXPECT_EQ(GuestsOf(own).size() + GuestsOf(chosen).size(), 2u);

    // A Yes the guest payment panel could not follow (no ticket shown) counts no ticket shown.
    desk.showTicket = false;
    // Only `first` is covered. The desk is still asked to show it, so it is appended to
    // shownCodes, but the false answer leaves ticketShown false.
    request.secondText = "1";
    EXPECT_FALSE(Issue(request, desk).ticketShown);
    EXPECT_EQ(desk.shownCodes, (std::vector<std::uint32_t>{first, first + 1, first}));
    EXPECT_EQ(GuestsOf(own).size() + GuestsOf(chosen).size(), 2u);
    (void)card;
}

// Prints each ticket to a PDF file and to an image, as a printer would, and reads the codes back.
class ReadBackDesk final : public IIssuingDesk {
public:
    // Every ticket overwrites the same PDF file, and it is read back before the next ticket.
    explicit ReadBackDesk(std::string folder) : m_pdf(std::move(folder) + "/ticket.pdf") {}
    void Tell(const std::string& text, bool) override { told.push_back(text); }
    // Never asked in the printing test. Answering no keeps nothing shown.
    bool AskShowActivatedTicket(const std::string&) override { return false; }
    bool ShowTicketForCard(std::uint32_t) override { return false; }
    // Each ticket is printed twice, and the codes are read from both outputs. A failed print
    // returns false before printedCodes grows, so the vectors stay in step only when every print
    // succeeds.
    bool PrintTicket(const IssuedTicketPrint& ticket) override {
        CTicketPrinter printer;
        {
            // The braces end the PDF target before the image target is made, so each
            // PrintIssuedTicket call meets just one of them.
            PdfPrintTarget pdf(m_pdf, 80, 250);
            if (!PrintIssuedTicket(printer, ticket))
                return false;
            fromPdf.push_back(ReadBarcodes(RasterisePdf(m_pdf, 300)));
        }
        ImagePrintTarget image(80, 250, 12);
        if (!PrintIssuedTicket(printer, ticket))
            return false;
        fromImage.push_back(ReadBarcodes(image.Image()));
        printedCodes.push_back(ticket.codeText);
        return true;
    }

    // Each successful ticket adds one entry to every vector, so an index names the same ticket in
    // each.
    std::vector<std::string> told;
    std::vector<std::vector<std::string>> fromPdf;
    std::vector<std::vector<std::string>> fromImage;
    std::vector<std::string> printedCodes;

private:
    std::string m_pdf;
};

TEST_F(TicketIssuingOnStandIn, PrintedTicketsCarryFreshCodesThatReadBackAsStored) {
    const CGuestDoorGroup group = AddGroup(DevServerDatabase::UniqueName("Egyutas"), 1, true);
    const std::uint32_t held = FreshCode();
    // A card user already holds this code, so issuing must not reuse it.
    AddCodeHolder(held, false);
    // The first code drawn is held by a user: it is drawn again.
    bool first = true;
    // std::exchange returns the old flag and clears it, so only the first draw yields `held`.
    const TicketCodeSource codes = [&]() -> std::optional<std::uint32_t> {
        if (std::exchange(first, false))
            return held;
        return DrawTicketCode();
    };
    TemporaryDirectory folder;
    ReadBackDesk desk(folder.Path());
    BarcodeIssueRequest request;
    request.group = &group;
    request.firstText = "2";
    request.ticketPrintingMode = true;
    const BarcodeIssueOutcome outcome = Issue(request, desk, codes);
    // This is added after issuing, because the users exist only now. Being added last, it runs
    // before the guests delete, while its subquery can still find their ids.
    m_cleanup.Add("DELETE FROM `users` WHERE `id` IN (SELECT `userId` FROM `guests` WHERE `doorGroup`=" +
                  std::to_string(group.id) + ")");
    EXPECT_EQ(outcome.issued, 2);
    EXPECT_TRUE(desk.told.empty());

    const Rows stored = m_database.Query("SELECT u.`cardCode`, u.`isTicket`, u.`accessMode`, "
                                         "u.`numAccessRightsLeft`, u.`doorGroupId` FROM `guests` g "
                                         "JOIN `users` u ON u.`id`=g.`userId` WHERE g.`doorGroup`=" +
                                         std::to_string(group.id) + " ORDER BY g.`id`");
    ASSERT_EQ(stored.size(), 2u);
    ASSERT_EQ(desk.printedCodes.size(), 2u);
    for (std::size_t ticket = 0; ticket < 2; ++ticket) {
        const std::string& code = stored[ticket][0];
        // Ten digits or more.
        EXPECT_GE(std::stoull(code), 1000000000ull);
        EXPECT_NE(code, std::to_string(held));
        // The stored code, the code handed to the printer and the code read from each output must
        // all agree.
        EXPECT_EQ(desk.printedCodes[ticket], code);
        EXPECT_EQ(desk.fromPdf[ticket], std::vector<std::string>{code}) << "PDF";
        EXPECT_EQ(desk.fromImage[ticket], std::vector<std::string>{code}) << "image";
        // One entry as a one-way ticket, then the group's own access count (unlimited) replaces it.
        EXPECT_EQ(stored[ticket][1], "1");
        EXPECT_EQ(stored[ticket][2], "1");
        EXPECT_EQ(stored[ticket][3], "0");
        EXPECT_EQ(stored[ticket][4], std::to_string(group.id));
    }
}

} // namespace
