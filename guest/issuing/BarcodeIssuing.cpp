/*
 * Issues guest items for one click of the issue button. It first checks the group, the number
 * range and the per-transaction limit, then runs BarcodeIssueRun over each value of the range on
 * one open session. For each value the run may draw and print a new ticket, looks up the user row
 * of the code, and either writes a `guests` row linked into the ticket chain or tells the cashier
 * why the code is not issued. chainTail outlives the call and moves to each row written, so
 * consecutive items form one chain. Printed tickets whose row failed are gathered and told in one
 * message at the end.
 */
#include "guest/issuing/BarcodeIssuing.h"

#include "guest/GuestDeskMessages.h"
#include "guest/GuestEventCodes.h"
#include "guest/GuestSessionOpening.h"
#include "guest/GuestSqlReads.h"
#include "guest/issuing/IIssuingDesk.h"
#include "guest/issuing/IssueRange.h"
#include "guest/issuing/IssuedTicketTexts.h"
#include "guest/issuing/IssuingPanelRules.h"
#include "guest/payments/GuestPayments.h"
#include "platform/core/NumberText.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Written into `arrived` and `leaved` while the guest has not yet arrived or left.
constexpr const char* kZeroDate = "'0000-00-00 00:00:00'";
// '[' plus ten digits plus '] ' is 13 characters.
constexpr std::size_t kGroupNameStart = 13; // after "[%010u] "

std::string Num(std::uint64_t value) {
    return std::to_string(value);
}

// Zero-padded to ten digits, so 42 gives '0000000042'; every 32-bit value fits in ten.
std::string TenDigits(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%010u", code);
    return text;
}

struct IssueSettings {
    bool arrivingByEnteringIntoAnyArea = false;
    bool setValidityToBaseTimeOnArriving = false;
    bool disposableTickets = false;
    int timeUnitInMins = 0;
    std::string serverDescription;
    std::string taxText;
    std::string customTicketInfo;
};

// Each of the three reads leaves its defaults when it finds no row. A flag counts as set when its
// leading integer is nonzero.
IssueSettings ReadIssueSettings(ISqlSession& session, std::uint32_t groupId) {
    IssueSettings settings;
    if (const auto row = FirstRow(
            session,
            "SELECT (SELECT `value` FROM `config` WHERE `name`='guestArrivingByEnteringIntoAnyArea' LIMIT "
            "1), "
            "(SELECT `value` FROM `config` WHERE `name`='guestSetValidityToBaseTimeOnArriving' LIMIT 1), "
            "(SELECT `value` FROM `config` WHERE `name`='disposableGuestCardsOrArmbands' LIMIT 1), "
            "(SELECT `value` FROM `config` WHERE `name`='timeUnitInMins' LIMIT 1), "
            "(SELECT `value` FROM `config` WHERE `name`='serverDescription' LIMIT 1)")) {
        settings.arrivingByEnteringIntoAnyArea = plat::LeadingInt32(row->Text(0)) != 0;
        settings.setValidityToBaseTimeOnArriving = plat::LeadingInt32(row->Text(1)) != 0;
        settings.disposableTickets = plat::LeadingInt32(row->Text(2)) != 0;
        settings.timeUnitInMins = plat::LeadingInt32(row->Text(3));
        settings.serverDescription = row->Text(4);
    }
    if (const auto row =
            FirstRow(session, "SELECT v.`value` FROM `vattypes` v WHERE v.`const`=(SELECT a.`value` "
                              "FROM `doorgroup_extraattributes` a WHERE a.`doorGroupId`=" +
                                  Num(groupId) + " AND a.`attributeId`=5 LIMIT 1) LIMIT 1"))
        settings.taxText = TaxRateText(row->Text(0));
    if (const auto row =
            FirstRow(session, "SELECT `customTicketInfo` FROM `doorgroups` WHERE `id`=" + Num(groupId)))
        settings.customTicketInfo = row->Text(0);
    return settings;
}

bool OpenOrTell(ISqlSession& session, IIssuingDesk& desk) {
    const char* problem = OpenGuestSession(session);
    if (problem != nullptr)
        desk.Tell(problem, false);
    return problem == nullptr;
}

