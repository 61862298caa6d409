#include "guest/payments/GuestPayments.h"

#include "common/TextFormat.h"
#include "guest/GuestSessionOpening.h"
#include "guest/payments/GuestPaymentStatements.h"
#include "guest/payments/IPaymentDesk.h"
#include "guest/ticket/GuestTicketStatements.h"
#include "views/frame/ISqlSession.h"

#include <limits>
#include <optional>

namespace {

// Opens the session for a first check of the link and closes it again before any dialog runs; the
// boxes are those of the guest panels.
bool CheckLink(ISqlSession& session, IPaymentDesk& desk) {
    const char* problem = OpenGuestSession(session);
    session.Close();
    if (problem == nullptr)
        return true;
    desk.Tell(problem, plat::MessageIcon::Error);
    return false;
}

// A count read on the open session; a count that cannot be had is taken as `unreadable`.
std::uint32_t CountOf(ISqlSession& session, const std::string& statement, std::uint32_t unreadable) {
    std::uint32_t count = unreadable;
    const ISqlSession::ReadResult read =
        session.Read(statement, [&count](const ResultRow& row) { count = row.Unsigned(0); });
    return read == ISqlSession::ReadResult::kRead ? count : unreadable;
}

// The link is checked, the fee's pending payments counted and the planned guests' paid flags read
// right before the register takes the sale: the plan was made from the panel's last read, which may
// be seconds old, and another desk may have paid the fee meanwhile (its payment pending, or already
// booked by the server, which removes the pending row). A count that cannot be had refuses the sale.
// Nothing when the sale may go on.
std::optional<PaymentOutcome> RefusalBeforeSale(ISqlSession& session, IPaymentDesk& desk,
                                                std::uint32_t ticketId, const GuestPaymentPlan& plan) {
    const char* problem = OpenGuestSession(session);
    SqlSessionCloser closer(session);
    if (problem != nullptr) {
        desk.Tell(problem, plat::MessageIcon::Error);
        return PaymentOutcome::kNoLink;
    }
    constexpr std::uint32_t kUnreadable = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t paid = 0;
    const std::uint32_t pending =
        CountOf(session, BuildPendingPaymentCountStatement(ticketId, plan.overPay), kUnreadable);
    if (pending == 0 && !plan.guestIds.empty())
        paid = CountOf(session, PaidGuestCountStatement(plan.guestIds, plan.overPay), kUnreadable);
    // No box while the query slot is held.
    session.Close();
    if (pending != 0 || paid == kUnreadable) {
        desk.Tell(kPaymentPendingMessage, plat::MessageIcon::Warning);
        return PaymentOutcome::kPending;
    }
    if (paid != 0) {
        desk.Tell(kPaidMeanwhileMessage, plat::MessageIcon::Warning);
        return PaymentOutcome::kPaidMeanwhile;
    }
    return std::nullopt;
}

std::string AmountLines(std::int32_t amount, std::int32_t voucherSold, std::int32_t voucherRedeemed) {
    std::string text = "Összeg: " + FormatAmount(amount);
    if (voucherSold != 0)
        text += "\nEladott utalvány: " + FormatAmount(voucherSold);
    if (voucherRedeemed != 0)
        text += "\nBeváltott utalvány: " + FormatAmount(voucherRedeemed);
    return text;
}

// The register has the money and the server has no record of it: the operator must book it by hand.
void TellNotRecorded(IPaymentDesk& desk, const std::string& whose, const std::string& amounts) {
    desk.Tell("A pénztárgépen átvett befizetést a szerver nem rögzítette!\n\n" + whose + "\n" + amounts +
                  "\n\nJegyezze fel, és rögzíttesse a befizetést!",
              plat::MessageIcon::Error);
}

void TellTooLong(IPaymentDesk& desk, std::uint32_t ticketId, const std::string& amounts) {
    desk.Tell("A befizetés túl sok tételből áll, a szerver nem tudná rögzíteni; a pénztárgépre nem került "
              "eladás.\n\nJegy: " +
                  std::to_string(ticketId) + "\n" + amounts,
              plat::MessageIcon::Error);
}

void TellStop(IPaymentDesk& desk, const GuestPaymentPlan& plan) {
    switch (plan.stop) {
    case PaymentStop::kUnknownPostalCode:
        desk.Tell(kUnknownPostalCodeMessage, plat::MessageIcon::Warning);
        break;
    case PaymentStop::kNegativeTotal:
        desk.Tell(kNegativeTotalMessage, plat::MessageIcon::Warning);
        break;
    case PaymentStop::kNothingToPay:
        desk.Tell(plan.overPay ? kNoOverBaseFeeToPayMessage : kNoBaseFeeToPayMessage,
                  plat::MessageIcon::Information);
        break;
    case PaymentStop::kNone:
        break;
    }
}

} // namespace

