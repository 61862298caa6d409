// One click of the issue button on a recording session: refusals write nothing, a ticket that
// cannot be printed is not sold, and a printed ticket the server did not take is told.
#include "guest/issuing/BarcodeIssuing.h"
#include "guest/issuing/IssuingPanelRules.h"
#include "tests/guest/ScriptedIssuingDesk.h"
#include "tests/views/support/FakeSqlSession.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A session counts as written to if any statement begins with INSERT, UPDATE or DELETE, matched by
// upper-case prefix.
bool Wrote(const FakeSqlSession& session) {
    return std::any_of(session.Statements().begin(), session.Statements().end(),
                       [](const std::string& statement) {
                           return statement.starts_with("INSERT") || statement.starts_with("UPDATE") ||
                                  statement.starts_with("DELETE");
                       });
}

// The statements that begin with head, in the order the session recorded them.
std::vector<std::string> StartingWith(const FakeSqlSession& session, const std::string& head) {
    std::vector<std::string> found;
    for (const std::string& statement : session.Statements())
        if (statement.starts_with(head))
            found.push_back(statement);
    return found;
}

class IssuingClick : public testing::Test {
protected:
    // Group 17 issues up to 2 units at 1000 each with ticket printing, and the request asks for 3
    // tickets in quantity mode. The session reads back 901 for LAST_INSERT_ID() and 5 for the
    // guests id lookup, so the tests can trace the ids written into each row.
    IssuingClick() {
        group.id = 17;
        group.name = "Parkolás / Vendég / Retúr jegy";
        group.baseUnits = 1;
        group.maxUnits = 2;
        group.unitPrice = 1000;
        group.ticketPrinting = true;
        group.minGroupMembers = 1;
        request.group = &group;
        request.firstText = "3";
        request.quantityMode = true;
        request.ticketPrintingMode = true;
        request.validFrom = "2024-03-30 00:00:00";
        request.validTo = "2024-03-30 23:59:59";
        session.AnswerRows("LAST_INSERT_ID()", {{"901"}});
        session.AnswerRows("FROM `guests` WHERE `id`=", {{"5"}});
    }

    BarcodeIssueOutcome Click() {
        // Every code drawn is 2500000000, above the signed 32-bit range, so all three tickets
        // carry the same code.
        return IssueBarcodes(request, session, desk, chainTail,
                             [] { return std::optional<std::uint32_t>(2500000000u); });
    }

    CGuestDoorGroup group;
    BarcodeIssueRequest request;
    FakeSqlSession session;
    ScriptedIssuingDesk desk;
    // IssueBarcodes moves it to 901 after a sale and leaves it at 5 when nothing is sold.
    std::uint32_t chainTail = 5;
};

TEST_F(IssuingClick, RefusalsComeBeforeAnyWrite) {
    struct Case {
        bool noGroup;
        const char* first;
        const char* limit;
        std::string told;
    };
    // Each case gets its own session and desk, so its message and statements are checked alone;
    // without a configured limit the refusal names 50 as the maximum, and 0, 51 or, with a limit
    // of 5, 6 are refused.
    for (const Case& c : std::initializer_list<Case>{
             {true, "3", "", kNoGroupChosenMessage},
             {false, "0", "", "Ellenőrizze a mennyiséget!"},
             {false, "51", "", "Az egy tranzakcióval kiadható karszalagok száma maximum 50 (51). [!]"},
             {false, "6", "5", "Az egy tranzakcióval kiadható karszalagok száma maximum 5 (6). [!]"},
         }) {
        FakeSqlSession fresh;
        if (*c.limit != 0)
            fresh.AnswerRows("maxArmbandPerTransaction", {{c.limit}});
        ScriptedIssuingDesk told;
        // The fixture's request is shared across cases, so both fields are set every time.
        request.group = c.noGroup ? nullptr : &group;
        request.firstText = c.first;
        const BarcodeIssueOutcome outcome = IssueBarcodes(request, fresh, told, chainTail);
        EXPECT_EQ(told.told, std::vector<std::string>{c.told}) << c.first;
        EXPECT_FALSE(Wrote(fresh)) << c.first;
        EXPECT_TRUE(told.printed.empty());
        EXPECT_EQ(outcome.issued, 0);
        // A refusal never opens the session.
        EXPECT_FALSE(fresh.IsOpen());
    }
}

