/*
 * Comparisons for sorting list cells. Digit texts order as numbers by dropping leading zeros and
 * then comparing length before characters. Reference cells lose their bracketed prefix.
 */
#include "ui/list/ListSortText.h"

#include <algorithm>

bool IsAllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view SignificantDigits(std::string_view digits) {
    // Empty or all-zero text gives an empty view, so "", "0" and "000" all compare equal as zero.
    const std::size_t start = digits.find_first_not_of('0');
    return start == std::string_view::npos ? std::string_view() : digits.substr(start);
}

int CompareDigitTexts(std::string_view first, std::string_view second) {
    return CompareSignificantDigits(SignificantDigits(first), SignificantDigits(second));
}

int CompareSignificantDigits(std::string_view first, std::string_view second) {
    // The longer significant text is the larger number: "120" against "99" gives 1. Equal lengths
    // compare by characters, which for digits is numeric order.
    if (first.size() != second.size())
        return first.size() < second.size() ? -1 : 1;
    const int order = first.compare(second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string_view StripReferenceId(std::string_view text) {
    if (text.empty() || text.front() != '[')
        return text;
    // Without a "]" the text is kept whole.
    const std::size_t close = text.find(']');
    return close == std::string_view::npos ? text : text.substr(close + 1);
}
