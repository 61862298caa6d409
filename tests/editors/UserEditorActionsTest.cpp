// The user editor's server actions against a recording session: the random PIN, the proposed pass
// period and the pass payment.
#include "editors/users/UserEditorActions.h"

#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "tests/views/support/FakeSqlSession.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// Candidates in the order given; afterwards the budget is spent.
PinDraw Draws(std::deque<std::uint32_t> candidates, std::vector<std::uint32_t> inList = {}) {
    // Both lambdas share the queue, so the exhaustion check sees what the random source has taken;
    // random must not be called once the queue is empty, and the third lambda answers whether a
    // PIN is in the list.
    auto queue = std::make_shared<std::deque<std::uint32_t>>(std::move(candidates));
    return {
        [queue]() -> std::optional<std::uint32_t> {
            const std::uint32_t next = queue->front();
            queue->pop_front();
            return next;
        },
        [queue] { return queue->empty(); },
        [inList](std::uint32_t pin) { return std::find(inList.begin(), inList.end(), pin) != inList.end(); }};
}

TEST(UserEditorActionsTest, APinIsOneNoUserAndNoListRowHoldsComparedAsNumbers) {
    FakeSqlSession session;
    // 123 is stored as "0123" by the PIN edit: the comparison is by number, so it is found.
    session.AnswerRows("`pinCode`=123 ", {{"123"}});
    // 10000 reduces to 0 and is skipped without a query, 20123 reduces to 123 and is found in
    // users, 777 passes the query but is in the list, so 4242 is the first free one.
    EXPECT_EQ(DrawUnusedPin(session, Draws({10000, 20123, 777, 4242}, {777})), 4242u);
    EXPECT_EQ(session.Statements(),
              (std::vector<std::string>{BuildPinTakenStatement(123), BuildPinTakenStatement(777),
                                        BuildPinTakenStatement(4242)}))
        << "0 is drawn again without asking";
    EXPECT_EQ(BuildPinTakenStatement(123), "SELECT `pinCode` FROM `users` WHERE `pinCode`=123 LIMIT 1");
}

TEST(UserEditorActionsTest, APinDrawGivesUpWhenTheBudgetOrTheLinkOrTheRandomSourceFails) {
    FakeSqlSession full;
    // Every check finds a row, so all three candidates are taken and the draw gives 0 once the
    // queue is empty.
    full.AnswerRows("`pinCode`=", {{"1"}});
    EXPECT_EQ(DrawUnusedPin(full, Draws({1, 2, 3})), 0u);

    FakeSqlSession failing;
    // Every statement holding a PIN check fails.
    failing.FailWhenContains("`pinCode`=");
    EXPECT_EQ(DrawUnusedPin(failing, Draws({5, 6})), 0u) << "a failed check never offers the candidate";

    FakeSqlSession closed;
    // The session cannot open, so no statement is sent at all.
    closed.ScriptOpens({ISqlSession::OpenResult::kNoConnection});
    EXPECT_EQ(DrawUnusedPin(closed, Draws({5})), 0u);
    EXPECT_TRUE(closed.Statements().empty());

    FakeSqlSession session;
    PinDraw noRandom = Draws({5});
    // The random source yields nothing even though a candidate is left.
    noRandom.random = [] { return std::optional<std::uint32_t>(); };
    EXPECT_EQ(DrawUnusedPin(session, noRandom), 0u);
}

TEST(UserEditorActionsTest, ThePassPeriodIsTheGroupsUnitsTimesTheTimeUnit) {
    FakeSqlSession session;
    // Door group 3 answers 30 units of 1440 minutes each, so the period is 43200 minutes.
    session.AnswerRows("`id`='3'", {{"30", "1440"}});
    EXPECT_EQ(ReadPassPeriodMinutes(session, 3), 30LL * 1440);
    // An id with no row gives no period.
    EXPECT_EQ(ReadPassPeriodMinutes(session, 4), std::nullopt) << "no such door group";
    EXPECT_EQ(session.Statements().front(),
              "SELECT `guestBaseUnits`, (SELECT `value` from `config` WHERE `name`='timeUnitInMins' LIMIT 1) "
              "FROM `doorgroups` WHERE `id`='3' LIMIT 1");
}

