/*
 * Builds the UPDATE statements that program an issuer door's guest fields or clear them, and runs
 * both through one path: open the card session, execute, write the audit row, close, then report.
 * ProgramIssuerDoor and ResetIssuerDoor differ only in their statement and their closing message.
 * Once the session has opened, it is closed whether or not the update succeeded, and only then is
 * the operator told of a failure.
 */
#include "guest/cards/IssuerDoor.h"

#include "common/SqlText.h"
#include "guest/GuestSessionOpening.h"
#include "guest/cards/ICardDesk.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

namespace {

// The newest row the door registered, found by the server in the same statement so that a card
// presented meanwhile is not missed.
std::string LinkToNewestRowOfDoor(std::uint32_t doorId) {
    // With no row from that door the subquery gives NULL, and IFNULL turns it into 0, the same
    // link as when no ticket is being built.
    return "IFNULL((SELECT g.`id` FROM `guests` g WHERE g.`entryDoorId`=" + std::to_string(doorId) +
           " ORDER BY g.`time` DESC, g.`id` DESC LIMIT 1), 0)";
}

// Runs the door's update and its audit row; the operator hears of the outcome only after the slot is
// closed.
bool UpdateIssuerDoor(ISqlSession& session, ICardDesk& desk, const std::string& statement) {
    if (!OpenCardSession(session, desk))
        return false;
    const bool updated = session.Execute(statement);
    // The audit row is built from the statement itself and is written only for an update that
    // succeeded.
    if (updated)
        session.Execute(BuildAuditQuery(statement));
    session.Close();
    if (!updated)
        desk.Tell(kQueryFailedMessage);
    return updated;
}

} // namespace

bool OpenCardSession(ISqlSession& session, ICardDesk& desk) {
    // OpenGuestSession answers with a message for the operator, or null when the session is open.
    const char* problem = OpenGuestSession(session);
    if (problem != nullptr)
        desk.Tell(problem);
    return problem == nullptr;
}

std::string IssuerDoorProgramStatement(const IssuerDoorSettings& settings) {
    std::string statement = "UPDATE `doors` SET `guestDoorGroup`=" + QuotedNumber(settings.groupId) +
                            ", `guestName`=" + QuotedText(settings.name);
    // Plate and host are written only when a visit is given, so the ticket desk's programming
    // leaves the door's earlier ones in place.
    if (settings.visit)
        statement += ", `guestLicensePlate`=" + QuotedText(settings.visit->plate);
    statement += ", `guestNote`=" + QuotedText(settings.note);
    if (settings.visit)
        statement += ", `guestTargetFirm`=" + QuotedNumber(settings.visit->targetFirm) +
                     ", `guestTargetPerson`=" + QuotedNumber(settings.visit->targetPerson);
    statement += ", `guestValidFrom`=" + QuotedText(settings.validFrom) +
                 ", `guestValidTo`=" + QuotedText(settings.validTo);
    // Without a program id the column is not set at all, rather than zeroed.
    if (settings.programId)
        statement += ", `guestProgramId`=" + QuotedNumber(*settings.programId);
    // When no ticket is being built, guestLinkTo is 0, so the registered card links to no earlier
    // row.
    statement += ", `guestLinkTo`=" +
                 (settings.ticketBeingBuilt ? LinkToNewestRowOfDoor(settings.doorId) : std::string("0")) +
                 " WHERE `id`=" + QuotedNumber(settings.doorId);
    return statement;
}

std::string IssuerDoorResetStatement(std::uint32_t doorId) {
    return "UPDATE `doors` SET `guestDoorGroup`='0', `guestName`='', `guestNote`='', "
           "`guestValidFrom`='0000-00-00 00:00:00', `guestValidTo`='0000-00-00 00:00:00', "
           "`guestProgramId`=0, `guestLinkTo`=0 WHERE `id`=" +
           QuotedNumber(doorId);
}

bool ProgramIssuerDoor(ISqlSession& session, ICardDesk& desk, const IssuerDoorSettings& settings) {
    if (!UpdateIssuerDoor(session, desk, IssuerDoorProgramStatement(settings)))
        return false;
    desk.Inform(kHoldCardMessage, kHoldCardCaption);
    return true;
}

bool ResetIssuerDoor(ISqlSession& session, ICardDesk& desk, std::uint32_t doorId) {
    if (!UpdateIssuerDoor(session, desk, IssuerDoorResetStatement(doorId)))
        return false;
    desk.Inform(kIssuerResetMessage, "KorvantaClient");
    return true;
}