PaymentOutcome PayGuestFee(ISqlSession& session, IPaymentDesk& desk, std::uint32_t ticketId,
                           const GuestPaymentPlan& plan, const GuestGroupOrigin& origin,
                           const PaymentOperator& payer) {
    if (plan.stop != PaymentStop::kNone) {
        TellStop(desk, plan);
        return PaymentOutcome::kStopped;
    }
    CPaymentChoice choice;
    if (plan.payModeNeeded && !desk.AskPayMode(choice))
        return PaymentOutcome::kCancelled;
    const std::string insert = PaymentInsertStatement(ticketId, plan, PayMethodsJson(plan, choice.methodId),
                                                      payer.loginName, origin.location, origin.foreign);
    const std::string amounts = AmountLines(plan.total, plan.voucherTotal, plan.voucherRedeemed);
    // Refused before the customer pays: a statement the link cannot carry would leave the money
    // unrecorded.
    if (!desk.Fits(insert)) {
        TellTooLong(desk, ticketId, amounts);
        return PaymentOutcome::kNotTaken;
    }
    if (const auto refused = RefusalBeforeSale(session, desk, ticketId, plan))
        return *refused;
    if (plan.saleNeeded &&
        !desk.SendSale(plan.total, plan.voucherTotal, plan.voucherRedeemed, choice.methodIndex > 0))
        return PaymentOutcome::kNotTaken;
    // The order goes to the invoicing program only for money the register has taken.
    if (plan.overPay || plan.total != 0 || plan.voucherTotal != 0)
        desk.WriteInvoice(choice, plan.total, plan.voucherTotal);

    const bool linked = session.Open() == ISqlSession::OpenResult::kOpen;
    SqlSessionCloser closer(session);
    const bool recorded = linked && session.Execute(insert);
    if (recorded)
        session.Execute(GuestOriginUpdateStatement(origin.location, origin.foreign, ticketId));
    // The guests have paid at the register: they may leave whether the record went through or not.
    if (linked && plan.overPay)
        for (std::uint32_t guestId : plan.guestIds)
            session.Execute(LeavingValidityStatement(guestId));
    if (recorded)
        return PaymentOutcome::kRecorded;
    TellNotRecorded(desk, "Jegy: " + std::to_string(ticketId), amounts);
    return PaymentOutcome::kNotRecorded;
}

bool RecordUserPayment(ISqlSession& session, IPaymentDesk& desk, std::uint32_t userId, std::int32_t amount,
                       const PaymentOperator& payer) {
    const std::int32_t rounded = RoundToDepositUnit(amount);
    if (rounded == 0)
        return false;
    CPaymentChoice choice;
    if (!desk.AskPayMode(choice))
        return false;
    if (!CheckLink(session, desk))
        return false;
    if (!desk.SendSale(rounded, 0, 0, choice.methodIndex > 0))
        return false;
    desk.WriteInvoice(choice, rounded, 0);
    const std::string insert = UserPaymentEventStatement(userId, rounded, choice.methodText, payer.clerkName);
    const bool linked = session.Open() == ISqlSession::OpenResult::kOpen;
    SqlSessionCloser closer(session);
    if (linked && session.Execute(insert))
        return true;
    TellNotRecorded(desk, "Felhasználó: " + std::to_string(userId), AmountLines(rounded, 0, 0));
    return false;
}
