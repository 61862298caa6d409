#pragma once

#include <cstdint>
#include <vector>

// The positions 0..keys.size()-1 ordered by their keys, ascending or descending; equal keys keep
// their positions' order in both directions. Linear in the count (a radix sort over the key bytes
// that vary), so a million rows sort as quickly per row as a thousand. `keys` is used up, and
// `scratch` keeps its room for the next sort, so that a list sorted again takes no fresh memory.
std::vector<int> StableKeyOrder(std::vector<std::uint64_t>& keys, bool ascending,
                                std::vector<std::uint64_t>& scratch);
