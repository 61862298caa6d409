/*
 * Checks the escaping of text for SQL string literals, and the audit query that records a
 * statement together with the operator's name. A local helper undoes backslash escapes as the
 * server reads them. This lets the test show that the stored statement matches the original
 * exactly.
 */
#include "common/SqlText.h"

#include "common/OperatorSession.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeSqlString, EscapesEachSpecialCharacterAndNothingElse) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\\", "\\\\"},
        {"'", "\\'"},
        {"\"", "\\\""},
        {"$", "\\$"},
        {"\\'", "\\\\\\'"}, // backslash doubled first, then the apostrophe escaped
        {"O'Brien \"$5\" C:\\x", "O\\'Brien \\\"\\$5\\\" C:\\\\x"},
        {"Árvíztűrő tükörfúrógép őŐűŰ", "Árvíztűrő tükörfúrógép őŐűŰ"},
        {"semi;colon -- % _ `tick`", "semi;colon -- % _ `tick`"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeSqlString(c.text), c.escaped) << c.text;
}

// Undoes the server's backslash escapes, to check what the audit row stores.
std::string ServerUnescape(const std::string& literal) {
    // A backslash makes the next character literal. A backslash at the very end has nothing after
    // it and is kept.
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size())
            ++i;
        out += literal[i];
    }
    return out;
}

// The statement already holds an escaped apostrophe, so its backslash must itself be doubled to
// survive the round trip.
TEST(BuildAuditQuery, StoresTheStatementExactlyAfterUnescaping) {
    g_operatorName = "O'Kovács";
    const std::string statement = "UPDATE `users` SET `name`='D\\'Artagnan' WHERE `id`='5'";
    const std::string audit = BuildAuditQuery(statement);
    const std::string prefix = "insert into clientqueries (query, user) values ('";
    ASSERT_EQ(audit.rfind(prefix, 0), 0u);
    // Inside the escaped statement every apostrophe has a backslash before it, so the first "', '"
    // after the prefix is the separator between the two values.
    const auto split = audit.find("', '", prefix.size());
    ASSERT_NE(split, std::string::npos);
    EXPECT_EQ(ServerUnescape(audit.substr(prefix.size(), split - prefix.size())), statement);
    EXPECT_EQ(audit.substr(split), "', 'O\\'Kovács')");
    // The operator name is a global, so it is cleared for the tests that follow.
    g_operatorName.clear();
}

} // namespace
