#pragma once

#include "guest/ticket/CGuestFeeRow.h"

#include <cstdint>
#include <string>
#include <vector>

// How many discounts a card holder may still take today: uses (event 81) less uses given back
// (event 82), against the configured limit per day.
struct DistrictCardAllowance {
    std::uint32_t used = 0;
    std::uint32_t perDay = 0;
    std::uint32_t available = 0;
};

DistrictCardAllowance CountDistrictCardAllowance(std::uint32_t uses, std::uint32_t givenBack,
                                                 const std::string& perDayText);

struct DistrictCardCandidate {
    std::uint32_t guestId = 0;
    std::int32_t baseFee = 0;
};

// The guests of the ticket the card may discount: no base or extra discount yet and the base fee
// unpaid (shown as "0%" with an empty payment state), dearest first, at most `available` of them.
// Guests of equal fees keep the ticket's order.
std::vector<DistrictCardCandidate> ChooseDistrictCardCandidates(const std::vector<CGuestFeeRow>& ticket,
                                                                std::uint32_t available);
