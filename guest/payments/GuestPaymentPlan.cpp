#include "guest/payments/GuestPaymentPlan.h"

#include "common/TextFormat.h"
#include "guest/PayMethods.h"
#include "guest/payments/GuestPaymentItems.h"

#include <limits>

namespace {

// Sums stay in 32 bits: a ticket whose fees overflow them is clamped rather than wrapped.
std::int32_t Add(std::int32_t sum, std::int32_t amount) {
    const std::int64_t wide = static_cast<std::int64_t>(sum) + amount;
    if (wide > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (wide < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(wide);
}

// The vouchers handed in lower the total, never below 0.
std::int32_t LessVouchers(std::int32_t total, std::int32_t voucherRedeemed) {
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
    if (!origin.foreign && origin.postalCodeValue != 0 && !origin.postalCodeKnown) {
        plan.stop = PaymentStop::kUnknownPostalCode;
        return plan;
    }
    std::vector<std::string> ticketItems;
    std::vector<std::string> otherItems;
    std::int32_t total = 0;
    std::int32_t voucherTotal = 0;
    for (const CGuestFeeRow& row : rows) {
        if (row.basePaid || row.doorGroupId == 0)
            continue;
        plan.guestIds.push_back(row.guestId);
        const std::int32_t fee = row.BaseFee();
        if (row.baseUnits != 0) {
            total = Add(total, fee);
            const std::int32_t price = row.BasePrice();
            AddTicketItem(ticketItems, row, row.baseUnits, price);
            if (fee < price)
                otherItems.push_back(OtherItemJson(row.guestId, row.doorGroupId, fee - price, true));
        } else {
            if (row.doorGroupName.find(kVoucherGroupMark) != std::string::npos)
                voucherTotal = Add(voucherTotal, fee);
            else
                total = Add(total, fee);
            otherItems.push_back(OtherItemJson(row.guestId, row.doorGroupId, fee, false));
        }
    }
    if (total < 0) {
        plan.stop = PaymentStop::kNegativeTotal;
        return plan;
    }
    plan.saleNeeded = static_cast<std::int64_t>(voucherTotal) != -static_cast<std::int64_t>(total);
    plan.voucherRedeemed = voucherRedeemed;
    plan.total = RoundToDepositUnit(LessVouchers(total, voucherRedeemed));
    plan.voucherTotal = RoundToDepositUnit(voucherTotal);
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
    for (const CGuestFeeRow& row : rows) {
        const std::int32_t units = row.OverBaseUnits();
        if (row.overPaid || row.doorGroupId == 0 || units == 0 || row.leaved.empty())
            continue;
        plan.guestIds.push_back(row.guestId);
        const std::int32_t fee = row.OverBaseFee();
        const std::int32_t price = row.OverBasePrice();
        total = Add(total, fee);
        AddTicketItem(ticketItems, row, units, price);
        if (fee < price)
            otherItems.push_back(OtherItemJson(row.guestId, row.doorGroupId, fee - price, true));
    }
    if (total < 0) {
        plan.stop = PaymentStop::kNegativeTotal;
        return plan;
    }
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
    if (plan.overPay || methodId != 0)
        items.push_back(PayMethodItemJson(methodId, plan.total));
    if (plan.voucherRedeemed != 0)
        items.push_back(PayMethodItemJson(kVoucherPayMethodId, plan.voucherRedeemed));
    return JsonArray(items);
}
