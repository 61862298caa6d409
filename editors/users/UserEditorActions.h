#pragma once

#include "views/frame/ISqlSession.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The user editor's actions that reach the server, without widgets: the random PIN, the proposed pass
// validity and the pass payment. Each opens its session, runs its statements and closes it.

std::string BuildPinTakenStatement(std::uint32_t pin);
std::string BuildPassPeriodStatement(std::uint32_t doorGroupId);
std::string BuildPassPriceStatement(std::uint32_t doorGroupId);
std::string BuildPassValidityUpdate(const std::string& validFrom, const std::string& validTo,
                                    std::uint32_t userId);

// What drawing a PIN needs besides the session: a random source (nothing when it has none), the time
// budget, and the PINs the list's rows hold (which may not be saved yet).
struct PinDraw {
    std::function<std::optional<std::uint32_t>()> random;
    std::function<bool()> outOfTime;
    std::function<bool(std::uint32_t pin)> heldInList;
};
// A PIN from 1 to 9999 that no user holds, compared as numbers (a PIN stored "0123" is 123); 0 when
// the budget ran out, the session did not open or the random source failed.
std::uint32_t DrawUnusedPin(ISqlSession& session, const PinDraw& draw);

// The pass period of the door group in minutes: its guestBaseUnits times the config timeUnitInMins;
// nothing without a row or an open session.
std::optional<long long> ReadPassPeriodMinutes(ISqlSession& session, std::uint32_t doorGroupId);

// The pass price of the door group: its monthlyPrice rounded to the deposit unit, and the currency.
struct PassPrice {
    std::int32_t amount = 0;
    std::string currency;
};
std::optional<PassPrice> ReadPassPrice(ISqlSession& session, std::uint32_t doorGroupId);
// The question before the payment, showing the amount that will be booked.
std::string PassPriceQuestion(const std::string& doorGroupText, const PassPrice& price,
                              const std::string& areYouSure);

// The pass payment: the price, the operator's yes, the payment, then the new validity stored with its
// audit row.
struct PassPaymentSteps {
    std::function<bool(const std::string& question)> confirm;
    std::function<bool(std::uint32_t userId, std::int32_t amount)> pay;
};
struct PassPurchase {
    std::string doorGroupText;
    std::uint32_t userId = 0;
    std::string validFrom;
    std::string validTo;
    std::string areYouSure;
};
enum class PassPaymentResult {
    kNotOffered,    // no session or no door group row: nothing asked
    kDeclined,      // the operator said no
    kNotPaid,       // the payment was not booked; nothing changed
    kStored,        // paid and the validity stored
    kPaidNotStored, // paid, but the server refused the validity
};
PassPaymentResult PayForPass(ISqlSession& session, const PassPaymentSteps& steps,
                             const PassPurchase& purchase);
// The warning of a payment booked whose validity was not stored, naming the user and the period.
std::string PaidNotStoredText(const PassPurchase& purchase);
