#include "ui/list/SortKeyOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>

namespace {

constexpr int kDigitBits = 8;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

// Sorts the values by their bits from `lowBit` up, least significant digit first; each pass keeps the
// order of the one before among equal digits, so values equal in those bits keep their order. A digit
// that is the same in every value changes nothing and is skipped.
void RadixSort(std::vector<std::uint64_t>& values, unsigned lowBit, unsigned bits,
               std::vector<std::uint64_t>& scratch) {
    const std::size_t count = values.size();
    const unsigned digits = (bits + kDigitBits - 1) / kDigitBits;
    std::vector<std::array<std::size_t, kBuckets>> sizes(digits);
    for (std::uint64_t value : values)
        for (unsigned digit = 0; digit < digits; ++digit)
            ++sizes[digit][(value >> (lowBit + digit * kDigitBits)) & (kBuckets - 1)];
    for (unsigned digit = 0; digit < digits; ++digit) {
        const auto& bucketSizes = sizes[digit];
        if (std::find(bucketSizes.begin(), bucketSizes.end(), count) != bucketSizes.end())
            continue;
        std::array<std::size_t, kBuckets> next{};
        std::size_t start = 0;
        for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
            next[bucket] = start;
            start += bucketSizes[bucket];
        }
        scratch.resize(count);
        const unsigned shift = lowBit + digit * kDigitBits;
        for (std::uint64_t value : values)
            scratch[next[(value >> shift) & (kBuckets - 1)]++] = value;
        values.swap(scratch);
    }
}

} // namespace

std::vector<int> StableKeyOrder(std::vector<std::uint64_t>& keys, bool ascending,
                                std::vector<std::uint64_t>& scratch) {
    const std::size_t count = keys.size();
    if (count == 0)
        return {};
    const std::uint64_t largest = *std::max_element(keys.begin(), keys.end());
    if (!ascending) {
        // Descending is ascending on the keys turned around; equal keys stay equal, so they keep
        // their order.
        for (std::uint64_t& key : keys)
            key = largest - key;
    }
    const auto positionBits = static_cast<unsigned>(std::bit_width(count - 1));
    const auto keyBits = static_cast<unsigned>(std::bit_width(largest));
    std::vector<int> order(count);
    if (positionBits + keyBits <= 64) {
        // Each key carries its position in its low bits: the sort moves one word per row, and the
        // order of the positions comes out with it.
        for (std::size_t position = 0; position < count; ++position)
            keys[position] = (keys[position] << positionBits) | position;
        RadixSort(keys, positionBits, keyBits, scratch);
        const std::uint64_t positionMask = (std::uint64_t{1} << positionBits) - 1;
        for (std::size_t i = 0; i < count; ++i)
            order[i] = static_cast<int>(keys[i] & positionMask);
        return order;
    }
    // Keys too wide to share a word with a position (numbers of many digits): position breaks ties.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(count);
    for (std::size_t position = 0; position < count; ++position)
        keyed[position] = {keys[position], static_cast<std::uint32_t>(position)};
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<int>(keyed[i].second);
    return order;
}
