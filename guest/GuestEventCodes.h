#pragma once

// Codes of the `eventlist` rows that the guest payments and ticket actions write or read.
inline constexpr unsigned kEventGuestItemIssued = 65;
inline constexpr unsigned kEventGuestRemoved = 66;
inline constexpr unsigned kEventUserPayment = 67;
inline constexpr unsigned kEventExtraGuestDiscount = 76;
inline constexpr unsigned kEventDistrictCardUsed = 81;
inline constexpr unsigned kEventDistrictCardGivenBack = 82;
