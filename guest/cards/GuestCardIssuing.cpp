/*
 * Issues and takes back guest cards through SQL on one session, and tells the operator through
 * ICardDesk about every refusal or failure. A typed card is first checked in one session opening,
 * which reads the config flag, the holder, ticket use and the newest guests row. The slot is then
 * closed while the operator may be asked, and the writes run in a second opening. An issue first
 * closes an active one, then inserts a guests row linked to chainTail, updates the user and logs
 * an event; chainTail then holds the new row's id for the next card. A request with an issuer door
 * goes to ProgramIssuerDoor instead.
 */
#include "guest/cards/GuestCardIssuing.h"

#include "guest/GuestDeskMessages.h"
#include "guest/GuestEventCodes.h"
#include "guest/GuestSessionOpening.h"
#include "guest/GuestSqlReads.h"
#include "guest/TypedDigits.h"
#include "guest/cards/ICardDesk.h"
#include "guest/cards/IssuerDoor.h"
#include "guest/ticket/CGuestFeeRow.h"
#include "platform/core/NumberText.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr const char* kCaption = "KorvantaClient";

std::string Num(std::uint32_t value) {
    return std::to_string(value);
}

// The guest user holding the card.
struct CardHolder {
    std::uint32_t userId = 0;
    std::uint32_t ownGroup = 0; // the group the card always goes into, 0: the chosen one
    bool ticket = false;
};

// The card's newest `guests` row: it is issued while that row has a group.
struct CardIssue {
    std::uint32_t guestId = 0;
    std::uint32_t doorGroup = 0;
    bool Active() const { return doorGroup != 0; }
};

// Only guest users count. If several share the card code, the lowest id wins; none gives nothing.
std::optional<CardHolder> ReadCardHolder(ISqlSession& session, std::uint32_t card) {
    const auto row =
        FirstRow(session, "SELECT `id`, `doorGroupId`, `isTicket` FROM `users` WHERE `cardCode`='" +
                              Num(card) + "' AND `guest`>0 ORDER BY `id` ASC LIMIT 1");
    if (!row)
        return std::nullopt;
    return CardHolder{row->Unsigned(0), row->Unsigned(1), row->Unsigned(2) != 0};
}

// Newest by id, then by time. No row gives an empty CardIssue, which reads as not issued.
CardIssue ReadNewestIssue(ISqlSession& session, std::uint32_t userId) {
    const auto row = FirstRow(session, "SELECT `id`, `doorGroup` FROM `guests` WHERE `userId`='" +
                                           Num(userId) + "' ORDER BY `id` DESC, `time` DESC LIMIT 1");
    return row ? CardIssue{row->Unsigned(0), row->Unsigned(1)} : CardIssue{};
}

// True when the ticket being built already holds a row with a group for this user.
bool OnTicket(const std::vector<CGuestFeeRow>& ticketRows, std::uint32_t userId) {
    return std::any_of(ticketRows.begin(), ticketRows.end(), [userId](const CGuestFeeRow& row) {
        return row.userId == userId && row.doorGroupId != 0;
    });
}

// Closes the issue the card is on: a closing row without a group, the user cleared of the visit, and
// event 66 for the issue closed. Stops at the first statement that fails.
bool WriteTakeBack(ISqlSession& session, std::uint32_t userId, std::uint32_t closedGuestId) {
    // The statements chain with &&, so a failure leaves the earlier ones written. The event
    // carries the id of the issue being closed, not that of the new closing row.
    return session.Execute("INSERT INTO `guests` (`time`, `userId`, `doorGroup`) VALUES (NOW(), '" +
                           Num(userId) + "', 0)") &&
           session.Execute("UPDATE `users` SET `doorGroupId`='0', `enteredToArea`=0, `stayInArea`=0, "
                           "`vehicleInParkingLot`=0, `firm`=0, `licensePlate`='', `note`='', "
                           "`centerServerSyncRequest`='1' WHERE `id`='" +
                           Num(userId) + "'") &&
           session.Execute("INSERT INTO `eventlist` (`time`, `userId`, `event`, `guestId`) VALUES (NOW(), '" +
                           Num(userId) + "', " + Num(kEventGuestRemoved) + ", '" + Num(closedGuestId) + "')");
}

// What the typed card's checks found, read with the slot closed again before the operator is asked.
struct TypedCardCheck {
    CardHolder holder;
    CardIssue issue;
    bool arrivingOnEntry = false;
};

