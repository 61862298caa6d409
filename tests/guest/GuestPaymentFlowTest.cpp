// The order of a guest payment's steps: nothing is recorded before the register confirmed, nothing is
// taken that the server could not record or that is already pending there, no invoice order goes out
// for a sale the register did not take, and money taken but not recorded is never silent.
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "guest/payments/GuestPayments.h"
#include "guest/payments/IPaymentDesk.h"
#include "tests/views/support/FakeSqlSession.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>

namespace {

// Each call is recorded as a step text and answered from the public fields. Whole step lists are
// compared, so both the order and the amounts of pay mode, register and invoice are checked.
class ScriptedDesk final : public IPaymentDesk {
public:
    // When false, the pay-mode question counts as cancelled and the choice is left as it was.
    bool payModeAnswer = true;
    // The method id written into the choice when the pay mode is confirmed.
    std::uint32_t chosenMethod = 3;
    bool saleAnswer = true;
    // What Fits answers for any statement. False stands for a statement the link cannot carry.
    bool fits = true;
    // One text per call. For example, "register 2000/0/0 credit" is an amount of 2000 with nothing
    // sold or redeemed and the credit flag set.
    std::vector<std::string> steps;
    // Every message given to the operator, searched by part with Contains.
    std::vector<std::string> told;

