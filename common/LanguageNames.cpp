/*
 * Maps between language table names such as "lang_eng" and the display entries of g_languageList,
 * and decides which table names may be put into a statement.
 */
#include "common/LanguageNames.h"

std::vector<std::string> g_languageList;

std::string GetLanguageDisplayName(std::string_view tableName) {
    // Takes everything after the first five characters without checking the prefix: "lang_eng"
    // gives "eng", and a name of five characters or fewer searches for "[]".
    const std::string code = tableName.size() > 5 ? std::string(tableName.substr(5)) : std::string();
    const std::string bracketed = "[" + code + "]";
    for (const std::string& entry : g_languageList) {
        // The first entry that holds the bracketed code anywhere in its text wins.
        if (entry.find(bracketed) != std::string::npos)
            return entry;
    }
    return "[eng] English";
}

std::string GetLanguageTableName(std::string_view displayEntry) {
    // "[eng] English" gives "lang_eng"; an empty entry gives just "lang_", and a short entry gives
    // fewer code characters.
    return "lang_" + std::string(displayEntry.substr(displayEntry.empty() ? 0 : 1, 3));
}

bool IsSafeLanguageTableName(std::string_view tableName) {
    constexpr std::string_view kPrefix = "lang_";
    // MariaDB identifiers are at most 64 characters.
    if (!tableName.starts_with(kPrefix) || tableName.size() == kPrefix.size() || tableName.size() > 64)
        return false;
    // Only ASCII letters, digits and '_' pass, so any multibyte character is refused.
    for (char c : tableName.substr(kPrefix.size())) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}