// Reads what the typed issue decides on; nothing when it was refused (the operator has been told).
std::optional<TypedCardCheck> CheckTypedCard(std::uint32_t card, const std::vector<CGuestFeeRow>& ticketRows,
                                             ISqlSession& session, ICardDesk& desk,
                                             std::uint32_t& chainTail) {
    if (!OpenCardSession(session, desk))
        return std::nullopt;
    SqlSessionCloser closer(session);
    DropVanishedChainTail(session, chainTail);
    TypedCardCheck check;
    // With no such config row, arrivingOnEntry stays false and the arrival time is set to NOW() at
    // issue.
    if (const auto row = FirstRow(session, "SELECT `value` FROM `config` WHERE "
                                           "`name`='guestArrivingByEnteringIntoAnyArea' LIMIT 1"))
        check.arrivingOnEntry = plat::LeadingInt32(row->Text(0)) != 0;
    // The checks run in order, and the first refusal wins: unknown card, ticket code, then already
    // on the ticket. Only a card passing all three is copied into the check.
    const char* refusal = nullptr;
    if (const auto holder = ReadCardHolder(session, card); !holder)
        refusal = kCardNotFoundMessage;
    else if (holder->ticket)
        refusal = kCodeOfTicketMessage;
    else if (OnTicket(ticketRows, holder->userId))
        refusal = kCardOnTicketMessage;
    else
        check.holder = *holder;
    if (refusal == nullptr)
        check.issue = ReadNewestIssue(session, check.holder.userId);
    // Closed before Tell, so no message box waits with the slot open.
    session.Close();
    if (refusal != nullptr) {
        desk.Tell(refusal);
        return std::nullopt;
    }
    return check;
}

// Writes the card's issue; stops at the first statement that fails. The card's row joins the
// ticket being built, read back as this very insert's id on the same slot.
bool WriteTypedIssue(ISqlSession& session, const GuestCardRequest& request, const TypedCardCheck& check,
                     std::uint32_t doorGroup, std::uint32_t& chainTail) {
    // A group without a row leaves accessCount at 0, giving access mode 1 with no counted rights.
    // Any count above 0 gives mode 3.
    std::uint32_t accessCount = 0;
    if (const auto row = FirstRow(session, "SELECT `guestNumAccessRights` FROM `doorgroups` WHERE `id`='" +
                                               Num(doorGroup) + "'"))
        accessCount = row->Unsigned(0);
    const std::uint32_t user = check.holder.userId;
    // linkTo takes chainTail from before this insert, so each row points to the previous card of
    // the ticket. arrived stays the zero date when guests arrive by entering an area; otherwise it
    // is now.
    if (!session.Execute(
            "INSERT INTO `guests` (`time`, `userId`, `doorGroup`, `name`, `note`, `linkTo`, "
            "`arrived`, `leaved`, `programId`, `userValidTo`, `numAccessRights`) VALUES (NOW(), '" +
            Num(user) + "', '" + Num(doorGroup) + "', " + QuotedText(request.name) + ", " +
            QuotedText(request.note) + ", '" + Num(chainTail) + "', " +
            (check.arrivingOnEntry ? "'0000-00-00 00:00:00'" : "NOW()") + ", '0000-00-00 00:00:00', '" +
            Num(request.programId) + "', " + QuotedText(request.validTo) + ", '" + Num(accessCount) + "')"))
        return false;
    // With no id returned, chainTail keeps its old value, and the event below carries that value.
    if (const auto guestId = LastInsertId(session))
        chainTail = *guestId;
    return session.Execute("UPDATE `users` SET `doorGroupId`='" + Num(doorGroup) + "', `validFrom`=" +
                           QuotedText(request.validFrom) + ", `validTo`=" + QuotedText(request.validTo) +
                           ", `accessMode`=" + (accessCount > 0 ? "3" : "1") + ", `numAccessRightsLeft`='" +
                           Num(accessCount) + "' WHERE `id`='" + Num(user) + "'") &&
           session.Execute("INSERT INTO `eventlist` (`time`, `userId`, `event`, `guestId`) VALUES (NOW(), '" +
                           Num(user) + "', " + Num(kEventGuestItemIssued) + ", '" + Num(chainTail) + "')");
}

