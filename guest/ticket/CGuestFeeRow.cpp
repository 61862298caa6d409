#include "guest/ticket/CGuestFeeRow.h"

#include "common/TextFormat.h"

#include <algorithm>

// The arithmetic runs in 64 bits so that no step can overflow; ClampAmount holds each result to 32 bits
// rather than wrapping it, so a price never turns into a credit.
namespace {

// The price after the base discount, then after the extra discount; C++ division truncates toward
// zero, as the fee rules want. Each step is clamped to 32 bits before the next multiplies it, so
// that no percentage, however far beyond 0-100, can take a product past 64 bits.
std::int32_t Discounted(std::int64_t price, std::int32_t baseDiscountPercent,
                        std::int32_t extraDiscountPercent) {
    const std::int64_t afterBase = ClampAmount(price * (100 - std::int64_t{baseDiscountPercent}) / 100);
    return ClampAmount((100 - std::int64_t{extraDiscountPercent}) * afterBase / 100);
}

const char* const kNoDoorGroupText = "-";
const char* const kPendingText = "Folyamatban...";
const char* const kFreeText = "Díjmentes";
const char* const kPaidText = "Fizetve";

} // namespace

std::int32_t CGuestFeeRow::BasePrice() const {
    return ClampAmount(std::int64_t{ChargedBaseUnits()} * unitPrice);
}

std::int32_t CGuestFeeRow::BaseFee() const {
    return Discounted(BasePrice(), baseDiscountPercent, extraDiscountPercent);
}

std::int32_t CGuestFeeRow::OverBaseUnits() const {
    const std::int64_t base = ChargedBaseUnits();
    const std::int64_t unit = timeUnitMinutes;
    // A unit below one minute cannot be counted; the readers never store one.
    if (unit < 1 || maxUnits <= base)
        return 0;
    const std::int64_t baseMinutes = unit * base;
    std::int64_t over = elapsedMinutes > baseMinutes ? elapsedMinutes - baseMinutes : 0;
    if (over < leavingDelayMinutes)
        return 0;
    over = std::min(over, unit * (maxUnits - base));
    return ClampAmount(over / unit + (over % unit != 0 ? 1 : 0));
}

std::int32_t CGuestFeeRow::OverBasePrice() const {
    return ClampAmount(std::int64_t{OverBaseUnits()} * unitPrice);
}

std::int32_t CGuestFeeRow::OverBaseFee() const {
    return Discounted(OverBasePrice(), baseDiscountPercent, extraDiscountPercent);
}

std::string CGuestFeeRow::BasePaymentStateText() const {
    if (doorGroupId == 0)
        return kNoDoorGroupText;
    if (basePaymentPending)
        return kPendingText;
    if (BaseFee() == 0)
        return kFreeText;
    if (basePaid)
        return kPaidText;
    return {};
}

std::string CGuestFeeRow::OverBasePaymentStateText() const {
    if (doorGroupId == 0)
        return kNoDoorGroupText;
    if (overPaymentPending)
        return kPendingText;
    // While the guest is inside, a fee of 0 may still grow: nothing is claimed yet.
    if (OverBaseFee() == 0)
        return leaved.empty() ? std::string() : kFreeText;
    if (overPaid)
        return kPaidText;
    return {};
}
