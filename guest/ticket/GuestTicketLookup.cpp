/*
 * Turns an event-list row, a card code, a user or a ticket id into SQL text that locates a guest
 * ticket. The functions only parse cells and build statements; running them is left to the caller.
 */
#include "guest/ticket/GuestTicketLookup.h"

#include "common/SqlText.h"
#include "common/TextFormat.h"
#include "guest/GuestEventCodes.h"
#include "ui/list/ListRowFlags.h"

namespace {

// The event list marks the rows of events that refer to a guest.
constexpr std::uint32_t kGuestEventRowFlag = ROWFLAG_CHANGED;

// The ten digits after the opening bracket of a "[%010u] name" reference.
std::uint32_t ReferenceId(std::string_view cell) {
    return cell.size() > 1 && cell[0] == '[' ? ParseUnsignedAt(cell, 1, 10) : 0;
}

} // namespace

std::optional<EventRowGuest> GuestOfEventRow(std::string_view eventCell, std::string_view doorGroupCell,
                                             std::string_view timeCell, std::string_view userCell,
                                             std::uint32_t rowFlags) {
    // Read from the three digits after the cell's first character; a cell of at most one character
    // gives 0.
    const unsigned event = eventCell.size() > 1 ? ParseUnsignedAt(eventCell, 1, 3) : 0;
    if ((rowFlags & kGuestEventRowFlag) == 0)
        return std::nullopt;
    // A removal event passes even when its row names no door group.
    if (ReferenceId(doorGroupCell) == 0 && event != kEventGuestRemoved)
        return std::nullopt;
    return EventRowGuest{std::string(timeCell), ReferenceId(userCell)};
}

std::string EventRowGuestStatement(const EventRowGuest& guest) {
    // Only the time text is escaped, since the ids are digits from to_string; `doorGroup`!=0 skips
    // removed guests, and the descending order with LIMIT 1 keeps the newest row.
    return "SELECT `id`, `linkTo` FROM `guests` WHERE `time`<='" + EscapeSqlString(guest.time) +
           "' AND `userId`='" + std::to_string(guest.userId) +
           "' AND `doorGroup`!=0 ORDER BY `id` DESC LIMIT 1";
}

std::string CardUserStatement(std::uint32_t cardCode) {
    const std::string code = std::to_string(cardCode);
    return "SELECT `id` FROM `users` WHERE `cardCode`='" + code + "' OR `cardCode2`='" + code +
           "' ORDER BY `id` LIMIT 1";
}

std::string UserLatestGuestStatement(std::uint32_t userId) {
    return "SELECT `id`, `linkTo` FROM `guests` WHERE `userId`='" + std::to_string(userId) +
           "' AND `doorGroup`!=0 ORDER BY `id` DESC LIMIT 1";
}

std::string TicketOriginStatement(std::uint32_t ticketId) {
    return "select `location`, `foreign` from `guests` where `id`=" + std::to_string(ticketId);
}