    bool AskPayMode(CPaymentChoice& choice) override {
        steps.push_back("pay mode");
        if (payModeAnswer) {
            choice.methodId = chosenMethod;
            choice.methodIndex = 1;
            choice.methodText = "[03] ATUTALAS";
        }
        return payModeAnswer;
    }
    void WriteInvoice(const CPaymentChoice&, std::int32_t gross, std::int32_t voucher) override {
        steps.push_back("invoice " + std::to_string(gross) + "/" + std::to_string(voucher));
    }
    bool SendSale(std::int32_t amount, std::int32_t sold, std::int32_t redeemed, bool credit) override {
        steps.push_back("register " + std::to_string(amount) + "/" + std::to_string(sold) + "/" +
                        std::to_string(redeemed) + (credit ? " credit" : ""));
        return saleAnswer;
    }
    bool Fits(const std::string&) override { return fits; }
    void Tell(const std::string& text, plat::MessageIcon) override { told.push_back(text); }
};

// Two of these guests, at 1000 for their one unit over the base, make the 2000 seen in every
// register and invoice step below.
CGuestFeeRow LeftGuest(std::uint32_t id) {
    CGuestFeeRow row;
    row.guestId = id;
    row.doorGroupId = 10;
    row.doorGroupName = "Uszoda";
    row.unitPrice = 1000;
    row.baseUnits = 1;
    row.maxUnits = 3;
    row.arrived = "2024-05-15 08:00:00";
    row.leaved = "2024-05-15 10:00:00";
    row.elapsedMinutes = 120; // one unit over
    return row;
}

// A substring match, so a message can be checked by a distinctive part, such as an amount, without
// its whole wording.
bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

// The second text, not the login, is the one that appears as Ügyintéző in the user payment's event
// note.
const PaymentOperator kPayer{"penztar", "Kovács Anna"};

// The fee's pending payments and the planned guests' paid flags, as the server counts them just
// before the sale.
constexpr const char* kPendingCount = "FROM `ts_payments`";
// The two checks are told apart by these FROM parts, so AnswerCount can script each count on its
// own.
constexpr const char* kPaidCount = "FROM `guests`";

// kNone answers a count of 0, kOne answers 1, and kFails makes the count's statement fail.
enum class Count { kNone, kOne, kFails };

void AnswerCount(FakeSqlSession& session, const char* part, Count count) {
    if (count == Count::kFails)
        session.FailWhenContains(part);
    else
        session.AnswerRows(part, {{count == Count::kOne ? "1" : "0"}});
}

TEST(GuestPaymentFlow, StepsOfTheOverBaseFee) {
    g_depositRoundTo = 5;
    // Both guests have left, so the plan holds their two over-base units and no voucher.
    const GuestPaymentPlan plan = PlanOverBasePayment({LeftGuest(21), LeftGuest(22)}, 0);
    // The exact texts of the two checks: ticket 5's over-base payments still pending, then the
    // paid flags of guests 21 and 22.
    const std::vector<std::string> checks = {
        "SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`='5' AND `isOverPay`!=0",
        "SELECT COUNT(*) FROM `guests` WHERE `id` IN ('21', '22') AND `payed`!=0"};
    const struct {
        const char* why;
        bool payMode, sale, fits, insertFails;
        Count pending, paid;
        PaymentOutcome outcome;
        std::vector<std::string> steps;
        std::size_t statements; // the two checks, the insert, the origin, two validities
        const char* told;
    } cases[] = {
        {"recorded",
         true,
         true,
         true,
         false,
         Count::kNone,
         Count::kNone,
         PaymentOutcome::kRecorded,
         {"pay mode", "register 2000/0/0 credit", "invoice 2000/0"},
         6,
         nullptr},
        {"pay mode cancelled",
         false,
         true,
         true,
         false,
         Count::kNone,
         Count::kNone,
         PaymentOutcome::kCancelled,
         {"pay mode"},
         0,
         nullptr},
        {"register refused: no invoice order",
         true,
         false,
         true,
         false,
         Count::kNone,
         Count::kNone,
         PaymentOutcome::kNotTaken,
         {"pay mode", "register 2000/0/0 credit"},
         2,
         nullptr},
        {"another desk's payment pending",
         true,
         true,
         true,
         false,
         Count::kOne,
         Count::kNone,
         PaymentOutcome::kPending,
         {"pay mode"},
         1,
         kPaymentPendingMessage},
        {"the pending count failed",
         true,
         true,
         true,
         false,
         Count::kFails,
         Count::kNone,
         PaymentOutcome::kPending,
         {"pay mode"},
         1,
         kPaymentPendingMessage},
        // The server books a payment by removing its pending row: nothing pending, the fee paid.
        {"another desk's payment booked meanwhile",
         true,
         true,
         true,
         false,
         Count::kNone,
         Count::kOne,
         PaymentOutcome::kPaidMeanwhile,
         {"pay mode"},
         2,
         kPaidMeanwhileMessage},
        {"the paid flags could not be read",
         true,
         true,
         true,
         false,
         Count::kNone,
         Count::kFails,
         PaymentOutcome::kPending,
         {"pay mode"},
         2,
         kPaymentPendingMessage},
        {"too long for the link",
         true,
         true,
         false,
         false,
         Count::kNone,
         Count::kNone,
         PaymentOutcome::kNotTaken,
         {"pay mode"},
         0,
         "túl sok tételből"},
        {"insert refused after the sale",
         true,
         true,
         true,
         true,
         Count::kNone,
         Count::kNone,
         PaymentOutcome::kNotRecorded,
         {"pay mode", "register 2000/0/0 credit", "invoice 2000/0"},
         5,
         "Összeg: 2 000 HUF"},
    };
    // The statement count shows how far each flow got. A cancelled pay mode or a statement that
    // does not fit sends nothing, so both come before the checks. A pending count stops after its
    // one statement. A refused register stops after both checks and before the insert. A failed
    // insert is followed by the two validities but not the origin, five in all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedDesk desk;
        desk.payModeAnswer = c.payMode;
        desk.saleAnswer = c.sale;
        desk.fits = c.fits;
        FakeSqlSession session;
        // Matched on the insert's own lowercase text, so the checks before it still succeed.
        if (c.insertFails)
            session.FailWhenContains("insert into ts_payments");
        AnswerCount(session, kPendingCount, c.pending);
        AnswerCount(session, kPaidCount, c.paid);
        // Ticket 5 is the id that the two checks carry as mainTicketId.
        EXPECT_EQ(PayGuestFee(session, desk, 5, plan, {false, "8380", 8380, true}, kPayer), c.outcome);
        EXPECT_EQ(desk.steps, c.steps);
        if (c.told != nullptr)
            EXPECT_TRUE(Contains(desk.told, c.told));
        else
            EXPECT_TRUE(desk.told.empty());
        // Every outcome, the failures included, must leave the session closed.
        EXPECT_FALSE(session.IsOpen());
        // The insert is tried even when it fails; the origin update follows only a recorded payment, the
        // guests' leaving delay every taken one. The checks come first, before anything is written.
        const std::vector<std::string>& sent = session.Statements();
        ASSERT_EQ(sent.size(), c.statements);
        // A flow stopped by the pending count sent only one statement. Only as many checks as were
        // sent are compared, in order, so a check sent out of place still fails.
        const std::size_t checksSent = std::min(sent.size(), checks.size());
        EXPECT_EQ(
            std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(checksSent)),
            std::vector<std::string>(checks.begin(),
                                     checks.begin() + static_cast<std::ptrdiff_t>(checksSent)));
    }
}

