#pragma once

#include <cstddef>

// Upper bounds on sizes the server declares before it sends the bytes. A larger value is treated
// as a failure before any memory is allocated for it, so that a damaged or hostile reply cannot
// make the program reserve gigabytes.
inline constexpr std::size_t kMaxServerFileBytes = std::size_t{1} << 30;
inline constexpr std::size_t kMaxArchiveEntryBytes = std::size_t{1} << 30;
inline constexpr std::size_t kMaxLegacyRowBytes = std::size_t{16} << 20;
// Columns of one result. The database allows no more; a larger count would only make every row's
// field list (and the column names) cost memory out of proportion to the bytes that carry them.
inline constexpr int kMaxResultFields = 4096;