bool IssueTypedCard(const GuestCardRequest& request, const std::vector<CGuestFeeRow>& ticketRows,
                    ISqlSession& session, ICardDesk& desk, std::uint32_t& chainTail) {
    // 0 means nothing usable was typed.
    const std::uint32_t card = ParseCardNumber(request.cardText);
    if (card == 0) {
        desk.Tell(kEnterCardNumberMessage);
        return false;
    }
    const auto check = CheckTypedCard(card, ticketRows, session, desk, chainTail);
    if (!check)
        return false;
    // A card taken back first goes into the chosen group like a free one without a group of its own.
    const std::uint32_t doorGroup =
        !check->issue.Active() && check->holder.ownGroup != 0 ? check->holder.ownGroup : request.groupId;
    // A row without a group closes a card: it would be recorded as issued and still not open a door.
    if (doorGroup == 0) {
        // doorGroup is 0 only when no group was chosen and the card brings none of its own. For
        // example, a free card of a user with group 5 goes into 5 whatever was chosen, while an
        // active card always takes the chosen group.
        desk.Tell(kNoGroupChosenMessage);
        return false;
    }
    // An active card is re-issued only if the operator agrees. The question comes after
    // CheckTypedCard has closed the slot.
    if (check->issue.Active() && !desk.Ask(kCardStillActiveQuestion))
        return false;
    // Reopened for the writes. The take-back of an active issue and the new issue share this
    // opening, and a failed take-back skips the issue.
    if (!OpenCardSession(session, desk))
        return false;
    bool written =
        !check->issue.Active() || WriteTakeBack(session, check->holder.userId, check->issue.guestId);
    written = written && WriteTypedIssue(session, request, *check, doorGroup, chainTail);
    session.Close();
    if (!written)
        desk.Tell(kQueryFailedMessage);
    return written;
}

} // namespace

// After WithOAsZero, the text must be all ASCII digits and fit 32 bits. For example, "4711" gives
// 4711, while "", "47 11" and "4294967296" give 0, which every caller treats as no card number.
std::uint32_t ParseCardNumber(std::string_view text) {
    const std::string digits = WithOAsZero(text);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const auto value = plat::ParseUint64(digits);
    return value && *value <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(*value)
                                                                        : 0;
}

bool IssueGuestCard(const GuestCardRequest& request, const std::vector<CGuestFeeRow>& ticketRows,
                    ISqlSession& session, ICardDesk& desk, std::uint32_t& chainTail) {
    // Issuer door 0 means the card number was typed; otherwise the door programs the card.
    if (request.issuerDoor == 0)
        return IssueTypedCard(request, ticketRows, session, desk, chainTail);
    if (request.groupId == 0) {
        desk.Tell(kNoGroupChosenMessage);
        return false;
    }
    IssuerDoorSettings settings;
    settings.doorId = request.issuerDoor;
    settings.groupId = request.groupId;
    settings.name = request.name;
    settings.note = request.note;
    settings.validFrom = request.validFrom;
    settings.validTo = request.validTo;
    settings.programId = request.programId;
    // The door learns only whether a ticket is being built, not chainTail's value.
    settings.ticketBeingBuilt = chainTail != 0;
    ProgramIssuerDoor(session, desk, settings);
    // Returns false whatever ProgramIssuerDoor did, and chainTail is left unchanged.
    return false;
}

// Unlike issuing, take-back does everything in one session opening. It refuses the same three
// cases, with its own message for a card on the ticket.
bool TakeBackGuestCard(std::string_view cardText, const std::vector<CGuestFeeRow>& ticketRows,
                       ISqlSession& session, ICardDesk& desk) {
    const std::uint32_t card = ParseCardNumber(cardText);
    if (card == 0) {
        desk.Tell(kEnterCardNumberMessage);
        return false;
    }
    if (!OpenCardSession(session, desk))
        return false;
    SqlSessionCloser closer(session);
    const auto holder = ReadCardHolder(session, card);
    const char* refusal = !holder                                ? kCardNotFoundMessage
                          : holder->ticket                       ? kCodeOfTicketMessage
                          : OnTicket(ticketRows, holder->userId) ? kCardOnTicketTakeBackMessage
                                                                 : nullptr;
    if (refusal != nullptr) {
        session.Close();
        desk.Tell(refusal);
        return false;
    }
    const CardIssue issue = ReadNewestIssue(session, holder->userId);
    // A card without an active issue is reported as free, and nothing is written.
    if (!issue.Active()) {
        session.Close();
        desk.Inform(kCardFreeMessage, kCaption);
        return false;
    }
    // True is returned only when all three take-back statements succeeded.
    const bool written = WriteTakeBack(session, holder->userId, issue.guestId);
    session.Close();
    if (!written) {
        desk.Tell(kQueryFailedMessage);
        return false;
    }
    desk.Inform(kCardTakenBackMessage, kCaption);
    return true;
}
