/*
 * Works out what a base or over-base payment covers before any dialog runs. Each plan function
 * bounds the row's discounts, skips rows that are paid or off the ticket, and sums fees in clamped
 * 32-bit arithmetic while building ticket and discount items as JSON. It then either stops with a
 * PaymentStop or fills in the totals and flags. PayMethodsJson later turns a plan and the chosen
 * method into the pay-method array.
 */
#include "guest/payments/GuestPaymentPlan.h"

#include "common/TextFormat.h"
#include "guest/PayMethods.h"
#include "guest/payments/GuestPaymentItems.h"

#include <algorithm>
#include <limits>

namespace {

// Sums stay in 32 bits: a ticket whose fees overflow them is clamped rather than wrapped.
std::int32_t Add(std::int32_t sum, std::int32_t amount) {
    return ClampAmount(std::int64_t{sum} + amount);
}

// The discount item of a fee below its price: the difference, worked out wide, never positive.
std::int32_t DiscountItemPrice(std::int32_t fee, std::int32_t price) {
    // E.g. a fee of 800 at a price of 1000 gives an item of -200; a fee above its price gives 0.
    return ClampAmount(std::min<std::int64_t>(std::int64_t{fee} - price, 0));
}

// A discount is 0 to 100 percent, as the ticket's rows are read; a row built otherwise is held to it,
// so that no fee lies beyond its price or on the other side of 0.
CGuestFeeRow Bounded(const CGuestFeeRow& row) {
    CGuestFeeRow bounded = row;
    bounded.baseDiscountPercent = std::clamp(row.baseDiscountPercent, 0, 100);
    bounded.extraDiscountPercent = std::clamp(row.extraDiscountPercent, 0, 100);
    bounded.reachedDiscountPercent = std::clamp(row.reachedDiscountPercent, 0, 100);
    return bounded;
}

// The vouchers handed in lower the total, never below 0.
std::int32_t LessVouchers(std::int32_t total, std::int32_t voucherRedeemed) {
    // E.g. a total of 1000 with 300 handed in gives 700; an equal voucher gives 0, and a larger
    // one is not allowed to go below 0.
    return voucherRedeemed > total ? 0 : Add(total, -voucherRedeemed);
}

void AddTicketItem(std::vector<std::string>& items, const CGuestFeeRow& row, std::int32_t units,
                   std::int32_t price) {
    items.push_back(TicketItemJson(row.guestId, row.programId, row.doorGroupId, row.numAccessRights,
                                   row.unitPrice, units, price));
}

} // namespace

