/*
 * Sets bits lo..hi in one word: (5, -3) swaps, clamps to 0..5 and gives 0x3F; (40, 50) gives 0.
 */
#include "ui/list/ListRowFlags.h"

#include <algorithm>

std::uint32_t MakeBitRangeMask(int lo, int hi) {
    if (lo > hi)
        std::swap(lo, hi);
    lo = std::max(lo, 0);
    hi = std::min(hi, 31);
    std::uint32_t mask = 0;
    for (int bit = lo; bit <= hi; ++bit)
        mask |= 1u << bit;
    return mask;
}
