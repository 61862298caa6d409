#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The statements of a login pass. Texts from outside (the login name, table names) reach them only
// escaped or checked.

std::string DatabaseVersionStatement();
std::string ServerVersionStatement();
// The operator's row with the rights of the right template and three common settings, matched by the
// keyed hash of an LDAP name or by the login name. Rows that match by name come first, then the
// oldest, so that the same login always gets the same row and rights.
std::string OperatorStatement(std::string_view login);
std::string LoginEventStatement(std::string_view note);
// The texts of a language table; the name must be a plain lang_ identifier (see
// IsSafeLanguageTableName), and is written as a quoted identifier.
std::string LanguageTextsStatement(std::string_view tableName);
std::string OperatorDoorGroupStatement(std::uint32_t operatorUserId);
std::string DoorsStatement();
std::string GuestPreferenceStatement();
std::string LanguageTablesStatement();
std::string LanguageTitleStatement(std::string_view tableName);

// `name` with every backquote doubled, between backquotes.
std::string QuotedIdentifier(std::string_view name);
