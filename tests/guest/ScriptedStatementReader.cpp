/*
 * Logs every statement, then answers it from the Answer or Fail table; an unknown one adds a test
 * failure, empties rows and gives kNoResult.
 */
#include "tests/guest/ScriptedStatementReader.h"

#include <gtest/gtest.h>

StatementRead ScriptedStatementReader::Read(const std::string& statement, Rows& rows) {
    m_statements.push_back(statement);
    const auto found = m_answers.find(statement);
    if (found == m_answers.end()) {
        ADD_FAILURE() << "unexpected statement: " << statement;
        rows.clear();
        return StatementRead::kNoResult;
    }
    rows = found->second.rows;
    return found->second.result;
}