// One pass over the values of a click.
class BarcodeIssueRun {
public:
    // Holds references to the request, group, session, desk, chain tail and code source, so these
    // must outlive the run; IssueBarcodes keeps them alive for the whole loop.
    BarcodeIssueRun(const BarcodeIssueRequest& request, ISqlSession& session, IIssuingDesk& desk,
                    std::uint32_t& chainTail, const TicketCodeSource& codes, IssueSettings settings)
        : m_request(request), m_group(*request.group), m_session(session), m_desk(desk),
          m_chainTail(chainTail), m_codes(codes), m_settings(std::move(settings)) {}

    // False when the run has to stop (a ticket that could not be printed).
    bool IssueValue(std::uint32_t value, BarcodeIssueOutcome& outcome);
    // The tickets the customer holds though no row of theirs was written: told once, at the end.
    void TellPrintedWithoutRow();

private:
    // Tickets are printed in ticket-printing mode, or for a group with no base units that asks for
    // ticket printing.
    bool Printing() const {
        return m_request.ticketPrintingMode || (m_group.baseUnits == 0 && m_group.ticketPrinting);
    }
    bool BarcodeMode() const { return !m_request.quantityMode; }
    std::string GroupName() const;
    // Draws and stores a new ticket code; 0 when none could be had (the value is skipped).
    std::uint32_t NewTicketCode(std::uint32_t& userRow);
    bool Print(std::uint32_t code);
    // False when the `guests` row could not be written.
    bool Issue(std::uint32_t user, std::uint32_t doorGroup, BarcodeIssueOutcome& outcome);
    // True when the code's ticket was shown in the guest payment panel.
    bool TellAboutCode(std::uint32_t code, bool ticket);

    const BarcodeIssueRequest& m_request;
    const CGuestDoorGroup& m_group;
    ISqlSession& m_session;
    IIssuingDesk& m_desk;
    std::uint32_t& m_chainTail;
    const TicketCodeSource& m_codes;
    IssueSettings m_settings;
    // The codes of printed tickets whose `guests` row failed, or a placeholder text for a ticket
    // printed without a code.
    std::vector<std::string> m_printedWithoutRow;
};

std::string BarcodeIssueRun::GroupName() const {
    const std::string text = "[" + TenDigits(m_group.id) + "] " + m_group.name;
    // Since the prefix is always 13 characters long, the result is just m_group.name.
    return text.substr(kGroupNameStart);
}

std::uint32_t BarcodeIssueRun::NewTicketCode(std::uint32_t& userRow) {
    const std::uint32_t code = GenerateUnusedCardCode(m_session, m_codes);
    if (code == 0)
        return 0;
    const TicketUserAccess access = TicketUserAccessFor(GroupName(), m_settings.disposableTickets);
    // The ticket's user row is written before printing, so the code is taken; if printing then
    // fails, IssueValue deletes this row again by userRow.
    if (!m_session.Execute("INSERT INTO `users` (`cardCode`, `accessMode`, `guest`, `numAccessRightsLeft`, "
                           "`isTicket`) VALUES (" +
                           Num(code) + ", " + Num(static_cast<std::uint32_t>(access.accessMode)) + ", 1, " +
                           Num(static_cast<std::uint32_t>(access.entriesLeft)) + ", 1)"))
        return 0;
    // userRow is 0 when the id cannot be read, which IssueValue treats as having no row to delete.
    userRow = LastInsertId(m_session).value_or(0);
    return code;
}

bool BarcodeIssueRun::Print(std::uint32_t code) {
    PriceNoteInputs price;
    price.price = GroupTicketPrice(m_group);
    price.currency = m_request.currency;
    price.taxText = m_settings.taxText;
    price.baseUnits = m_group.baseUnits;
    price.maxUnits = m_group.maxUnits;
    price.accessCount = m_group.accessCount;
    price.timeUnitInMins = m_settings.timeUnitInMins;
    price.setValidityToBaseTimeOnArriving = m_settings.setValidityToBaseTimeOnArriving;
    price.arrivingByEnteringIntoAnyArea = m_settings.arrivingByEnteringIntoAnyArea;
    price.validTo = m_request.validTo;
    IssuedTicketPrint ticket;
    ticket.titleRows = m_request.titleRows;
    ticket.notes = {m_settings.serverDescription, TicketPriceNote(price), m_settings.customTicketInfo};
    // Code 0 prints a ticket without a barcode text.
    ticket.codeText = code == 0 ? std::string() : TenDigits(code);
    ticket.groupName = GroupName();
    ticket.framed = m_request.framed;
    return m_desk.PrintTicket(ticket);
}

