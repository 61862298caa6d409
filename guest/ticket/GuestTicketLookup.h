#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Finding the ticket to show in the guest payment panel: from a row of the event list, or from a card
// or ticket code.

// What identifies the guest of an event row: the user and the event's time.
struct EventRowGuest {
    std::string time;
    std::uint32_t userId = 0;
};

// The guest of an event row, from its cells and row flags: the row must be marked as a guest's event
// and name a door group (event 66, a guest removed, names none).
std::optional<EventRowGuest> GuestOfEventRow(std::string_view eventCell, std::string_view doorGroupCell,
                                             std::string_view timeCell, std::string_view userCell,
                                             std::uint32_t rowFlags);

// The user's latest guest row up to the event's time: its id and link.
std::string EventRowGuestStatement(const EventRowGuest& guest);
// The user holding a card or ticket code (lowest id).
std::string CardUserStatement(std::uint32_t cardCode);
// The user's latest guest row.
std::string UserLatestGuestStatement(std::uint32_t userId);
// The origin stored on the ticket's root.
std::string TicketOriginStatement(std::uint32_t ticketId);
