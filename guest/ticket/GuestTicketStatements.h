#pragma once

#include "guest/ticket/CGuestFeeRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The statements that read a guest ticket, and the reading of their rows into CGuestFeeRows.
//
// A ticket is a chain of `guests` rows: the root (`linkTo` 0, its id is the ticket id) and each
// further guest linked to the row before it, never older than the root. A guest removed with a user
// (user set, program cleared) is not part of the ticket. A removed guest without a user keeps its
// link, while the row after it is linked to the row before it, so two rows may follow one row: the
// followers come in a fixed order, guests still on the ticket first, and each follower reaches the
// reader.

// What the rows of one ticket share, read before the rows.
struct GuestTicketContext {
    std::int32_t timeUnitMinutes = 60;
    std::int32_t leavingDelayMinutes = 0;
    bool basePaymentPending = false;
    bool overPaymentPending = false;
    // Program name shown for a guest without a program.
    std::string noProgramName;
};

// The ticket's root row, when it is still on the ticket.
std::string BuildTicketRootStatement(std::uint32_t rootId);
// The rows linked to `previousId` that are not older than the root (`rootTime` as the root
// statement returned it; empty when there was no root row), guests still on the ticket first.
std::string BuildTicketFollowersStatement(std::string_view rootTime, std::uint32_t previousId);

// The id and link of one `guests` row, to walk up to a ticket's root.
std::string BuildGuestLinkStatement(std::uint32_t guestId);

// Settings and pending payments read before a ticket's rows.
std::string BuildTimeUnitStatement();
std::string BuildLeavingDelayStatement();
std::string BuildPendingPaymentCountStatement(std::uint32_t ticketId, bool overPay);

enum class TicketStatement { kRoot, kFollowers };

// One row of either ticket statement; missing fields read as empty texts and zeros, discounts as
// percentages held to 0-100.
CGuestFeeRow GuestFeeRowFromFields(const std::vector<std::string>& fields, TicketStatement statement,
                                   const GuestTicketContext& context);
// The root's `time` text, which the follower statements compare with.
std::string RootTimeFromFields(const std::vector<std::string>& fields);