bool BarcodeIssueRun::IssueValue(std::uint32_t value, BarcodeIssueOutcome& outcome) {
    std::uint32_t code = value;
    // When printing, the entered value is not used: a group with base units gets a freshly drawn
    // code, and one without prints a ticket with code 0.
    if (Printing()) {
        std::uint32_t userRow = 0;
        code = 0;
        // A value whose code cannot be drawn is skipped, and the run goes on.
        if (m_group.baseUnits > 0 && (code = NewTicketCode(userRow)) == 0)
            return true;
        if (!Print(code)) {
            // A ticket the guest never gets is not sold: its code goes again.
            if (userRow != 0)
                m_session.Execute("DELETE FROM `users` WHERE `id`=" + Num(userRow));
            m_desk.Tell(kTicketNotPrintedMessage, true);
            // Stops the whole run; the items already issued stay.
            return false;
        }
    }
    std::uint32_t user = 0;
    std::uint32_t doorGroup = m_group.id;
    // Quantity mode without ticket printing looks up no user, so its rows are written with user 0
    // and the chosen group.
    if (BarcodeMode() || m_request.ticketPrintingMode) {
        if (const auto row =
                FirstRow(m_session, "SELECT `id`, `doorGroupId` FROM `users` WHERE `cardCode`='" + Num(code) +
                                        "' AND `guest`>0 ORDER BY `id` ASC LIMIT 1")) {
            user = row->Unsigned(0);
            // The user's own door group replaces the chosen one when it is set.
            if (row->Unsigned(1) != 0)
                doorGroup = row->Unsigned(1);
        }
    }
    // An unknown code is told and skipped, and the run goes on with the next value.
    if (BarcodeMode() && user == 0) {
        m_desk.Tell(kCodeNotFoundMessage, false);
        return true;
    }
    const bool printed = Printing();
    bool active = false;
    bool ticket = false;
    if (BarcodeMode()) {
        // active means the user's newest `guests` row has a door group; ticket means the user row
        // is a ticket. Both stay false when no row comes back.
        if (const auto row =
                FirstRow(m_session, "SELECT (SELECT `doorGroup` FROM `guests` WHERE `userId`=" + Num(user) +
                                        " ORDER BY `time` DESC LIMIT 1), `isTicket` "
                                        "FROM `users` WHERE `id`=" +
                                        Num(user))) {
            active = row->Unsigned(0) != 0;
            ticket = row->Unsigned(1) != 0;
        }
    }
    // Quantity mode always issues. In barcode mode only a ticket that is not yet active is issued,
    // such as one just drawn in ticket-printing mode; a card or an active ticket goes to
    // TellAboutCode instead.
    if (m_request.quantityMode || (ticket && !active)) {
        // A failed row is remembered only when a ticket was printed for it, because then the guest
        // holds a ticket the server does not know.
        if (!Issue(user, doorGroup, outcome) && printed)
            m_printedWithoutRow.push_back(code == 0 ? std::string(kPrintedItemWithoutCode) : TenDigits(code));
    } else if (TellAboutCode(code, ticket))
        outcome.ticketShown = true;
    return true;
}

bool BarcodeIssueRun::Issue(std::uint32_t user, std::uint32_t doorGroup, BarcodeIssueOutcome& outcome) {
    std::uint32_t accessCount = 0;
    // accessCount stays 0 when the group row is missing.
    if (const auto row = FirstRow(m_session, "SELECT `guestNumAccessRights` FROM `doorgroups` WHERE `id`=" +
                                                 Num(doorGroup)))
        accessCount = row->Unsigned(0);
    // In barcode mode with arrival by entering any area, the guest counts as arrived only once
    // they enter; otherwise arrival is set to now. Quantity items are also marked as left at once.
    const std::string arrived =
        m_request.quantityMode || !m_settings.arrivingByEnteringIntoAnyArea ? "NOW()" : kZeroDate;
    const std::string leaved = m_request.quantityMode ? "NOW()" : kZeroDate;
    // The row's id is that of this very insert, read on the same slot: another desk issuing at the
    // same moment cannot slip its row into this ticket's chain.
    if (!m_session.Execute(
            "INSERT INTO `guests` (`time`, `userId`, `doorGroup`, `name`, `note`, `linkTo`, "
            "`arrived`, `leaved`, `programId`, `userValidTo`, `numAccessRights`) VALUES (NOW(), " +
            Num(user) + ", " + Num(doorGroup) + ", " + QuotedText(m_request.guestName) + ", " +
            QuotedText(m_request.guestNote) + ", " + Num(m_chainTail) + ", " + arrived + ", " + leaved +
            ", " + Num(m_request.programId) + ", " + QuotedText(m_request.validTo) + ", " + Num(accessCount) +
            ")"))
        return false;
    const std::optional<std::uint32_t> guestId = LastInsertId(m_session);
    // Only a user row that was looked up is moved to the group and given the validity and access
    // count. This update's outcome does not change whether the item counts as issued.
    if (BarcodeMode() || m_request.ticketPrintingMode)
        m_session.Execute("UPDATE `users` SET `doorGroupId`=" + Num(doorGroup) + ", `validFrom`=" +
                          QuotedText(m_request.validFrom) + ", `validTo`=" + QuotedText(m_request.validTo) +
                          ", `accessMode`=" + (accessCount > 0 ? "3" : "1") +
                          ", `numAccessRightsLeft`=" + Num(accessCount) + " WHERE `id`=" + Num(user));
    // The event below records m_chainTail: the new row when its id was read, and the previous tail
    // otherwise.
    if (guestId)
        m_chainTail = *guestId;
    m_session.Execute("INSERT INTO `eventlist` (`time`, `userId`, `event`, `guestId`) VALUES (NOW(), " +
                      Num(user) + ", " + Num(kEventGuestItemIssued) + ", " + Num(m_chainTail) + ")");
    ++outcome.issued;
    outcome.clearEdits = true;
    return true;
}