// A plan that comes to nothing (the panel's rows were read before the fee was paid, or the guests are
// still inside) is told, and nothing is asked, sent or written.
TEST(GuestPaymentFlow, APlanOfNothingIsTold) {
    // Both fees are already paid, so neither plan has anything left to take.
    CGuestFeeRow paid = LeftGuest(31);
    paid.basePaid = true;
    paid.overPaid = true;
    // With the leave time cleared the guest is still inside, so the over-base plan finds nothing
    // due.
    CGuestFeeRow inside = LeftGuest(32);
    inside.leaved.clear();
    const struct {
        const char* why;
        GuestPaymentPlan plan;
        const char* told;
    } cases[] = {
        {"base fee paid", PlanBasePayment({paid}, {}, 0), kNoBaseFeeToPayMessage},
        {"over-base fee paid", PlanOverBasePayment({paid}, 0), kNoOverBaseFeeToPayMessage},
        {"guest still inside", PlanOverBasePayment({inside}, 0), kNoOverBaseFeeToPayMessage},
    };
    for (const auto& c : cases) {
        ScriptedDesk desk;
        FakeSqlSession session;
        // An empty origin is enough, since the flow stops before anything would use it.
        EXPECT_EQ(PayGuestFee(session, desk, 5, c.plan, {}, kPayer), PaymentOutcome::kStopped) << c.why;
        EXPECT_EQ(desk.told, std::vector<std::string>{c.told}) << c.why;
        EXPECT_TRUE(desk.steps.empty()) << c.why;
        EXPECT_TRUE(session.Statements().empty()) << c.why;
    }
}

// The door group 30 plus id gives each guest its own group; the group name decides how the row is
// treated.
CGuestFeeRow UnpaidGuest(std::uint32_t id, std::string group, std::int32_t unitPrice,
                         std::int32_t baseUnits) {
    CGuestFeeRow row;
    row.guestId = id;
    row.doorGroupId = 30 + id;
    row.doorGroupName = std::move(group);
    row.unitPrice = unitPrice;
    row.baseUnits = baseUnits;
    row.maxUnits = 3;
    return row;
}

TEST(GuestPaymentFlow, BaseFeesWithoutASaleOrWithAVoucherAlone) {
    g_depositRoundTo = 5;
    const struct {
        const char* why;
        std::vector<CGuestFeeRow> rows;
        std::vector<std::string> steps;
        const char* payMethods;
    } cases[] = {
        // A discount that cancels the rest: nothing to take, but the server still books the guests.
        {"no sale needed",
         {UnpaidGuest(1, "Szauna", 1000, 0), UnpaidGuest(2, "KEDVEZMENY", -1000, 0)},
         {},
         R"([{"id": "1", "paid": "0"}])"},
        {"a voucher sold alone",
         {UnpaidGuest(3, "Utalvány 5000", 5000, 0)},
         {"pay mode", "register 0/5000/0 credit", "invoice 0/5000"},
         R"([{"id": "3", "paid": "0"}])"},
    };
    for (const auto& c : cases) {
        ScriptedDesk desk;
        FakeSqlSession session;
        // Both counts answer 0, so each case passes the checks and reaches the insert.
        session.AnswerRows(kPendingCount, {{"0"}});
        session.AnswerRows(kPaidCount, {{"0"}});
        // In the first case 1000 - 1000 leaves nothing to take, so no pay mode or register is
        // asked, yet four statements still go out. In the second case the voucher's 5000 goes to
        // the register as sold, with an amount of 0.
        const GuestPaymentPlan plan = PlanBasePayment(c.rows, {false, "", 0, false}, 0);
        EXPECT_EQ(PayGuestFee(session, desk, 8, plan, {false, "", 0, false}, kPayer),
                  PaymentOutcome::kRecorded)
            << c.why;
        EXPECT_EQ(desk.steps, c.steps) << c.why;
        ASSERT_EQ(session.Statements().size(), 4U) << c.why; // the two checks, the insert, the origin
        // The third statement is the insert. It must carry the pay-method JSON escaped as an SQL
        // string.
        EXPECT_NE(session.Statements()[2].find("'" + EscapeSqlString(c.payMethods) + "'"), std::string::npos)
            << session.Statements()[2];
        EXPECT_TRUE(desk.told.empty()) << c.why;
    }
}

