#pragma once

#include "common/IRowSource.h"

#include <cstdint>

// The root of the ticket a `guests` row belongs to, walking up its links from the row the caller
// read (its id and `linkTo`); 0 when the caller found no row. A lookup that fails or finds nothing
// is tried a few times; when it still fails, or a link leads back to a row already read, the walk
// ends at the last row read, so that what remains of the ticket can still be shown.
std::uint32_t FindGuestTicketRoot(IRowSource& rows, std::uint32_t startId, std::uint32_t startLinkTo);
