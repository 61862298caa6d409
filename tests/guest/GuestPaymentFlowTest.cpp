// The order of a guest payment's steps: nothing is recorded before the register confirmed, nothing is
// taken that the server could not record, and money taken but not recorded is never silent.
#include "common/OperatorSession.h"
#include "guest/payments/GuestPayments.h"
#include "guest/payments/IPaymentDesk.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>

namespace {

class ScriptedDesk final : public IPaymentDesk {
public:
    bool payModeAnswer = true;
    std::uint32_t chosenMethod = 3;
    bool saleAnswer = true;
    bool fits = true;
    std::vector<std::string> steps;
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

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

const PaymentOperator kPayer{"penztar", "Kovács Anna"};

TEST(GuestPaymentFlow, StepsOfTheOverBaseFee) {
    g_depositRoundTo = 5;
    const GuestPaymentPlan plan = PlanOverBasePayment({LeftGuest(21), LeftGuest(22)}, 0);
    const struct {
        const char* why;
        bool payMode, sale, fits, insertFails;
        PaymentOutcome outcome;
        std::vector<std::string> steps;
        int statements; // the insert, the origin, two validities
        const char* told;
    } cases[] = {
        {"recorded",
         true,
         true,
         true,
         false,
         PaymentOutcome::kRecorded,
         {"pay mode", "invoice 2000/0", "register 2000/0/0 credit"},
         4,
         nullptr},
        {"pay mode cancelled",
         false,
         true,
         true,
         false,
         PaymentOutcome::kCancelled,
         {"pay mode"},
         0,
         nullptr},
        {"register refused",
         true,
         false,
         true,
         false,
         PaymentOutcome::kNotTaken,
         {"pay mode", "invoice 2000/0", "register 2000/0/0 credit"},
         0,
         nullptr},
        {"too long for the link",
         true,
         true,
         false,
         false,
         PaymentOutcome::kNotTaken,
         {"pay mode"},
         0,
         "túl sok tételből"},
        {"insert refused after the sale",
         true,
         true,
         true,
         true,
         PaymentOutcome::kNotRecorded,
         {"pay mode", "invoice 2000/0", "register 2000/0/0 credit"},
         3,
         "Összeg: 2 000 HUF"},
    };
    for (const auto& c : cases) {
        ScriptedDesk desk;
        desk.payModeAnswer = c.payMode;
        desk.saleAnswer = c.sale;
        desk.fits = c.fits;
        FakeSqlSession session;
        if (c.insertFails)
            session.FailWhenContains("insert into ts_payments");
        EXPECT_EQ(PayGuestFee(session, desk, 5, plan, {false, "8380", 8380, true}, kPayer), c.outcome)
            << c.why;
        EXPECT_EQ(desk.steps, c.steps) << c.why;
        // The insert is tried even when it fails; the origin update follows only a recorded payment, the
        // guests' leaving delay every taken one.
        EXPECT_EQ(static_cast<int>(session.Statements().size()), c.statements) << c.why;
        if (c.told != nullptr)
            EXPECT_TRUE(Contains(desk.told, c.told)) << c.why;
        else
            EXPECT_TRUE(desk.told.empty()) << c.why;
        EXPECT_FALSE(session.IsOpen()) << c.why;
    }
}

TEST(GuestPaymentFlow, NoServerMeansNothingWrittenOrTaken) {
    ScriptedDesk desk;
    FakeSqlSession session;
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
        EXPECT_FALSE(RecordUserPayment(session, desk, 12, 2, kPayer)) << "rounds to 0";
        EXPECT_TRUE(desk.steps.empty());
    }
    {
        ScriptedDesk desk;
        FakeSqlSession session;
        EXPECT_TRUE(RecordUserPayment(session, desk, 12, 15002, kPayer));
        EXPECT_EQ(desk.steps,
                  (std::vector<std::string>{"pay mode", "invoice 15000/0", "register 15000/0/0 credit"}));
        EXPECT_EQ(
            session.Statements(),
            std::vector<std::string>{
                "INSERT INTO `eventlist` (`time`, `doorId`, `userId`, `event`, `note`) VALUES (NOW(), 0, "
                "'12', '67', 'Fizetve: 15000; Fizetési mód: [03] ATUTALAS; Ügyintéző: Kovács Anna;')"});
    }
    {
        ScriptedDesk desk;
        FakeSqlSession session;
        session.FailWhenContains("eventlist");
        EXPECT_FALSE(RecordUserPayment(session, desk, 12, 15000, kPayer));
        EXPECT_TRUE(Contains(desk.told, "Felhasználó: 12"));
    }
}

} // namespace