TEST(GuestPaymentFlow, NoServerMeansNothingWrittenOrTaken) {
    ScriptedDesk desk;
    FakeSqlSession session;
    // The first open answers that there is no connection. The pay mode is asked before the open is
    // tried, and then nothing is sent and the operator is told.
    session.ScriptOpens({ISqlSession::OpenResult::kNoConnection});
    const GuestPaymentPlan plan = PlanOverBasePayment({LeftGuest(21)}, 0);
    EXPECT_EQ(PayGuestFee(session, desk, 5, plan, {}, kPayer), PaymentOutcome::kNoLink);
    EXPECT_EQ(desk.steps, std::vector<std::string>{"pay mode"});
    EXPECT_EQ(desk.told, std::vector<std::string>{kNoServerMessage});
    EXPECT_TRUE(session.Statements().empty());
}

TEST(GuestPaymentFlow, UserPayment) {
    g_depositRoundTo = 5;
    {
        ScriptedDesk desk;
        FakeSqlSession session;
        // User 12 owes 2, which rounds to 0 with a unit of 5, so nothing is asked or sent.
        EXPECT_FALSE(RecordUserPayment(session, desk, 12, 2, kPayer)) << "rounds to 0";
        EXPECT_TRUE(desk.steps.empty());
    }
    {
        ScriptedDesk desk;
        FakeSqlSession session;
        // 15002 rounds to 15000. That sum goes to the register, the invoice and the event note
        // alike.
        EXPECT_TRUE(RecordUserPayment(session, desk, 12, 15002, kPayer));
        EXPECT_EQ(desk.steps,
                  (std::vector<std::string>{"pay mode", "register 15000/0/0 credit", "invoice 15000/0"}));
        EXPECT_EQ(
            session.Statements(),
            std::vector<std::string>{
                "INSERT INTO `eventlist` (`time`, `doorId`, `userId`, `event`, `note`) VALUES (NOW(), 0, "
                "'12', '67', 'Fizetve: 15000; Fizetési mód: [03] ATUTALAS; Ügyintéző: Kovács Anna;')"});
    }
    {
        ScriptedDesk desk;
        desk.saleAnswer = false;
        FakeSqlSession session;
        // The register refused, so no event row is written for money that was not taken.
        EXPECT_FALSE(RecordUserPayment(session, desk, 12, 15000, kPayer)) << "register refused";
        EXPECT_EQ(desk.steps, (std::vector<std::string>{"pay mode", "register 15000/0/0 credit"}));
        EXPECT_TRUE(session.Statements().empty());
    }
    {
        ScriptedDesk desk;
        FakeSqlSession session;
        // The event row fails after the sale was taken. The operator is told, with the user id,
        // instead of the loss passing silently.
        session.FailWhenContains("eventlist");
        EXPECT_FALSE(RecordUserPayment(session, desk, 12, 15000, kPayer));
        EXPECT_TRUE(Contains(desk.told, "Felhasználó: 12"));
    }
}

} // namespace
