#pragma once

#include <string>
#include <string_view>

// The one escaping of a text value put between quotes in a statement: backslash first, then
// apostrophe, double quote and dollar, each preceded by a backslash. It relies on the server keeping
// backslash escapes and a single-byte connection character set.
std::string EscapeSqlString(std::string_view text);

// A text matched literally by LIKE, ready to stand between its quotes: '%', '_' and '\' lose their
// pattern meaning (LIKE's default escape character), then the whole goes through EscapeSqlString.
// The caller adds the wildcards of its own around it.
std::string EscapeSqlLikeText(std::string_view text);

// The audit statement sent right after each changing statement.
std::string BuildAuditQuery(std::string_view statement);
