/*
 * Drives the card service's two calls from the guest desk: a query that lists the card's valid
 * holders, and a discount that checks today's allowance, asks the operator, has the service accept
 * the use and then marks the chosen guests. The query's result carries the endpoint and namespace
 * it used, so the discount goes to the same service without rereading the settings. Each step
 * opens the guest session first and gives up, having told the operator, when it cannot.
 */
#include "guest/districtcard/DistrictCard.h"

#include "guest/GuestEventCodes.h"
#include "guest/GuestSessionOpening.h"
#include "guest/districtcard/DistrictCardAllowance.h"
#include "guest/districtcard/DistrictCardSettings.h"
#include "guest/districtcard/DistrictCardStatements.h"
#include "net/CSoapClient.h"
#include "platform/qt/IMessageBox.h"
#include "views/frame/ISqlSession.h"

#include <optional>

namespace {

constexpr const char* kCaption = "KorvantaClient";

void Tell(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::Warning);
}

// The first row's first column as a number; none when the statement gives no row, so each caller
// chooses its own fallback.
std::optional<std::uint32_t> FirstNumber(ISqlSession& session, const std::string& statement) {
    std::optional<std::uint32_t> value;
    session.Read(statement, [&value](const ResultRow& row) {
        if (!value)
            value = row.Unsigned(0);
    });
    return value;
}

// The client for one call to the service of the query.
void PrepareClient(CSoapClient& client, const CardServiceLink& link, const std::string& url,
                   const std::string& actionNamespace) {
    client.SetTrustedCaFile(link.trustedCaFile);
    client.SetEndpoint(url, actionNamespace);
}

std::string AllowanceText(const DistrictCardAllowance& allowance) {
    return "A mai napon már igénybevett kedvezmények száma:\t" + std::to_string(allowance.used) + "/" +
           std::to_string(allowance.perDay);
}

} // namespace

DistrictCardQuery QueryDistrictCard(QWidget* parent, ISqlSession& session, const CardServiceLink& link,
                                    const std::string& cardNumber) {
    DistrictCardQuery query;
    if (!OpenGuestSessionOrTell(parent, session))
        return query;
    SqlSessionCloser closer(session);
    const DistrictCardSettings settings = ReadDistrictCardSettings(session).value_or(DistrictCardSettings{});
    query.percent = settings.percent;
    query.perDay = settings.perDay;
    query.cardNumber = cardNumber;
    query.endpoint = CardServiceEndpoint(settings);
    query.serviceNamespace = settings.serviceNamespace;

    CSoapClient client;
    PrepareClient(client, link, query.endpoint, query.serviceNamespace);
    client.AddParameter("number", cardNumber);
    client.AddParameter("facility", settings.facility);
    client.AddParameter("consumer", settings.consumer);
    // A failed call and a missing answer body are treated alike, as an unreachable service.
    if (!client.Call("cardQuery") || !client.AnswerBody()) {
        Tell(parent, kCardServiceUnreachableMessage);
    } else {
        DistrictCardQueryAnswer answer = ParseCardQueryAnswer(*client.AnswerBody());
        if (answer.refused)
            Tell(parent, kCardServiceRefusedMessage);
        // A refused answer carries no holders, so a refusal, like an unreachable service, is
        // followed by the no-holder message below.
        query.holders = std::move(answer.holders);
    }
    if (query.holders.empty())
        Tell(parent, kNoValidHolderMessage);
    return query;
}

bool ApplyDistrictCardDiscount(QWidget* parent, ISqlSession& session, const CardServiceLink& link,
                               const DistrictCardQuery& query, const DistrictCardHolder& holder,
                               const std::vector<CGuestFeeRow>& ticket) {
    if (!OpenGuestSessionOrTell(parent, session))
        return false;
    SqlSessionCloser closer(session);
    // Uses and give-backs are counted per card number and holder name, so each holder of a shared
    // card has a separate limit.
    const std::uint32_t uses =
        FirstNumber(session,
                    DistrictCardEventCountStatement(kEventDistrictCardUsed, query.cardNumber, holder.name))
            .value_or(0);
    const std::uint32_t givenBack =
        FirstNumber(session, DistrictCardEventCountStatement(kEventDistrictCardGivenBack, query.cardNumber,
                                                             holder.name))
            .value_or(0);
    const DistrictCardAllowance allowance = CountDistrictCardAllowance(uses, givenBack, query.perDay);
    // E.g. 3 uses, 1 given back and a limit of "2" leave 0 available, and the operator is only
    // shown the count 2/2.
    if (allowance.available == 0) {
        Tell(parent, AllowanceText(allowance) + "\n\nA mai napon már nem vehető igénybe több kedvezmény!");
        return false;
    }
    const std::string question = AllowanceText(allowance) + "\nIgénybe vehető kedvezmények száma: " +
                                 std::to_string(allowance.available) +
                                 "\n\nKíványja igénybe venni a kedvezményt?";
    if (plat::ShowMessage(parent, question, kCaption, plat::MessageButtons::YesNo,
                          plat::MessageIcon::Question, 1) != plat::MessageAnswer::Yes)
        return false;
    // Candidates are chosen before the service is called, so a ticket with nothing to discount
    // never spends a use at the service.
    const std::vector<DistrictCardCandidate> candidates =
        ChooseDistrictCardCandidates(ticket, allowance.available);
    if (candidates.empty())
        return false;

    CSoapClient client;
    PrepareClient(client, link, query.endpoint, query.serviceNamespace);
    client.AddParameter("id", holder.id);
    client.AddParameter("session", holder.session);
    client.AddParameter("discount", "true");
    if (!client.Call("cardUse") || !client.AnswerBody()) {
        Tell(parent, kCardServiceUnreachableMessage);
        return false;
    }
    if (!IsCardUseAccepted(*client.AnswerBody())) {
        Tell(parent, kCardServiceRefusedMessage);
        return false;
    }
    // Each guest row gets the percent and the holder's name; the use event needs the guest's user
    // and is skipped when that lookup gives no row.
    for (const DistrictCardCandidate& candidate : candidates) {
        session.Execute(DistrictCardGuestUpdate(candidate.guestId, query.percent, holder.name));
        if (const auto userId = FirstNumber(session, DistrictCardGuestUserStatement(candidate.guestId)))
            session.Execute(DistrictCardUseEvent(*userId, candidate.guestId, query.cardNumber, holder.name,
                                                 query.percent));
    }
    return true;
}
