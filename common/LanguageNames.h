#pragma once

#include <string>
#include <string_view>
#include <vector>

// The languages on the server, as "[code] Title" entries ("[eng] English"); built at login.
extern std::vector<std::string> g_languageList;

// The entry of g_languageList that holds "[code]" of the table name; "[eng] English" when none does.
std::string GetLanguageDisplayName(std::string_view tableName);
// "lang_" + the three characters after the entry's first one.
std::string GetLanguageTableName(std::string_view displayEntry);

// Only names of the form lang_<letters, digits or underscores> may be put into a statement as a table
// name; anything else (it comes from operator data) must fall back to the default table.
bool IsSafeLanguageTableName(std::string_view tableName);

inline constexpr std::string_view kDefaultLanguageTableName = "lang_eng";
