// What a guest payment takes and records: the totals, the register's amounts, whether the pay mode is
// asked, and the JSON texts byte for byte, for the cases of a ticket worked by hand.
#include "guest/payments/GuestPaymentPlan.h"

#include "common/OperatorSession.h"
#include "guest/payments/GuestPaymentItems.h"
#include "guest/payments/GuestPaymentStatements.h"

#include <gtest/gtest.h>

namespace {

// An unpaid guest of program 1 with door group 10 plus id, a five-unit cap and an optional base
// discount percent. The group name decides how the row is listed.
CGuestFeeRow Guest(std::uint32_t id, std::string group, std::int32_t unitPrice, std::int32_t baseUnits,
                   std::int32_t baseDiscount = 0) {
    CGuestFeeRow row;
    row.guestId = id;
    row.doorGroupId = 10 + id;
    row.doorGroupName = std::move(group);
    row.programId = 1;
    row.unitPrice = unitPrice;
    row.baseUnits = baseUnits;
    row.maxUnits = 5;
    row.baseDiscountPercent = baseDiscount;
    return row;
}

// A guest who stayed `elapsed` minutes and has left.
CGuestFeeRow Left(CGuestFeeRow row, std::int32_t elapsed) {
    row.arrived = "2024-05-15 08:00:00";
    row.leaved = "2024-05-15 12:00:00";
    row.elapsedMinutes = elapsed;
    return row;
}

// The global rounding unit is set to 5 before and after each test, so a test that changes it
// cannot leak into another.
class GuestPaymentPlanTest : public testing::Test {
protected:
    void SetUp() override { g_depositRoundTo = 5; }
    void TearDown() override { g_depositRoundTo = 5; }
};

TEST_F(GuestPaymentPlanTest, BaseFeeCases) {
    // A domestic origin whose postal code is flagged known, so no case here stops on it.
    const GuestGroupOrigin domestic{false, "8380", 8380, true};
    const struct {
        const char* why;
        std::vector<CGuestFeeRow> rows;
        std::int32_t voucherRedeemed;
        PaymentStop stop;
        std::int32_t total, voucherTotal;
        bool saleNeeded, payModeNeeded;
        // Guests with base units are listed with unit price, units and price before discount.
        const char* ticketItems;
        // Discounts appear as negative prices with discount 1, and rows without base units at
        // their unit price with discount 0.
        const char* otherItems;
        const char* payMethods; // with the default cash method
    } cases[] = {
        {"two guests with a base discount",
         {Guest(1, "Uszoda", 1000, 2, 10), Guest(2, "Uszoda", 1000, 2, 10)},
         0,
         PaymentStop::kNone,
         3600,
         0,
         true,
         true,
         R"([{"id": "1", "programId": "1", "doorGroupId": "11", "numAccessRights": "0", "unitPrice": "1000", "unit": "2", "price": "2000"}, )"
         R"({"id": "2", "programId": "1", "doorGroupId": "12", "numAccessRights": "0", "unitPrice": "1000", "unit": "2", "price": "2000"}])",
         R"([{"id": "1", "doorGroupId": "11", "price": "-200", "discount": "1"}, {"id": "2", "doorGroupId": "12", "price": "-200", "discount": "1"}])",
         R"([{"id": "1", "paid": "3600"}])"},
        {"a voucher sold alone",
         {Guest(3, "Utalvány 5000", 5000, 0)},
         0,
         PaymentStop::kNone,
         0,
         5000,
         true,
         true,
         "[]",
         R"([{"id": "3", "doorGroupId": "13", "price": "5000", "discount": "0"}])",
         R"([{"id": "1", "paid": "0"}])"},
        {"a discount cancelling the rest",
         {Guest(4, "Szauna", 1000, 0), Guest(5, "KEDVEZMENY", -1000, 0)},
         0,
         PaymentStop::kNone,
         0,
         0,
         false,
         false,
         "[]",
         R"([{"id": "4", "doorGroupId": "14", "price": "1000", "discount": "0"}, {"id": "5", "doorGroupId": "15", "price": "-1000", "discount": "0"}])",
         R"([{"id": "1", "paid": "0"}])"},
        {"a voucher handed in above the total",
         {Guest(6, "Szauna", 1000, 3)},
         5000,
         PaymentStop::kNone,
         0,
         0,
         true,
         false,
         R"([{"id": "6", "programId": "1", "doorGroupId": "16", "numAccessRights": "0", "unitPrice": "1000", "unit": "3", "price": "3000"}])",
         "[]",
         R"([{"id": "1", "paid": "0"}, {"id": "7", "paid": "5000"}])"},
        {"discounts outweighing the rest",
         {Guest(7, "Szauna", 500, 0), Guest(8, "KEDVEZMENY", -1000, 0)},
         0,
         PaymentStop::kNegativeTotal,
         0,
         0,
         false,
         false,
         "[]",
         "[]",
         "[]"},
        {"no guest left to pay (or no ticket shown)",
         {},
         0,
         PaymentStop::kNothingToPay,
         0,
         0,
         false,
         false,
         "[]",
         "[]",
         "[]"},
        {"the total rounded to the deposit unit",
         {Guest(9, "Szauna", 1003, 1)},
         0,
         PaymentStop::kNone,
         1005,
         0,
         true,
         true,
         R"([{"id": "9", "programId": "1", "doorGroupId": "19", "numAccessRights": "0", "unitPrice": "1003", "unit": "1", "price": "1003"}])",
         "[]",
         R"([{"id": "1", "paid": "1005"}])"},
    };
    // Worked by hand: two fees of 2000 less 10 % each come to 3600. A 3000 fee against a 5000
    // voucher is still a sale, but with no pay mode. 500 - 1000 stops as a negative total. 1003 is
    // listed at 1003 but taken as 1005, which is rounded to the unit of 5.
    for (const auto& c : cases) {
        const GuestPaymentPlan plan = PlanBasePayment(c.rows, domestic, c.voucherRedeemed);
        EXPECT_EQ(plan.stop, c.stop) << c.why;
        // A stopped plan's other fields are not compared.
        if (c.stop != PaymentStop::kNone)
            continue;
        EXPECT_EQ(plan.total, c.total) << c.why;
        EXPECT_EQ(plan.voucherTotal, c.voucherTotal) << c.why;
        EXPECT_EQ(plan.voucherRedeemed, c.voucherRedeemed) << c.why;
        EXPECT_EQ(plan.saleNeeded, c.saleNeeded) << c.why;
        EXPECT_EQ(plan.payModeNeeded, c.payModeNeeded) << c.why;
        EXPECT_EQ(plan.ticketItems, c.ticketItems) << c.why;
        EXPECT_EQ(plan.otherItems, c.otherItems) << c.why;
        // PayMethodsJson is given method 1 here. A redeemed voucher adds a second entry with id 7
        // for the amount handed in.
        EXPECT_EQ(PayMethodsJson(plan, 1), c.payMethods) << c.why;
    }
}

TEST_F(GuestPaymentPlanTest, PaidAndRemovedGuestsAreLeftOut) {
    CGuestFeeRow paid = Guest(1, "Uszoda", 1000, 2);
    paid.basePaid = true;
    CGuestFeeRow removed = Guest(2, "Uszoda", 1000, 2);
    removed.doorGroupId = 0;
    // Guest 1's base is paid and guest 2 has door group 0, so only guest 3's 700 is planned and
    // only its id is booked.
    const GuestPaymentPlan plan = PlanBasePayment({paid, removed, Guest(3, "Uszoda", 700, 1)}, {}, 0);
    EXPECT_EQ(plan.total, 700);
    EXPECT_EQ(plan.guestIds, std::vector<std::uint32_t>{3});
}

// A discount beyond 100 % on a large price once overflowed the discount item into a charge.
TEST_F(GuestPaymentPlanTest, DiscountsBeyondAHundredPercentAreHeldToIt) {
    // 300 % of a unit price of 1000000000 is 3000000000, above the largest 32-bit signed value.
    // The discount must stop at -1000000000, which leaves the plain guest's 1000 as the total.
    const CGuestFeeRow huge = Left(Guest(1, "Uszoda", 1000000000, 1, 300), 120);
    const CGuestFeeRow plain = Left(Guest(2, "Uszoda", 1000, 1), 120);
    const char* const fullDiscount =
        R"({"id": "1", "doorGroupId": "11", "price": "-1000000000", "discount": "1"})";
    const GuestPaymentPlan base = PlanBasePayment({huge, plain}, {}, 0);
    EXPECT_EQ(base.stop, PaymentStop::kNone);
    EXPECT_EQ(base.total, 1000);
    EXPECT_NE(base.otherItems.find(fullDiscount), std::string::npos) << base.otherItems;
    // Both guests stayed 120 minutes over one base unit, so the same full discount and the same
    // 1000 must hold for the over-base plan.
    const GuestPaymentPlan over = PlanOverBasePayment({huge, plain}, 0);
    EXPECT_EQ(over.stop, PaymentStop::kNone);
    EXPECT_EQ(over.total, 1000);
    EXPECT_NE(over.otherItems.find(fullDiscount), std::string::npos) << over.otherItems;
}

TEST_F(GuestPaymentPlanTest, PostalCodeOfADomesticGroup) {
    const std::vector<CGuestFeeRow> rows{Guest(1, "Uszoda", 1000, 1)};
    const struct {
        GuestGroupOrigin origin;
        PaymentStop stop;
    } cases[] = {
        {{false, "9999", 9999, false}, PaymentStop::kUnknownPostalCode},
        {{false, "8380", 8380, true}, PaymentStop::kNone},
        {{false, "", 0, false}, PaymentStop::kNone},     // nothing typed passes
        {{true, "AT", 9999, false}, PaymentStop::kNone}, // a foreign group has no postal code
    };
    // Only a domestic code flagged unknown stops the plan. The location text is printed so that a
    // failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(PlanBasePayment(rows, c.origin, 0).stop, c.stop) << c.origin.location;
}

TEST_F(GuestPaymentPlanTest, OverBaseFeeCases) {
    // With no leave time the guest is still inside, so a 400-minute stay owes nothing yet.
    CGuestFeeRow inside = Guest(1, "Uszoda", 1000, 2);
    inside.arrived = "2024-05-15 08:00:00";
    inside.elapsedMinutes = 400;
    // This guest left, but the over-base fee is already paid, so it is skipped as well.
    CGuestFeeRow overPaid = Left(Guest(2, "Uszoda", 1000, 2), 400);
    overPaid.overPaid = true;

    // Everyone still inside or already paid: nothing at all.
    EXPECT_EQ(PlanOverBasePayment({inside, overPaid}, 0).stop, PaymentStop::kNothingToPay);

    const CGuestFeeRow left = Left(Guest(3, "Uszoda", 1000, 2, 10), 250); // 3 units over
    // The 500 is a voucher handed in against the over-base fee.
    const GuestPaymentPlan plan = PlanOverBasePayment({inside, overPaid, left}, 500);
    ASSERT_EQ(plan.stop, PaymentStop::kNone);
    EXPECT_EQ(plan.total, 2200); // 3000 less 10 %, less the voucher
    EXPECT_TRUE(plan.payModeNeeded);
    // Only the guest who left unpaid is booked; the one inside and the paid one are not.
    EXPECT_EQ(plan.guestIds, std::vector<std::uint32_t>{3});
    EXPECT_EQ(
        plan.ticketItems,
        R"([{"id": "3", "programId": "1", "doorGroupId": "13", "numAccessRights": "0", "unitPrice": "1000", "unit": "3", "price": "3000"}])");
    // The 10 % of 3000 is one discount item of -300.
    EXPECT_EQ(plan.otherItems, R"([{"id": "3", "doorGroupId": "13", "price": "-300", "discount": "1"}])");
    // The over-base fee names its method even when it is 0.
    EXPECT_EQ(PayMethodsJson(plan, 0), R"([{"id": "0", "paid": "2200"}, {"id": "7", "paid": "500"}])");
}

// The vouchers handed in come off the fee first, and what is left is rounded to the deposit unit: the
// cashier takes a sum the register can be paid in, and rounding first would let a voucher of a few
// forints leave one that cannot.
TEST_F(GuestPaymentPlanTest, TotalIsRoundedAfterTheVouchersAreTakenOff) {
    // Guest 4 below, at 1350 for two base units, also comes to 2700. The base plan must therefore
    // agree with the over-base plan for every voucher.
    const CGuestFeeRow left = Left(Guest(3, "Uszoda", 1000, 2, 10), 250); // 2700 over the base
    const struct {
        std::int32_t voucher;
        std::int32_t total;
    } cases[] = {
        {0, 2700},   {498, 2200}, // 2202 rounded; rounding 2700 first would leave 2202
        {497, 2205},              // 2203 rounded up
        {2698, 0},                // 2 rounded down
        {2700, 0},   {5000, 0},   // never below 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlanOverBasePayment({left}, c.voucher).total, c.total)
            << "over-base, voucher " << c.voucher;
        // The same table holds for the base fee: 2700 less the voucher, rounded to 5, never below
        // 0.
        EXPECT_EQ(PlanBasePayment({Guest(4, "Uszoda", 1350, 2)}, {}, c.voucher).total, c.total)
            << "base, voucher " << c.voucher;
    }
}

TEST_F(GuestPaymentPlanTest, StatementsEscapeTheJsonAndTheTexts) {
    const GuestPaymentPlan plan = PlanBasePayment({Guest(3, "Utalvány", 5000, 0)}, {}, 0);
    // The JSON's quotes and the apostrophe in the user name are backslash-escaped inside the SQL
    // strings. The 5000 voucher sold appears as paidForCoupon, isOverPay is 0 for a base plan, and
    // the final true is written as 1.
    EXPECT_EQ(
        PaymentInsertStatement(5, plan, PayMethodsJson(plan, 4), "pénz'tár", "AT", true),
        "insert into ts_payments (`mainTicketId`, `payMethod`, `payChannelId`, `paidForCoupon`, `userName`, "
        "`isOverPay`, `tickedData`, `otherItems`, `location`, `foreign`) values (5, "
        R"('[{\"id\": \"4\", \"paid\": \"0\"}]', 3, 5000, 'pénz\'tár', 0, '[]', )"
        R"('[{\"id\": \"3\", \"doorGroupId\": \"13\", \"price\": \"5000\", \"discount\": \"0\"}]', 'AT', 1);)");
    // A user payment is event 67 at door 0. Its note lists the amount, the method text and the
    // clerk.
    EXPECT_EQ(UserPaymentEventStatement(12, 15000, "[01] KESZPENZHUF", "Kovács Anna"),
              "INSERT INTO `eventlist` (`time`, `doorId`, `userId`, `event`, `note`) VALUES (NOW(), 0, '12', "
              "'67', 'Fizetve: 15000; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: Kovács Anna;')");
    // A clerk name of "<n/a>" falls back to the login; any other name is used as given.
    EXPECT_EQ(ClerkName("<n/a>", "penztar"), "penztar");
    EXPECT_EQ(ClerkName("Kovács Anna", "penztar"), "Kovács Anna");
}

} // namespace