GuestPaymentPlan PlanBasePayment(const std::vector<CGuestFeeRow>& rows, const GuestGroupOrigin& origin,
                                 std::int32_t voucherRedeemed) {
    GuestPaymentPlan plan;
    // Only a domestic, nonzero postal code is checked against the list; a foreign origin or a
    // value of 0 passes.
    if (!origin.foreign && origin.postalCodeValue != 0 && !origin.postalCodeKnown) {
        plan.stop = PaymentStop::kUnknownPostalCode;
        return plan;
    }
    std::vector<std::string> ticketItems;
    std::vector<std::string> otherItems;
    std::int32_t total = 0;
    std::int32_t voucherTotal = 0;
    for (const CGuestFeeRow& given : rows) {
        const CGuestFeeRow row = Bounded(given);
        // Rows with door group 0 were taken off the ticket and are never billed.
        if (row.basePaid || row.doorGroupId == 0)
            continue;
        // A guest is included even when its fee is 0, so the stop below depends on guests rather
        // than on the amount.
        plan.guestIds.push_back(row.guestId);
        const std::int32_t fee = row.BaseFee();
        // A row with base units becomes a ticket item at full price, plus a discount item when its
        // fee is lower.
        if (row.baseUnits != 0) {
            total = Add(total, fee);
            const std::int32_t price = row.BasePrice();
            AddTicketItem(ticketItems, row, row.baseUnits, price);
            if (fee < price)
                otherItems.push_back(
                    OtherItemJson(row.guestId, row.doorGroupId, DiscountItemPrice(fee, price), true));
        } else {
            // A row without units is a single item at its fee, counted as a voucher sold when its
            // group name contains the mark.
            if (row.doorGroupName.find(kVoucherGroupMark) != std::string::npos)
                voucherTotal = Add(voucherTotal, fee);
            else
                total = Add(total, fee);
            otherItems.push_back(OtherItemJson(row.guestId, row.doorGroupId, fee, false));
        }
    }
    // Nothing of the ticket is unpaid (or no ticket is shown): no payment row without a guest.
    if (plan.guestIds.empty()) {
        plan.stop = PaymentStop::kNothingToPay;
        return plan;
    }
    // Discount items can push the sum below 0; no payment row is written then.
    if (total < 0) {
        plan.stop = PaymentStop::kNegativeTotal;
        return plan;
    }
    // The sale is skipped only when the voucher total is the exact negative of the total, e.g.
    // both are 0. The comparison is done in 64 bits so that negating the smallest value cannot
    // overflow.
    plan.saleNeeded = static_cast<std::int64_t>(voucherTotal) != -static_cast<std::int64_t>(total);
    plan.voucherRedeemed = voucherRedeemed;
    // Vouchers handed in are taken off before the amount is rounded.
    plan.total = RoundToDepositUnit(LessVouchers(total, voucherRedeemed));
    plan.voucherTotal = RoundToDepositUnit(voucherTotal);
    // The customer is asked how he pays only when a sale is needed and something is left after
    // rounding.
    plan.payModeNeeded = plan.saleNeeded && (plan.total != 0 || plan.voucherTotal != 0);
    plan.ticketItems = JsonArray(ticketItems);
    plan.otherItems = JsonArray(otherItems);
    return plan;
}

GuestPaymentPlan PlanOverBasePayment(const std::vector<CGuestFeeRow>& rows, std::int32_t voucherRedeemed) {
    GuestPaymentPlan plan;
    plan.overPay = true;
    std::vector<std::string> ticketItems;
    std::vector<std::string> otherItems;
    std::int32_t total = 0;
    for (const CGuestFeeRow& given : rows) {
        const CGuestFeeRow row = Bounded(given);
        const std::int32_t units = row.OverBaseUnits();
        // The over-base fee is billed only for guests who have left, are still on the ticket, have
        // over-base units and have not paid it.
        if (row.overPaid || row.doorGroupId == 0 || units == 0 || row.leaved.empty())
            continue;
        plan.guestIds.push_back(row.guestId);
        const std::int32_t fee = row.OverBaseFee();
        const std::int32_t price = row.OverBasePrice();
        total = Add(total, fee);
        AddTicketItem(ticketItems, row, units, price);
        if (fee < price)
            otherItems.push_back(
                OtherItemJson(row.guestId, row.doorGroupId, DiscountItemPrice(fee, price), true));
    }
    if (total < 0) {
        plan.stop = PaymentStop::kNegativeTotal;
        return plan;
    }
    // The negative check comes first, so a negative sum never shows as nothing to pay.
    if (total == 0) {
        plan.stop = PaymentStop::kNothingToPay;
        return plan;
    }
    plan.saleNeeded = true;
    plan.payModeNeeded = true;
    plan.voucherRedeemed = voucherRedeemed;
    plan.total = RoundToDepositUnit(LessVouchers(total, voucherRedeemed));
    plan.ticketItems = JsonArray(ticketItems);
    plan.otherItems = JsonArray(otherItems);
    return plan;
}

std::string PayMethodsJson(const GuestPaymentPlan& plan, std::uint32_t methodId) {
    std::vector<std::string> items;
    // A base plan paid with method 0 gets no method item; an over-base plan always names its
    // method with the rounded total.
    if (plan.overPay || methodId != 0)
        items.push_back(PayMethodItemJson(methodId, plan.total));
    // Vouchers handed in add a second item under the voucher method, e.g. over-base total 1500
    // with 500 redeemed gives two items.
    if (plan.voucherRedeemed != 0)
        items.push_back(PayMethodItemJson(kVoucherPayMethodId, plan.voucherRedeemed));
    return JsonArray(items);
}
