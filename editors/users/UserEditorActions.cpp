/*
 * Runs the user editor's server work through an ISqlSession and injected callbacks, so no widget
 * is touched. Each reading action opens its session through IsOpen and lets a SqlSessionCloser
 * close it when the scope ends. DrawUnusedPin draws random candidates until one is neither stored
 * on the server nor held in the list. PayForPass chains the price read, the operator's
 * confirmation, the payment callback, then the validity update and its audit row. Each failure
 * point returns a distinct PassPaymentResult.
 */
#include "editors/users/UserEditorActions.h"

#include "common/SqlText.h"
#include "common/TextFormat.h"
#include "views/frame/CellTexts.h"

namespace {

// Candidates are reduced modulo this count, so a PIN is at most four digits, 0 to 9999.
constexpr std::uint32_t kPinCount = 10000;

bool IsOpen(ISqlSession& session) {
    // Any OpenResult but kOpen counts as not open.
    return session.Open() == ISqlSession::OpenResult::kOpen;
}

// The first row of a read; nothing when it failed or gave none.
std::optional<ResultRow> FirstRow(ISqlSession& session, const std::string& statement) {
    std::optional<ResultRow> first;
    // The callback may run for every row, and only the first is kept.
    const ISqlSession::ReadResult result = session.Read(statement, [&first](const ResultRow& row) {
        if (!first)
            first = row;
    });
    // A failed read gives nothing even if a row arrived before the failure.
    if (result != ISqlSession::ReadResult::kRead)
        return std::nullopt;
    return first;
}

} // namespace

std::string BuildPinTakenStatement(std::uint32_t pin) {
    // The PIN goes unquoted, so the server compares it as a number.
    return "SELECT `pinCode` FROM `users` WHERE `pinCode`=" + std::to_string(pin) + " LIMIT 1";
}

std::string BuildPassPeriodStatement(std::uint32_t doorGroupId) {
    // The scalar subquery puts the config value on the same row as column 1, after guestBaseUnits
    // in column 0.
    return "SELECT `guestBaseUnits`, (SELECT `value` from `config` WHERE `name`='timeUnitInMins' LIMIT 1) "
           "FROM `doorgroups` WHERE `id`='" +
           std::to_string(doorGroupId) + "' LIMIT 1";
}

std::string BuildPassPriceStatement(std::uint32_t doorGroupId) {
    return "SELECT `monthlyPrice`, (SELECT `value` from `config` WHERE `name`='depositCurrency' LIMIT 1) "
           "FROM `doorgroups` WHERE `id`='" +
           std::to_string(doorGroupId) + "' LIMIT 1";
}

std::string BuildPassValidityUpdate(const std::string& validFrom, const std::string& validTo,
                                    std::uint32_t userId) {
    // Both dates are escaped, as they come from the editor's text; the user id is a number.
    return "UPDATE `users` SET `validFrom`='" + EscapeSqlString(validFrom) + "', `validTo`='" +
           EscapeSqlString(validTo) + "' WHERE `id`='" + std::to_string(userId) + "'";
}

std::uint32_t DrawUnusedPin(ISqlSession& session, const PinDraw& draw) {
    // The loop ends only when the budget runs out, a candidate is accepted, or the random source
    // or session fails.
    while (!draw.outOfTime()) {
        const std::optional<std::uint32_t> random = draw.random();
        if (!random || !IsOpen(session))
            return 0;
        // The closer lives for one pass, so each candidate opens and closes its own session, the
        // skipped 0 included.
        SqlSessionCloser closer(session);
        // Example: a random 123456789 gives the candidate 6789.
        const std::uint32_t candidate = *random % kPinCount;
        // 0 is the failure value, so it is never offered as a PIN.
        if (candidate == 0)
            continue;
        // A failed read counts as taken: the candidate is drawn again.
        bool taken = false;
        const ISqlSession::ReadResult result =
            session.Read(BuildPinTakenStatement(candidate), [&taken](const ResultRow&) { taken = true; });
        if (result != ISqlSession::ReadResult::kRead)
            taken = true;
        // heldInList catches PINs typed into rows that the server does not hold yet.
        if (!taken && !draw.heldInList(candidate))
            return candidate;
    }
    return 0;
}

std::optional<long long> ReadPassPeriodMinutes(ISqlSession& session, std::uint32_t doorGroupId) {
    if (!IsOpen(session))
        return std::nullopt;
    SqlSessionCloser closer(session);
    const std::optional<ResultRow> row = FirstRow(session, BuildPassPeriodStatement(doorGroupId));
    if (!row)
        return std::nullopt;
    // One operand is long long, so the product is formed in long long. Example: 30 units of 60
    // minutes give 1800.
    return static_cast<long long>(row->Signed(0)) * row->Signed(1);
}

std::optional<PassPrice> ReadPassPrice(ISqlSession& session, std::uint32_t doorGroupId) {
    if (!IsOpen(session))
        return std::nullopt;
    SqlSessionCloser closer(session);
    const std::optional<ResultRow> row = FirstRow(session, BuildPassPriceStatement(doorGroupId));
    if (!row)
        return std::nullopt;
    // Column 0 is the monthly price and column 1 the currency text.
    return PassPrice{RoundToDepositUnit(row->Signed(0)), row->Text(1)};
}

std::string PassPriceQuestion(const std::string& doorGroupText, const PassPrice& price,
                              const std::string& areYouSure) {
    // Example: "[0000000003] Gym", amount 5000 and currency "EUR" give "[0000000003] Gym -> 5000
    // EUR", a blank line, then the question.
    return doorGroupText + " -> " + std::to_string(price.amount) + " " + price.currency + "\n\n" + areYouSure;
}

PassPaymentResult PayForPass(ISqlSession& session, const PassPaymentSteps& steps,
                             const PassPurchase& purchase) {
    // The price is read with its own session, opened and closed before anything is asked.
    const std::optional<PassPrice> price = ReadPassPrice(session, ReadIdReference(purchase.doorGroupText));
    if (!price)
        return PassPaymentResult::kNotOffered;
    if (!steps.confirm(PassPriceQuestion(purchase.doorGroupText, *price, purchase.areYouSure)))
        return PassPaymentResult::kDeclined;
    // The amount paid is the same rounded amount the question showed.
    if (!steps.pay(purchase.userId, price->amount))
        return PassPaymentResult::kNotPaid;
    // The session is opened again after the payment, so a failure from here on means the money is
    // booked but the validity is not stored.
    if (!IsOpen(session))
        return PassPaymentResult::kPaidNotStored;
    SqlSessionCloser closer(session);
    const std::string update = BuildPassValidityUpdate(purchase.validFrom, purchase.validTo, purchase.userId);
    if (!session.Execute(update))
        return PassPaymentResult::kPaidNotStored;
    // The audit result is not checked, because the validity is already stored and the result stays
    // kStored.
    session.Execute(BuildAuditQuery(update));
    return PassPaymentResult::kStored;
}

std::string PaidNotStoredText(const PassPurchase& purchase) {
    // The warning names the user by IdText and the paid period, and asks for the validity to be
    // set by hand.
    return "A bérlet díja be lett fizetve, de az érvényesség mentése nem sikerült!\nFelhasználó: " +
           IdText(purchase.userId) + "\nFizetett időszak: " + purchase.validFrom + " - " + purchase.validTo +
           "\nKérem, állítsa be kézzel!";
}
