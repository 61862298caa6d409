/*
 * Builds the quoted literals that the save statements splice into their SQL text.
 */
#include "views/frame/SqlValues.h"

#include "common/SqlText.h"

std::string QuotedNumber(std::uint32_t number) {
    // For example, 5 gives '5'; digits need no escaping.
    return "'" + std::to_string(number) + "'";
}

std::string QuotedText(std::string_view text) {
    return "'" + EscapeSqlString(text) + "'";
}
