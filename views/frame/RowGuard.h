#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The read that goes before an UPDATE or DELETE of a record the row was loaded from: it finds the
// record and locks it for the rest of the row's transaction. The server link does not tell how many
// rows a statement changed, so a record another session deleted meanwhile shows here, as no row.
// `whereClause` is the statement's own condition, " WHERE ..." included.
std::string BuildRowGuard(std::string_view table, std::string_view whereClause);
// The guard of a record kept by its `id`.
std::string BuildRowGuardById(std::string_view table, std::uint32_t id);
