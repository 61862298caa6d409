#pragma once

#include "guest/payments/GuestPaymentPlan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The statements that record a payment; every text value is escaped.

// The payment handed to the server, which books it into the guests' paid flags.
std::string PaymentInsertStatement(std::uint32_t ticketId, const GuestPaymentPlan& plan,
                                   std::string_view payMethodsJson, std::string_view userName,
                                   std::string_view location, bool foreign);
// The group's origin, stored on the ticket's root.
std::string GuestOriginUpdateStatement(std::string_view location, bool foreign, std::uint32_t ticketId);
// After an over-base payment the guest's card lets him out within the leaving delay.
std::string LeavingValidityStatement(std::uint32_t guestId);
// How many of the guests have the fee paid already: the base fee (`basePayed`) or the over-base fee
// (`payed`), as the server sets them when it books a payment.
std::string PaidGuestCountStatement(const std::vector<std::uint32_t>& guestIds, bool overPay);
// Event 67: a payment recorded for a user.
std::string UserPaymentEventStatement(std::uint32_t userId, std::int32_t amount, std::string_view methodText,
                                      std::string_view clerk);

// The clerk of a payment: the person linked to the operator, or the operator's login name without one.
std::string ClerkName(std::string_view personName, std::string_view loginName);
