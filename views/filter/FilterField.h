#pragma once

#include <string>
#include <vector>

// One field a view offers to filter by: its id (the number in its language key, "filter_2_user") and
// its text in the operator's language.
struct FilterField {
    int filterId = 0;
    std::string text;

    bool operator==(const FilterField&) const = default;
};

// One rule the operator wrote: a field, like (0) or not like (1), and the keyword.
struct FilterRule {
    static constexpr int kModeLike = 0;
    static constexpr int kModeNotLike = 1;

    int filterId = 0;
    int mode = kModeLike;
    std::string keyword;

    bool operator==(const FilterRule&) const = default;
};

using FilterRules = std::vector<FilterRule>;
