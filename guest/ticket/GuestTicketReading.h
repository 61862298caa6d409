#pragma once

#include "common/IRowSource.h"
#include "guest/ticket/CGuestFeeRow.h"
#include "guest/ticket/GuestTicketStatements.h"

#include <cstdint>
#include <vector>

// The ticket shown in the guest payment panel: its root id (the `mainTicketId` of its payments) and
// its guests in chain order, root first. UI thread only.
extern std::uint32_t g_guestTicketId;
extern std::vector<CGuestFeeRow> g_guestFeeRows;

// The time unit (stored into g_timeUnitInMins when the setting is usable), the leaving delay (0 when
// it cannot be read) and whether payments of the ticket are still with the server.
GuestTicketContext ReadGuestTicketContext(IRowSource& rows, std::uint32_t ticketId);

// The root and every guest behind it, in chain order. Where a row has several followers (a removed
// guest beside the guest after it), each follower is read with the guests behind it before the
// next, removed guests last. Each row is read once, so a link cycle ends the walk. A failed
// statement ends the reading with the rows read so far. Root 0 is no ticket.
std::vector<CGuestFeeRow> ReadGuestTicketRows(IRowSource& rows, std::uint32_t rootId,
                                              const GuestTicketContext& context);

// Refills g_guestFeeRows with the ticket of the root.
void ReadGuestTicket(IRowSource& rows, std::uint32_t rootId);

// The newest row of a ticket, which the issuing panels link new guests to; 0 for none.
std::uint32_t NewestGuestId(const std::vector<CGuestFeeRow>& rows);
