#pragma once

#include "guest/CGuestFeeRow.h"

#include <cstdint>
#include <string>
#include <vector>

// What a guest payment takes and records, worked out from the ticket's rows as the panel's last
// refresh left them, before anything is asked or sent.

inline constexpr const char* kUnknownPostalCodeMessage = "Az irányítószám nem megfelelő!";
inline constexpr const char* kNegativeTotalMessage =
    "A \"KEDVEZMENY\" típusú tételekkel csökkentett végösszeg nem lehet negatív!";
// Part of a door group's name that makes its guests vouchers sold (when they have no base units).
inline constexpr const char* kVoucherGroupMark = "Utalvány";

enum class PaymentStop {
    kNone,
    kUnknownPostalCode, // a domestic postal code that is not in the list
    kNegativeTotal,     // discount items outweigh the rest
    kNothingToPay,      // no guest owes the fee
};

struct GuestPaymentPlan {
    PaymentStop stop = PaymentStop::kNone;
    bool overPay = false;
    // To pay at the register after vouchers handed in, rounded to the deposit unit.
    std::int32_t total = 0;
    // Value of vouchers sold with this payment (base fee only).
    std::int32_t voucherTotal = 0;
    // Vouchers handed in by the customer.
    std::int32_t voucherRedeemed = 0;
    // The register takes a sale.
    bool saleNeeded = false;
    // The customer is asked how he pays.
    bool payModeNeeded = false;
    // JSON arrays of the ticket items and the other items.
    std::string ticketItems = "[]";
    std::string otherItems = "[]";
    // The guests the payment is for, in ticket order.
    std::vector<std::uint32_t> guestIds;
};

// The origin the operator gave for a guest group.
struct GuestGroupOrigin {
    bool foreign = false;
    // The typed postal code (domestic) or the chosen country code (foreign; empty for the placeholder).
    std::string location;
    std::int32_t postalCodeValue = 0;
    bool postalCodeKnown = false;
};

// The base fees of the guests whose base fee is unpaid.
GuestPaymentPlan PlanBasePayment(const std::vector<CGuestFeeRow>& rows, const GuestGroupOrigin& origin,
                                 std::int32_t voucherRedeemed);
// The over-base fees of the guests who have left and not paid it.
GuestPaymentPlan PlanOverBasePayment(const std::vector<CGuestFeeRow>& rows, std::int32_t voucherRedeemed);

// The pay-method array of the plan paid with the chosen method; the base fee leaves out a method 0,
// the over-base fee always names it.
std::string PayMethodsJson(const GuestPaymentPlan& plan, std::uint32_t methodId);
