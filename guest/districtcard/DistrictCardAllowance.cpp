/*
 * Counts how many discounts a card holder may still take today and picks which of the ticket's
 * guests receive them.
 */
#include "guest/districtcard/DistrictCardAllowance.h"

#include "platform/core/NumberText.h"

#include <algorithm>

DistrictCardAllowance CountDistrictCardAllowance(std::uint32_t uses, std::uint32_t givenBack,
                                                 const std::string& perDayText) {
    DistrictCardAllowance allowance;
    // Both differences are clamped at zero: 1 use and 2 give-backs count as 0 used, and 4 used
    // against a limit of 3 leave 0 available.
    allowance.used = givenBack < uses ? uses - givenBack : 0;
    allowance.perDay = plat::LeadingUint32(perDayText);
    allowance.available = allowance.used < allowance.perDay ? allowance.perDay - allowance.used : 0;
    return allowance;
}

std::vector<DistrictCardCandidate> ChooseDistrictCardCandidates(const std::vector<CGuestFeeRow>& ticket,
                                                                std::uint32_t available) {
    std::vector<DistrictCardCandidate> candidates;
    for (const CGuestFeeRow& guest : ticket)
        if (guest.baseDiscountPercent == 0 && guest.extraDiscountPercent == 0 &&
            guest.BasePaymentStateText().empty())
            candidates.push_back({guest.guestId, guest.BaseFee()});
    // The stable sort keeps ticket order among equal fees before the cut; fees 800, 1200, 1200
    // with 2 available give the two 1200 guests in ticket order.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const DistrictCardCandidate& a, const DistrictCardCandidate& b) { return a.baseFee > b.baseFee; });
    if (candidates.size() > available)
        candidates.resize(available);
    return candidates;
}
