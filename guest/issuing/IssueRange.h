#pragma once

#include "guest/TypedDigits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The number typed into a numbers-only edit: 'ö' and 'Ö' (the key where '0' is on a Hungarian
// keyboard) read as 0, the rest as an unsigned decimal; an overlong number reads as 4294967295.
std::uint32_t ParseIssueNumber(std::string_view text);

// The values one click issues, start to end inclusive.
struct IssueRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint64_t Count() const { return static_cast<std::uint64_t>(end) - start + 1; }
    bool operator==(const IssueRange&) const = default;
};

// What the two numbers give: quantity mode issues 1..first (no fewer than the group's smallest
// quantity); barcode mode the run of `second` codes from `first` (one when `second` is 0). Otherwise
// the refusal to show. A run whose end would pass 4294967294 is refused.
std::variant<IssueRange, std::string> ComputeIssueRange(std::uint32_t first, std::uint32_t second,
                                                        bool quantityMode, std::uint32_t minGroupMembers);

// config `maxArmbandPerTransaction`: values below 1, and a missing row, mean 50.
int MaxArmbandsPerTransaction(std::string_view configValue, bool found);
// The refusal of a run above the limit, or nothing.
std::string TooManyCodesMessage(const IssueRange& range, int limit);