class PassPaymentTest : public ::testing::Test {
protected:
    PassPaymentResult Pay(bool yes, bool booked) {
        const PassPaymentSteps steps{[this, yes](const std::string& question) {
                                         questions.push_back(question);
                                         return yes;
                                     },
                                     [this, booked](std::uint32_t userId, std::int32_t amount) {
                                         payments.emplace_back(userId, amount);
                                         return booked;
                                     }};
        return PayForPass(session, steps, purchase);
    }

    FakeSqlSession session;
    PassPurchase purchase{"[0000000003] Havi bérlet", 42, "2024-03-01 00:00:00", "2024-03-31 00:00:00",
                          "Biztosan folytatja?"};
    std::vector<std::string> questions;
    std::vector<std::pair<std::uint32_t, std::int32_t>> payments;
};

TEST_F(PassPaymentTest, APaidPassStoresItsValidityWithTheAuditRowAndAsksTheAmountBooked) {
    // The question shows the amount rounded to the deposit unit, as it is booked.
    const int roundTo = g_depositRoundTo;
    // Restored before the assertions below, since a failing ASSERT returns early and would leave
    // the global changed for other tests.
    g_depositRoundTo = 100;
    // 12049 rounded to the deposit unit of 100 is 12000, which both the question and the payment
    // carry.
    session.AnswerRows("`monthlyPrice`", {{"12049", "Ft"}});
    EXPECT_EQ(Pay(true, true), PassPaymentResult::kStored);
    g_depositRoundTo = roundTo;
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "[0000000003] Havi bérlet -> 12000 Ft\n\nBiztosan folytatja?");
    EXPECT_EQ(payments, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{42, 12000}}));
    const std::string update = "UPDATE `users` SET `validFrom`='2024-03-01 00:00:00', `validTo`='2024-03-31 "
                               "00:00:00' WHERE `id`='42'";
    const std::vector<std::string>& sent = session.Statements();
    // After the statement at index 0 come the update and then its audit row.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], update);
    EXPECT_EQ(sent[2], BuildAuditQuery(update));
}

TEST_F(PassPaymentTest, NothingIsStoredUnlessTheOperatorAgreesAndThePaymentIsBooked) {
    // No price row is answered yet, so no question is asked.
    EXPECT_EQ(Pay(true, true), PassPaymentResult::kNotOffered) << "no door group row";
    EXPECT_TRUE(questions.empty());
    session.AnswerRows("`monthlyPrice`", {{"12000", "Ft"}});
    // Declined and unbooked payments stop before any UPDATE.
    EXPECT_EQ(Pay(false, true), PassPaymentResult::kDeclined);
    EXPECT_EQ(Pay(true, false), PassPaymentResult::kNotPaid);
    for (const std::string& statement : session.Statements())
        EXPECT_EQ(statement.find("UPDATE"), std::string::npos) << statement;
}

TEST_F(PassPaymentTest, APaymentWhoseValidityTheServerRefusedIsToldWithTheUserAndThePeriod) {
    session.AnswerRows("`monthlyPrice`", {{"12000", "Ft"}});
    // The payment is booked, but the validity update fails.
    session.FailWhenContains("UPDATE `users`");
    EXPECT_EQ(Pay(true, true), PassPaymentResult::kPaidNotStored);
    EXPECT_EQ(payments.size(), 1u);
    const std::string told = PaidNotStoredText(purchase);
    // The text carries the user id padded to ten digits, 42 as 0000000042, and the period.
    EXPECT_NE(told.find("0000000042"), std::string::npos);
    EXPECT_NE(told.find("2024-03-01 00:00:00 - 2024-03-31 00:00:00"), std::string::npos);
}

} // namespace
