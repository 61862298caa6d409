#pragma once

#include "guest/ticket/CGuestFeeRow.h"

#include <cstdint>
#include <string>
#include <vector>

class ISqlSession;

// The guest payment panel's actions on the selected guests that take no money. Each runs its
// statements on the session (slot 0) and goes on with the next guest when a statement fails; the
// panel rereads the ticket afterwards.

// Ends the visit of the selected guests who have not left; one who never arrived arrives and leaves
// at the same moment. False when the server could not be reached.
bool CloseGuests(ISqlSession& session, const std::vector<CGuestFeeRow>& selected);

// Takes the selected guests off the ticket (a guest whose base fee is paid stays), gives back a
// district-card use of theirs (event 82), takes the door group from their cards and links the chain
// around them; a removed root makes the next row the root, and ticketId follows it. False when the
// server could not be reached.
bool RemoveGuests(ISqlSession& session, const std::vector<std::uint32_t>& selectedGuestIds,
                  std::uint32_t& ticketId);

// Grants the extra discount to the selected guests whose base fee is unpaid (event 76 each). False
// when the server could not be reached.
bool GrantExtraDiscount(ISqlSession& session, const std::vector<std::uint32_t>& selectedGuestIds,
                        std::uint32_t percent, const std::string& clerk);

// The percent at the start of the discount choice's text ("10%").
std::uint32_t ExtraDiscountPercent(const std::string& choiceText);
