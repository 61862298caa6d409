// The fee arithmetic of one guest and the payment state texts shown for its two fees.
#include "guest/ticket/CGuestFeeRow.h"

#include <gtest/gtest.h>

namespace {

CGuestFeeRow PricedRow(std::int32_t unitPrice, std::int32_t baseUnits, std::int32_t baseDiscountPercent,
                       std::int32_t extraDiscountPercent) {
    CGuestFeeRow row;
    row.doorGroupId = 7;
    row.unitPrice = unitPrice;
    row.baseUnits = baseUnits;
    row.baseDiscountPercent = baseDiscountPercent;
    row.extraDiscountPercent = extraDiscountPercent;
    return row;
}

// BasePrice is the unit price times the base units, with zero units counted as one and the product
// clamped to 32 bits. BaseFee applies the base discount and then the extra one, and each step
// truncates toward zero. For example, 1000 x 2 = 2000, then 2000 x 90 / 100 = 1800, then 1800 x 95
// / 100 = 1710.
TEST(GuestFeeArithmetic, BasePriceAndFee) {
    const struct {
        std::int32_t unitPrice, baseUnits, baseDiscount, extraDiscount, basePrice, baseFee;
        const char* why;
    } cases[] = {
        {1000, 2, 10, 5, 2000, 1710, "base discount first (1800), then the extra one"},
        {333, 1, 15, 7, 333, 263, "each step truncates (283, then 263)"},
        {-333, 1, 15, 7, -333, -263, "a discount item truncates toward zero, not down (-283, -263)"},
        {400, 0, 0, 0, 400, 400, "an item without time units costs one unit"},
        {-500, 2, 0, 0, -1000, -1000, "a discount item of two units"},
        {999, 3, 33, 0, 2997, 2007, "2997 x 67 / 100 truncated"},
        {1000, 2, 0, 100, 2000, 0, "a full extra discount"},
        {1, 1, 50, 50, 1, 0, "truncated to nothing"},
        {2'000'000'000, 2, 0, 0, 2'147'483'647, 2'147'483'647, "beyond 32 bits the price is clamped"},
        // Taken unclamped from the server, the two discounts would carry the product past 64 bits.
        {2'147'483'647, 1, 301, 2'147'483'600, 2'147'483'647, 2'147'483'647,
         "discounts far beyond 100 % give the clamped price, not a credit"},
    };
    // Each expectation carries the case's why text, so a failing case names itself.
    for (const auto& c : cases) {
        const CGuestFeeRow row = PricedRow(c.unitPrice, c.baseUnits, c.baseDiscount, c.extraDiscount);
        EXPECT_EQ(row.BasePrice(), c.basePrice) << c.why;
        EXPECT_EQ(row.BaseFee(), c.baseFee) << c.why;
    }
}

// The minutes beyond baseUnits x unit are charged only when they reach the leaving delay. They are
// rounded up to whole units and capped at maxUnits minus baseUnits. For example, 250 - 120 = 130
// minutes over gives ceil(130 / 60) = 3, and the cap is 5 - 2 = 3.
TEST(GuestFeeArithmetic, OverBaseUnits) {
    const struct {
        std::int32_t elapsed, unit, baseUnits, maxUnits, leavingDelay, units;
        const char* why;
    } cases[] = {
        {130, 60, 2, 5, 15, 0, "10 minutes over, inside the leaving delay"},
        {135, 60, 2, 5, 15, 1, "over by exactly the leaving delay is charged"},
        {250, 60, 2, 5, 15, 3, "130 minutes over, rounded up"},
        {400, 60, 2, 5, 15, 3, "capped at the maximum units"},
        {120, 60, 2, 5, 0, 0, "exactly the base time"},
        {121, 60, 2, 5, 0, 1, "a minute over without delay"},
        {121, 60, 2, 5, 1, 1, "a minute over, delay of one minute"},
        {121, 60, 2, 5, 2, 0, "a minute over, delay of two minutes"},
        {90, 60, 0, 3, 0, 1, "no base units: the base is one unit"},
        {61, 60, 0, 3, 0, 1, "no base units, a minute over"},
        {1000, 60, 2, 2, 0, 0, "maximum equal to the base: never over"},
        {1, 60, 2, 1, 0, 0, "maximum below the base"},
        {75, 15, 3, 10, 0, 2, "a 15-minute unit"},
        {500, 0, 2, 5, 0, 0, "a unit below one minute counts nothing"},
    };
    for (const auto& c : cases) {
        // A fixed price and no discounts, so only the unit count varies between cases.
        CGuestFeeRow row = PricedRow(100, c.baseUnits, 0, 0);
        row.elapsedMinutes = c.elapsed;
        row.timeUnitMinutes = c.unit;
        row.maxUnits = c.maxUnits;
        row.leavingDelayMinutes = c.leavingDelay;
        EXPECT_EQ(row.OverBaseUnits(), c.units) << c.why;
    }
}

// The over-base price is the units over times the unit price: 3 x 1000 = 3000. The fee then takes
// the base discount and the extra one, in the same order as BaseFee: 3000 x 90 / 100 = 2700, then
// x 95 / 100 = 2565. The reached discount of 50 is never applied.
TEST(GuestFeeArithmetic, OverBaseFeeUsesTheBaseDiscountNotTheReachedOne) {
    const struct {
        std::int32_t unitPrice, baseDiscount, reachedDiscount, extraDiscount, price, fee;
    } cases[] = {
        {1000, 0, 50, 0, 3000, 3000},
        {1000, 10, 50, 5, 3000, 2565},
        {-500, 15, 0, 7, -1500, -1185}, // -1275, then -1185.75 truncated toward zero
    };
    for (const auto& c : cases) {
        CGuestFeeRow row = PricedRow(c.unitPrice, 2, c.baseDiscount, c.extraDiscount);
        row.reachedDiscountPercent = c.reachedDiscount;
        row.maxUnits = 5;
        row.elapsedMinutes = 250; // three units over
        EXPECT_EQ(row.OverBasePrice(), c.price) << c.unitPrice << "/" << c.baseDiscount;
        EXPECT_EQ(row.OverBaseFee(), c.fee) << c.unitPrice << "/" << c.baseDiscount;
    }
}

// Group 0 gives "-" whatever the flags. Pending gives "Folyamatban..." even when paid or left. A
// zero fee is tested before the paid flag, so a paid zero fee is "Díjmentes", not "Fizetve". A due
// fee that is neither paid nor pending gives an empty text.
TEST(GuestFeeArithmetic, PaymentStateTexts) {
    enum Fee { kZero, kDue };
    const struct {
        std::uint32_t doorGroupId;
        bool pending;
        Fee fee;
        bool paid;
        const char* leaved;
        const char* baseText;
        const char* overBaseText;
    } cases[] = {
        {0, true, kDue, true, "2024-05-01 12:00:00", "-", "-"},
        {0, false, kZero, false, "", "-", "-"},
        {7, true, kDue, true, "", "Folyamatban...", "Folyamatban..."},
        {7, true, kZero, false, "2024-05-01 12:00:00", "Folyamatban...", "Folyamatban..."},
        // A fee of 0 of a guest still inside may grow; once the guest has left it is free.
        {7, false, kZero, true, "", "Díjmentes", ""},
        {7, false, kZero, false, "2024-05-01 12:00:00", "Díjmentes", "Díjmentes"},
        {7, false, kDue, true, "", "Fizetve", "Fizetve"},
        {7, false, kDue, false, "2024-05-01 12:00:00", "", ""},
    };
    for (const auto& c : cases) {
        // A price of 1000 makes both the base fee and the one-unit over-base fee nonzero. A price
        // of 0 makes both fees zero.
        CGuestFeeRow row = PricedRow(c.fee == kDue ? 1000 : 0, 1, 0, 0);
        row.doorGroupId = c.doorGroupId;
        row.maxUnits = 3;
        row.elapsedMinutes = 100; // one unit over the base
        row.leaved = c.leaved;
        // Both fees get the same flags here, so each case checks the two texts under one state;
        // the next test makes them differ.
        row.basePaymentPending = row.overPaymentPending = c.pending;
        row.basePaid = row.overPaid = c.paid;
        // The pointer difference is the case's index in the array.
        EXPECT_EQ(row.BasePaymentStateText(), c.baseText) << "case " << &c - cases;
        EXPECT_EQ(row.OverBasePaymentStateText(), c.overBaseText) << "case " << &c - cases;
    }
}

// Each fee has its own pending and paid flags.
TEST(GuestFeeArithmetic, TheTwoFeesKeepTheirOwnState) {
    // The base is paid while the over-base is pending; each text follows only its own fee's flags.
    CGuestFeeRow row = PricedRow(1000, 1, 0, 0);
    row.maxUnits = 3;
    row.elapsedMinutes = 100;
    row.basePaid = true;
    row.overPaymentPending = true;
    EXPECT_EQ(row.BasePaymentStateText(), "Fizetve");
    EXPECT_EQ(row.OverBasePaymentStateText(), "Folyamatban...");
}

} // namespace
