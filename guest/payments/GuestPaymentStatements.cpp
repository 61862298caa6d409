/*
 * Builds the SQL texts of the payment flow as strings, each function returning one statement for
 * the caller to run. Text values go through Quoted, which escapes them and wraps them in single
 * quotes; numbers and flags are written as digits.
 */
#include "guest/payments/GuestPaymentStatements.h"

#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "guest/GuestEventCodes.h"

namespace {

// Every payment row is written with this payChannelId.
constexpr unsigned kPayChannel = 3;

std::string Quoted(std::string_view text) {
    return "'" + EscapeSqlString(text) + "'";
}

} // namespace

std::string PaymentInsertStatement(std::uint32_t ticketId, const GuestPaymentPlan& plan,
                                   std::string_view payMethodsJson, std::string_view userName,
                                   std::string_view location, bool foreign) {
    // paidForCoupon holds the vouchers sold for a base payment and 0 for an over-base one;
    // isOverPay and foreign are written as 1 or 0.
    return "insert into ts_payments (`mainTicketId`, `payMethod`, `payChannelId`, `paidForCoupon`, "
           "`userName`, "
           "`isOverPay`, `tickedData`, `otherItems`, `location`, `foreign`) values (" +
           std::to_string(ticketId) + ", " + Quoted(payMethodsJson) + ", " + std::to_string(kPayChannel) +
           ", " + std::to_string(plan.overPay ? 0 : plan.voucherTotal) + ", " + Quoted(userName) + ", " +
           (plan.overPay ? "1" : "0") + ", " + Quoted(plan.ticketItems) + ", " + Quoted(plan.otherItems) +
           ", " + Quoted(location) + ", " + (foreign ? "1" : "0") + ");";
}

std::string GuestOriginUpdateStatement(std::string_view location, bool foreign, std::uint32_t ticketId) {
    return "update `guests` set `location`=" + Quoted(location) + ", `foreign`=" + (foreign ? "1" : "0") +
           " where `id`=" + std::to_string(ticketId);
}

std::string LeavingValidityStatement(std::uint32_t guestId) {
    // The user's validity ends now plus the configured leavingDelayInMins minutes, and the user is
    // found through the guest row.
    return "UPDATE `users` SET `validTo`=DATE_ADD(NOW(), INTERVAL (SELECT `value` FROM `config` WHERE "
           "`name`='leavingDelayInMins' LIMIT 1) MINUTE) WHERE `id`=(SELECT `userId` FROM `guests` WHERE "
           "`id`='" +
           std::to_string(guestId) + "')";
}

std::string PaidGuestCountStatement(const std::vector<std::uint32_t>& guestIds, bool overPay) {
    // Quotes each id and joins them with ", ", e.g. 5 and 7 give '5', '7'.
    std::string ids;
    for (const std::uint32_t id : guestIds)
        ids += (ids.empty() ? "'" : ", '") + std::to_string(id) + "'";
    // The column checked follows the plan: `payed` for an over-base payment, `basePayed` for a
    // base one.
    return "SELECT COUNT(*) FROM `guests` WHERE `id` IN (" + ids + ") AND " +
           (overPay ? "`payed`!=0" : "`basePayed`!=0");
}

std::string UserPaymentEventStatement(std::uint32_t userId, std::int32_t amount, std::string_view methodText,
                                      std::string_view clerk) {
    // A negative amount is recorded as 0; the pay method and the clerk are escaped into the note.
    return "INSERT INTO `eventlist` (`time`, `doorId`, `userId`, `event`, `note`) VALUES (NOW(), 0, '" +
           std::to_string(userId) + "', '" + std::to_string(kEventUserPayment) +
           "', 'Fizetve: " + std::to_string(amount < 0 ? 0 : amount) +
           "; Fizetési mód: " + EscapeSqlString(methodText) + "; Ügyintéző: " + EscapeSqlString(clerk) +
           ";')";
}

std::string ClerkName(std::string_view personName, std::string_view loginName) {
    // Falls back to the login name when the person name equals kNotAvailable.
    return std::string(personName != kNotAvailable ? personName : loginName);
}
