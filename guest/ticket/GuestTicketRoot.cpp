/*
 * Walks a guest row's `linkTo` chain up to the ticket root, one id-and-link lookup per step,
 * keeping the ids already read so that a cycle ends the walk.
 */
#include "guest/ticket/GuestTicketRoot.h"

#include "guest/ticket/GuestTicketStatements.h"
#include "platform/core/NumberText.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A lookup is tried this often before the walk gives up on the link.
constexpr int kLinkLookupAttempts = 3;

struct GuestLink {
    std::uint32_t id = 0;
    std::uint32_t linkTo = 0;
};

// Leaves `link` untouched on failure; a row with fewer than two fields counts as a failed attempt.
bool ReadGuestLink(IRowSource& source, std::uint32_t guestId, GuestLink& link) {
    for (int attempt = 0; attempt < kLinkLookupAttempts; ++attempt) {
        std::vector<std::vector<std::string>> rows;
        if (source.Select(BuildGuestLinkStatement(guestId), rows) && !rows.empty() &&
            rows.front().size() >= 2) {
            link = {plat::LeadingUint32(rows.front()[0]), plat::LeadingUint32(rows.front()[1])};
            return true;
        }
    }
    return false;
}

} // namespace

std::uint32_t FindGuestTicketRoot(IRowSource& source, std::uint32_t startId, std::uint32_t startLinkTo) {
    GuestLink current{startId, startLinkTo};
    std::unordered_set<std::uint32_t> seen{startId};
    // Example: rows 5 and 3 are linked to each other and the walk starts at {5,3}. Reading 3 gives
    // {3,5}, and 5 is already seen, so 3 is returned.
    while (current.id != 0 && current.linkTo != 0 && !seen.contains(current.linkTo)) {
        GuestLink linked;
        if (!ReadGuestLink(source, current.linkTo, linked))
            break;
        current = linked;
        seen.insert(current.id);
    }
    return current.id;
}
