#pragma once

#include <cstdint>
#include <string>

// The statements of the card discount. Every text goes through EscapeSqlString; the card number and
// the name inside a LIKE pattern lose their wildcards first.

// Today's rows of one event (a use, or a use given back) for the card and the holder, found under the
// holder's name or the older form of it (LegacyHolderName).
std::string DistrictCardEventCountStatement(unsigned event, const std::string& cardNumber,
                                            const std::string& holderName);

std::string DistrictCardGuestUpdate(std::uint32_t guestId, const std::string& percent,
                                    const std::string& holderName);
std::string DistrictCardGuestUserStatement(std::uint32_t guestId);
std::string DistrictCardUseEvent(std::uint32_t userId, std::uint32_t guestId, const std::string& cardNumber,
                                 const std::string& holderName, const std::string& percent);
