#pragma once

#include "views/frame/ResultRow.h"

#include <cstdint>
#include <optional>
#include <string>

class ISqlSession;

// The first row of a read; nothing when the read failed or found none.
std::optional<ResultRow> FirstRow(ISqlSession& session, const std::string& statement);

// The id the session's own last insert gave (read on the same slot, so another desk's insert cannot
// be taken for it); nothing when it could not be read or was 0.
std::optional<std::uint32_t> LastInsertId(ISqlSession& session);

// The newest row of the ticket being built, set back to 0 (a new ticket) when that row was deleted
// meanwhile.
void DropVanishedChainTail(ISqlSession& session, std::uint32_t& chainTail);
