#pragma once

#include "guest/IStatementReader.h"

#include <map>
#include <string>
#include <vector>

// Answers statements from a table; a statement without an answer fails the test and gives no result.
class ScriptedStatementReader final : public IStatementReader {
public:
    using Rows = std::vector<std::vector<std::string>>;

    void Answer(const std::string& statement, Rows rows) {
        m_answers[statement] = {StatementRead::kRows, std::move(rows)};
    }
    void Fail(const std::string& statement, StatementRead result) { m_answers[statement] = {result, {}}; }
    // Every statement read, in order.
    const std::vector<std::string>& Statements() const { return m_statements; }

    StatementRead Read(const std::string& statement, Rows& rows) override;

private:
    struct Reply {
        StatementRead result = StatementRead::kNoResult;
        Rows rows;
    };
    std::map<std::string, Reply> m_answers;
    std::vector<std::string> m_statements;
};
