/*
 * Builds SQL string literals by putting a backslash before special characters, and composes the
 * audit insert that records a statement with the operator's login name.
 */
#include "common/SqlText.h"

#include "common/OperatorSession.h"

std::string EscapeSqlString(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8 + 1);
    for (char c : text) {
        if (c == '\\' || c == '\'' || c == '"' || c == '$')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string EscapeSqlLikeText(std::string_view text) {
    std::string pattern;
    pattern.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    // LIKE escaping runs first, and string escaping then doubles its backslashes, so "50%" is
    // written as 50\\% in the SQL literal.
    return EscapeSqlString(pattern);
}

std::string BuildAuditQuery(std::string_view statement) {
    // Both the statement and the name are escaped, so quotes inside the logged statement stay
    // within the literal.
    return "insert into clientqueries (query, user) values ('" + EscapeSqlString(statement) + "', '" +
           EscapeSqlString(g_operatorName) + "')";
}
