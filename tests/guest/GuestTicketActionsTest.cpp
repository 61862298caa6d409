// The ticket actions' statements in their order: closing, removing with the chain relinked and a
// district-card use given back, the extra discount, and the supervisor's check that never puts the
// password into a statement.
#include "guest/panel/GuestTicketActions.h"

#include "guest/supervisor/SupervisorCheck.h"
#include "guest/ticket/CGuestFeeRow.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>

namespace {

// Closing walks three guests and writes two statements. Guest 6 has no arrival, so both its
// arrival and leave are stamped. Guest 7 only arrived, so only its leave is stamped. Guest 8
// already left and gets no statement.
TEST(GuestTicketActions, ClosingSkipsGuestsWhoLeft) {
    CGuestFeeRow neverArrived;
    neverArrived.guestId = 6;
    // Copying keeps every other field equal, so each guest differs from the previous one only in
    // the id and the one time field set after it.
    CGuestFeeRow inside = neverArrived;
    inside.guestId = 7;
    inside.arrived = "2024-05-15 08:00:00";
    CGuestFeeRow left = inside;
    left.guestId = 8;
    left.leaved = "2024-05-15 09:00:00";
    FakeSqlSession session;
    EXPECT_TRUE(CloseGuests(session, {neverArrived, inside, left}));
    EXPECT_EQ(session.Statements(),
              (std::vector<std::string>{"UPDATE `guests` SET `arrived`=NOW(), `leaved`=NOW() WHERE `id`=6",
                                        "UPDATE `guests` SET `leaved`=NOW() WHERE `id`=7"}));
}

TEST(GuestTicketActions, RemovingTheRootMakesTheNextRowTheRoot) {
    FakeSqlSession session;
    // The fake answers any statement that contains the given text. Guest 5 is unpaid (basePayed
    // 0), has user 251 and linkTo 0, which makes it the ticket's root.
    session.AnswerRows("WHERE `id`='5' AND `doorGroup`!=0", {{"0", "251", "0"}});
    // Only guest 5 has a district-card use (event 81). Its note, cut at the first semicolon, is
    // written back as event 82. Guest 7 has no answer here, so no 82 row appears for it.
    session.AnswerRows("`event`='81' AND `guestId`='5'", {{"Kártyaszám/név: 123456/Kiss Éva;"}});
    session.AnswerRows("WHERE `linkTo`='5' ORDER BY", {{"6"}});
    // Guest 9 has basePayed 1, so after its SELECT nothing else is written for it.
    session.AnswerRows("WHERE `id`='9' AND `doorGroup`!=0", {{"1", "259", "8"}}); // paid: stays
    // Guest 7 is unpaid and linked to 6. Its removal ends with the rows linked to 7 being pointed
    // at 6.
    session.AnswerRows("WHERE `id`='7' AND `doorGroup`!=0", {{"0", "257", "6"}});
    std::uint32_t ticketId = 5;
    // The ticket id is passed by reference and comes back as 6. That is the row picked by ordering
    // on (`doorGroup`=0) and then `id`, so rows still in a door group come first.
    EXPECT_TRUE(RemoveGuests(session, {5, 9, 7}, ticketId));
    EXPECT_EQ(ticketId, 6U);
    // For each removed guest the order is: the SELECT, event 66, the event-81 lookup, the optional
    // event 82, clearing the guest's door group and program, then clearing the user's door group.
    // Relinking comes last.
    EXPECT_EQ(
        session.Statements(),
        (std::vector<std::string>{
            "SELECT `basePayed`, `userId`, `linkTo` FROM `guests` WHERE `id`='5' AND `doorGroup`!=0",
            "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`) VALUES (NOW(), '66', '251', '5')",
            "SELECT SUBSTRING(`note`,1,POSITION(';' IN `note`)) FROM `eventlist` WHERE `event`='81' AND "
            "`guestId`='5' LIMIT 1",
            "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, `note`) VALUES (NOW(), '82', "
            "'251', "
            "'5', 'Kártyaszám/név: 123456/Kiss Éva;')",
            "UPDATE `guests` SET `doorGroup`='0', `programId`='0' WHERE `id`='5'",
            "UPDATE `users` SET `doorGroupId`='0' WHERE `id`=(SELECT `userId` FROM `guests` WHERE `id`='5')",
            "SELECT `id` FROM `guests` WHERE `linkTo`='5' ORDER BY (`doorGroup`=0), `id` LIMIT 1",
            "UPDATE `guests` SET `linkTo`='0' WHERE `id`='6'",
            "SELECT `basePayed`, `userId`, `linkTo` FROM `guests` WHERE `id`='9' AND `doorGroup`!=0",
            "SELECT `basePayed`, `userId`, `linkTo` FROM `guests` WHERE `id`='7' AND `doorGroup`!=0",
            "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`) VALUES (NOW(), '66', '257', '7')",
            "SELECT SUBSTRING(`note`,1,POSITION(';' IN `note`)) FROM `eventlist` WHERE `event`='81' AND "
            "`guestId`='7' LIMIT 1",
            "UPDATE `guests` SET `doorGroup`='0', `programId`='0' WHERE `id`='7'",
            "UPDATE `users` SET `doorGroupId`='0' WHERE `id`=(SELECT `userId` FROM `guests` WHERE `id`='7')",
            "UPDATE `guests` SET `linkTo`='6' WHERE `linkTo`='7'"}));
}

// Guest 6 is unpaid and gets an event 76 with the percent and the clerk's name in the note, plus
// its preference set to 10. Guest 7 has basePayed 1 and is only read.
TEST(GuestTicketActions, ExtraDiscountForUnpaidGuestsOnly) {
    FakeSqlSession session;
    session.AnswerRows("WHERE `id`='6'", {{"0", "252"}});
    session.AnswerRows("WHERE `id`='7'", {{"1", "253"}});
    // The percent text "10%" is read as the number 10.
    EXPECT_EQ(ExtraDiscountPercent("10%"), 10U);
    EXPECT_TRUE(GrantExtraDiscount(session, {6, 7}, 10, "Kovács Anna"));
    EXPECT_EQ(session.Statements(),
              (std::vector<std::string>{"SELECT `basePayed`, `userId` FROM `guests` WHERE `id`='6'",
                                        "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, "
                                        "`note`) VALUES (NOW(), '76', '252', "
                                        "'6', 'ID: 6; Kedvezmény: 10%; Ügyintéző: Kovács Anna;')",
                                        "UPDATE `guests` SET `preferenceInPercent`='10' WHERE `id`='6'",
                                        "SELECT `basePayed`, `userId` FROM `guests` WHERE `id`='7'"}));
}

// This login accepts only the name "fonok" with the password "titok".
class ScriptedLogin final : public ISupervisorLogin {
public:
    bool LogsIn(const std::string& name, const std::string& password) override {
        return name == "fonok" && password == "titok";
    }
};

TEST(GuestTicketActions, SupervisorNeedsTheLoginAndTheAdminEditRight) {
    const struct {
        const char* why;
        const char* password;
        const char* rightsEditor;
        SupervisorAnswer answer;
    } cases[] = {
        {"right password, admin edit right", "titok", "4", SupervisorAnswer::kGranted},
        {"wrong password", "rossz", "4", SupervisorAnswer::kRefused},
        {"admin only as a view right", "titok", "0", SupervisorAnswer::kRefused},
    };
    for (const auto& c : cases) {
        FakeSqlSession session;
        // The rightsEditor value decides the outcome even when the password is right: "4" grants
        // and "0" refuses.
        session.AnswerRows("rightsEditor", {{c.rightsEditor}});
        ScriptedLogin login;
        EXPECT_EQ(CheckSupervisor(login, session, "fonok", c.password), c.answer) << c.why;
        // No statement may contain the password text, whatever the outcome.
        for (const std::string& statement : session.Statements())
            EXPECT_EQ(statement.find(c.password), std::string::npos) << c.why;
    }
}

} // namespace
