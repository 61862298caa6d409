#pragma once

#include "guest/GuestSessionOpening.h"
#include "guest/payments/GuestPaymentPlan.h"
#include "guest/ticket/CGuestFeeRow.h"

#include <cstdint>
#include <string>
#include <vector>

class ISqlSession;
class IPaymentDesk;

// How a payment ended.
enum class PaymentOutcome {
    kStopped,       // refused before anything was asked (postal code, negative total, nothing to pay)
    kCancelled,     // the pay mode was cancelled
    kNoLink,        // the server could not be reached; nothing was taken
    kNotTaken,      // the register did not take the sale, or the payment could not be recorded at all
    kPending,       // a payment of the fee is already with the server (or its count could not be had)
    kPaidMeanwhile, // the server has booked the fee of a planned guest since the panel's last read
    kRecorded,      // taken and recorded
    kNotRecorded,   // taken at the register, but the server refused the record; the operator was told
};

// The taking of a payment, once the sale is confirmed, always ends with the voucher edit emptied and the
// ticket reread.
inline bool PaymentTaken(PaymentOutcome outcome) {
    return outcome == PaymentOutcome::kRecorded || outcome == PaymentOutcome::kNotRecorded;
}

// Who takes the payment: the operator's login name (the payment row's `userName`) and the clerk's name
// (the notes).
struct PaymentOperator {
    std::string loginName;
    std::string clerkName;
};

inline constexpr const char* kPaymentPendingMessage =
    "A jegy ezen díjának befizetése már folyamatban van (például egy másik pénztárnál), vagy nem "
    "ellenőrizhető!\n\nA befizetés nem került a pénztárgépre és nem lett rögzítve.";

inline constexpr const char* kPaidMeanwhileMessage =
    "A jegy ezen díját időközben befizették (például egy másik pénztárnál)!\n\nA befizetés nem került a "
    "pénztárgépre és nem lett rögzítve. Az ablak a jegy mostani állapotát mutatja.";
// A plan that comes to nothing is told rather than left as a button that does nothing.
inline constexpr const char* kNoBaseFeeToPayMessage =
    "Nincs befizetendő alapdíj: a jegy vendégeinek alapdíja már rendezve van.";
inline constexpr const char* kNoOverBaseFeeToPayMessage =
    "Nincs befizetendő alapon felüli díj: a távozott vendégek ilyen díja már rendezve van, vagy nem "
    "keletkezett.";

// The base fee or the over-base fee of the shown ticket: the pay mode, the fee's pending payments
// counted again on the server and the planned guests' paid flags read again (a payment pending, a fee
// paid meanwhile, or a read that fails, refuses the payment), the register,
// the invoice file once the register has taken the sale, then the payment row the server books and
// the group's origin (and, for the over-base fee, the leaving delay of the guests' cards). Statements
// run on the session (slot 0), which is open only between the dialogs, never while one is shown.
PaymentOutcome PayGuestFee(ISqlSession& session, IPaymentDesk& desk, std::uint32_t ticketId,
                           const GuestPaymentPlan& plan, const GuestGroupOrigin& origin,
                           const PaymentOperator& payer);

// A single amount paid for a user (the pass payment): the invoice file and the event 67 row after the
// register confirmed.
// True when the payment was taken and its event row written.
bool RecordUserPayment(ISqlSession& session, IPaymentDesk& desk, std::uint32_t userId, std::int32_t amount,
                       const PaymentOperator& payer);
