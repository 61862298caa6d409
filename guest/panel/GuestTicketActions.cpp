/*
 * Carries out the panel's money-free actions on the selected guests through an ISqlSession. Each
 * public function opens the session, holds a SqlSessionCloser for the rest of the call, and runs
 * statements guest by guest, skipping guests that do not qualify. FirstRow reduces a read to its
 * first row. RemoveGuests is the longest path: it logs the removal, gives back a district-card
 * use, clears the guest's door group and program and the user's door group, then Relink reroutes
 * the guest's followers and may move ticketId to a new root.
 */
#include "guest/panel/GuestTicketActions.h"

#include "common/SqlText.h"
#include "guest/GuestEventCodes.h"
#include "platform/core/NumberText.h"
#include "views/frame/ISqlSession.h"

#include <optional>

namespace {

std::string Id(std::uint32_t value) {
    // Writes the number as a quoted SQL literal, e.g. 42 becomes '42'.
    return "'" + std::to_string(value) + "'";
}

// The first row of a read, when it gave one.
std::optional<ResultRow> FirstRow(ISqlSession& session, const std::string& statement) {
    std::optional<ResultRow> first;
    // The callback sees every row of the read; only the first one is kept.
    session.Read(statement, [&first](const ResultRow& row) {
        if (!first)
            first = row;
    });
    return first;
}

bool Open(ISqlSession& session) {
    // Only kOpen counts as success; every other result makes the action return false before any
    // statement runs.
    return session.Open() == ISqlSession::OpenResult::kOpen;
}

void GiveBackDistrictCardUse(ISqlSession& session, std::uint32_t userId, std::uint32_t guestId) {
    // Takes the note of the guest's card-use event up to and including its first semicolon, and
    // copies that into the give-back event.
    const std::optional<ResultRow> card = FirstRow(
        session, "SELECT SUBSTRING(`note`,1,POSITION(';' IN `note`)) FROM `eventlist` WHERE `event`=" +
                     Id(kEventDistrictCardUsed) + " AND `guestId`=" + Id(guestId) + " LIMIT 1");
    // A guest with no card-use event gets no give-back row.
    if (card)
        session.Execute(
            "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, `note`) VALUES (NOW(), " +
            Id(kEventDistrictCardGivenBack) + ", " + Id(userId) + ", " + Id(guestId) + ", '" +
            EscapeSqlString(card->Text(0)) + "')");
}

void Relink(ISqlSession& session, std::uint32_t guestId, std::uint32_t linkTo, std::uint32_t& ticketId) {
    // A guest that follows a root passes its own followers on to that root.
    if (linkTo != 0) {
        session.Execute("UPDATE `guests` SET `linkTo`=" + Id(linkTo) + " WHERE `linkTo`=" + Id(guestId));
        return;
    }
    // A guest removed earlier keeps its link: the next root is a follower still on the ticket.
    const std::optional<ResultRow> next =
        FirstRow(session, "SELECT `id` FROM `guests` WHERE `linkTo`=" + Id(guestId) +
                              " ORDER BY (`doorGroup`=0), `id` LIMIT 1");
    // The guest was a root, so the next root is picked from its followers: those still in a door
    // group sort first, then the lowest id. With no follower, ticketId stays as it was.
    if (!next)
        return;
    // The caller's ticketId moves to the new root, so the panel rereads the ticket under that id.
    ticketId = next->Unsigned(0);
    session.Execute("UPDATE `guests` SET `linkTo`='0' WHERE `id`=" + Id(ticketId));
}

} // namespace

bool CloseGuests(ISqlSession& session, const std::vector<CGuestFeeRow>& selected) {
    if (!Open(session))
        return false;
    SqlSessionCloser closer(session);
    for (const CGuestFeeRow& guest : selected) {
        // Guests who have already left are left untouched.
        if (!guest.leaved.empty())
            continue;
        const std::string id = std::to_string(guest.guestId);
        // A guest who never arrived gets the same NOW() for arrival and leaving, giving a stay of
        // zero.
        session.Execute(guest.arrived.empty()
                            ? "UPDATE `guests` SET `arrived`=NOW(), `leaved`=NOW() WHERE `id`=" + id
                            : "UPDATE `guests` SET `leaved`=NOW() WHERE `id`=" + id);
    }
    return true;
}

bool RemoveGuests(ISqlSession& session, const std::vector<std::uint32_t>& selectedGuestIds,
                  std::uint32_t& ticketId) {
    if (!Open(session))
        return false;
    SqlSessionCloser closer(session);
    for (std::uint32_t guestId : selectedGuestIds) {
        const std::optional<ResultRow> guest = FirstRow(
            session, "SELECT `basePayed`, `userId`, `linkTo` FROM `guests` WHERE `id`=" + Id(guestId) +
                         " AND `doorGroup`!=0");
        // The read's filter skips guests already removed; guests whose base fee is paid are
        // skipped here.
        if (!guest || guest->Unsigned(0) != 0)
            continue;
        const std::uint32_t userId = guest->Unsigned(1);
        session.Execute("INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`) VALUES (NOW(), " +
                        Id(kEventGuestRemoved) + ", " + Id(userId) + ", " + Id(guestId) + ")");
        GiveBackDistrictCardUse(session, userId, guestId);
        session.Execute("UPDATE `guests` SET `doorGroup`='0', `programId`='0' WHERE `id`=" + Id(guestId));
        // The user is found through the guest row, whose userId is left unchanged by the update
        // above.
        session.Execute(
            "UPDATE `users` SET `doorGroupId`='0' WHERE `id`=(SELECT `userId` FROM `guests` WHERE `id`=" +
            Id(guestId) + ")");
        // The linkTo read before the updates decides how the chain is rejoined.
        Relink(session, guestId, guest->Unsigned(2), ticketId);
    }
    return true;
}

bool GrantExtraDiscount(ISqlSession& session, const std::vector<std::uint32_t>& selectedGuestIds,
                        std::uint32_t percent, const std::string& clerk) {
    if (!Open(session))
        return false;
    SqlSessionCloser closer(session);
    for (std::uint32_t guestId : selectedGuestIds) {
        const std::optional<ResultRow> guest =
            FirstRow(session, "SELECT `basePayed`, `userId` FROM `guests` WHERE `id`=" + Id(guestId));
        // Only guests with an unpaid base fee get the discount; a missing guest is skipped.
        if (!guest || guest->Unsigned(0) != 0)
            continue;
        const std::string id = std::to_string(guestId);
        // The event records the guest id, the percent and the clerk, with text values escaped.
        session.Execute(
            "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, `note`) VALUES (NOW(), " +
            Id(kEventExtraGuestDiscount) + ", '" + EscapeSqlString(guest->Text(1)) + "', " + Id(guestId) +
            ", 'ID: " + id + "; Kedvezmény: " + std::to_string(percent) +
            "%; Ügyintéző: " + EscapeSqlString(clerk) + ";')");
        // The new percent replaces any extra discount stored before.
        session.Execute("UPDATE `guests` SET `preferenceInPercent`=" + Id(percent) +
                        " WHERE `id`=" + Id(guestId));
    }
    return true;
}

std::uint32_t ExtraDiscountPercent(const std::string& choiceText) {
    // Reads the leading number of the choice text, e.g. "10%" gives 10.
    return plat::LeadingUint32(choiceText);
}