void BarcodeIssueRun::TellPrintedWithoutRow() {
    if (m_printedWithoutRow.empty())
        return;
    std::string list;
    for (const std::string& code : m_printedWithoutRow)
        list += (list.empty() ? "" : "\n") + code;
    m_desk.Tell(kPrintedWithoutRowMessage + list, true);
}

bool BarcodeIssueRun::TellAboutCode(std::uint32_t code, bool ticket) {
    if (!ticket) {
        m_desk.Tell(kCodeOfCardMessage, false);
        return false;
    }
    // Gives true only when the cashier chooses to see the ticket and the panel shows it; a 'no'
    // gives false.
    return m_desk.AskShowActivatedTicket(kAlreadyActivatedQuestion) && m_desk.ShowTicketForCard(code);
}

} // namespace

BarcodeIssueOutcome IssueBarcodes(const BarcodeIssueRequest& request, ISqlSession& session,
                                  IIssuingDesk& desk, std::uint32_t& chainTail,
                                  const TicketCodeSource& codes) {
    BarcodeIssueOutcome outcome;
    // Nothing is written before the group and range checks pass.
    if (request.group == nullptr) {
        desk.Tell(kNoGroupChosenMessage, false);
        return outcome;
    }
    const auto range =
        ComputeIssueRange(ParseIssueNumber(request.firstText), ParseIssueNumber(request.secondText),
                          request.quantityMode, request.group->minGroupMembers);
    // ComputeIssueRange gives either the refusal text or the range.
    if (const auto* refusal = std::get_if<std::string>(&range)) {
        desk.Tell(*refusal, false);
        return outcome;
    }
    const IssueRange values = std::get<IssueRange>(range);
    if (!OpenOrTell(session, desk))
        return outcome;
    SqlSessionCloser closer(session);
    const auto limitRow =
        FirstRow(session, "SELECT `value` FROM `config` WHERE `name`='maxArmbandPerTransaction' LIMIT 1");
    // Whether the setting row exists is passed along with its text, so a missing setting and an
    // empty one can be told apart.
    const int limit =
        MaxArmbandsPerTransaction(limitRow ? limitRow->Text(0) : std::string(), limitRow.has_value());
    if (const std::string tooMany = TooManyCodesMessage(values, limit); !tooMany.empty()) {
        // The session is closed before the cashier is told the count is over the limit.
        session.Close();
        desk.Tell(tooMany, true);
        return outcome;
    }
    // The chain tail is checked against the server before the run links any new row to it.
    DropVanishedChainTail(session, chainTail);
    BarcodeIssueRun run(request, session, desk, chainTail, codes,
                        ReadIssueSettings(session, request.group->id));
    // The 64-bit counter ends after values.end even when that is 4294967295, where a 32-bit
    // counter would wrap to 0.
    for (std::uint64_t value = values.start; value <= values.end; ++value) {
        // Only a failed print stops the loop.
        if (!run.IssueValue(static_cast<std::uint32_t>(value), outcome))
            break;
    }
    // Reached after a stop too, so tickets printed before the stop are still listed.
    run.TellPrintedWithoutRow();
    return outcome;
}