TEST_F(IssuingClick, PrintedTicketsAreSoldOneByOne) {
    const BarcodeIssueOutcome outcome = Click();
    EXPECT_EQ(outcome.issued, 3);
    EXPECT_TRUE(outcome.clearEdits);
    ASSERT_EQ(desk.printed.size(), 3u);
    EXPECT_EQ(desk.printed[0].codeText, "2500000000");
    EXPECT_EQ(desk.printed[0].groupName, "Parkolás / Vendég / Retúr jegy");
    // A return ticket: counted, two entries, until the group's own access count replaces them.
    EXPECT_EQ(StartingWith(session, "INSERT INTO `users`")[0],
              "INSERT INTO `users` (`cardCode`, `accessMode`, `guest`, `numAccessRightsLeft`, `isTicket`) "
              "VALUES (2500000000, 3, 1, 2, 1)");
    const auto guests = StartingWith(session, "INSERT INTO `guests`");
    ASSERT_EQ(guests.size(), 3u);
    // The first guests row carries 5, the next the 901 that LAST_INSERT_ID() gave for the row
    // before, and chainTail ends at that id.
    EXPECT_NE(guests[0].find(", 5, NOW(), NOW(), "), std::string::npos) << guests[0];
    EXPECT_NE(guests[1].find(", 901, NOW(), NOW(), "), std::string::npos) << guests[1];
    EXPECT_EQ(chainTail, 901u);
    EXPECT_FALSE(session.IsOpen());
}

TEST_F(IssuingClick, ATicketThatCannotBePrintedIsNotSold) {
    // Every print fails: the first ticket's users row, 901, is deleted again, no guests or event
    // rows are written, and chainTail stays 5.
    desk.print = [](const IssuedTicketPrint&) { return false; };
    const BarcodeIssueOutcome outcome = Click();
    EXPECT_EQ(outcome.issued, 0);
    EXPECT_FALSE(outcome.clearEdits);
    EXPECT_EQ(desk.printed.size(), 1u) << "the run stops at the first ticket";
    EXPECT_EQ(desk.told, std::vector<std::string>{std::string(kTicketNotPrintedMessage) + " [!]"});
    EXPECT_TRUE(StartingWith(session, "INSERT INTO `guests`").empty());
    EXPECT_TRUE(StartingWith(session, "INSERT INTO `eventlist`").empty());
    EXPECT_EQ(StartingWith(session, "DELETE"),
              std::vector<std::string>{"DELETE FROM `users` WHERE `id`=901"});
    EXPECT_EQ(chainTail, 5u);

    // An item without a code: nothing was written before its print failed.
    FakeSqlSession items;
    ScriptedIssuingDesk itemDesk;
    itemDesk.print = desk.print;
    // Base units 0 without ticket printing makes an item with an empty code, whose print is tried
    // before any statement.
    group.baseUnits = 0;
    request.ticketPrintingMode = false;
    IssueBarcodes(request, items, itemDesk, chainTail);
    EXPECT_EQ(itemDesk.printed.size(), 1u);
    EXPECT_EQ(itemDesk.printed[0].codeText, "");
    EXPECT_FALSE(Wrote(items));
}

// The customer holds the printed tickets: the operator learns which of them have no row (no door group,
// no charge), once, after the run.
TEST_F(IssuingClick, PrintedTicketsWithoutTheirRowAreTold) {
    // Every guests insert fails after all three tickets printed: none counts as issued, and one
    // warning lists their codes, one per line after the message.
    session.FailWhenContains("INSERT INTO `guests`");
    const BarcodeIssueOutcome outcome = Click();
    EXPECT_EQ(outcome.issued, 0);
    EXPECT_EQ(desk.printed.size(), 3u);
    ASSERT_EQ(desk.told.size(), 1u);
    EXPECT_EQ(desk.told[0],
              std::string(kPrintedWithoutRowMessage) + "2500000000\n2500000000\n2500000000 [!]");
    // Printed items without a code are told as such.
    FakeSqlSession items;
    items.FailWhenContains("INSERT INTO `guests`");
    ScriptedIssuingDesk itemDesk;
    group.baseUnits = 0;
    request.ticketPrintingMode = false;
    // One item, so the warning names a single item, with kPrintedItemWithoutCode where its code
    // would be.
    request.firstText = "1";
    IssueBarcodes(request, items, itemDesk, chainTail);
    EXPECT_EQ(itemDesk.told, std::vector<std::string>{std::string(kPrintedWithoutRowMessage) +
                                                      kPrintedItemWithoutCode + " [!]"});
}

} // namespace
