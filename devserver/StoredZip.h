#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A zip archive of stored (uncompressed) entries, built in memory in one pass: what a small result
// needs, with none of the compressor's set-up, whose cost outweighs what it saves on a few bytes.
// Entries are named as given; every entry must stay under 4 GiB (no zip64).
std::string MakeStoredZip(const std::vector<std::pair<std::string_view, std::string_view>>& entries);
