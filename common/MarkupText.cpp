/*
 * Each markup character is replaced by its entity in one pass, and every other byte is copied
 * unchanged, so multi-byte UTF-8 sequences pass through whole.
 */
#include "common/MarkupText.h"

std::string EscapeMarkupText(std::string_view text, bool escapeQuotes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // Each '&' is escaped, even one that already starts an entity, so escaping twice turns
        // "&lt;" into "&amp;lt;".
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += escapeQuotes ? "&quot;" : "\"";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
