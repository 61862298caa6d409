#pragma once

#include "views/frame/ISqlSession.h"

#include <map>
#include <string>
#include <vector>

// How a fake session records the bus command of changed share settings among its statements.
inline constexpr const char* kShareSettingsCommand = "bus command 29";
// How it records the deletion of a file of the file store.
inline constexpr const char* kDeleteFileCommand = "delete file ";

// A SQL session that runs nothing: it records every statement in order, answers reads with the rows
// it was given, and fails where it is told to. For the tests of fills and save sections.
class FakeSqlSession final : public ISqlSession {
public:
    using Rows = std::vector<std::vector<std::string>>;

    // The answers of the next opens, in order; after them every open succeeds.
    void ScriptOpens(std::vector<OpenResult> results) { m_opens = std::move(results); }
    // A statement that contains `part` fails (every time).
    void FailWhenContains(std::string part) { m_failing.push_back(std::move(part)); }
    // A read whose statement contains `part` gives these rows.
    void AnswerRows(std::string part, Rows rows) { m_answers.emplace_back(std::move(part), std::move(rows)); }
    // A read whose statement contains `part` fails after the statement ran.
    void FailResultWhenContains(std::string part) { m_failingResults.push_back(std::move(part)); }
    // A record's guard (a read ending "FOR UPDATE") finds it unless its statement contains a part
    // given here: that record was deleted by another session.
    void RemoveRecord(std::string part) { m_removed.push_back(std::move(part)); }

    // Every statement sent, in order.
    const std::vector<std::string>& Statements() const { return m_statements; }
    int OpenCount() const { return m_openCount; }
    bool IsOpen() const { return m_open; }

    OpenResult Open() override;
    void Close() override;
    bool Execute(std::string_view statement) override;
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override;
    // Recorded among the statements as kShareSettingsCommand.
    bool NotifyShareSettingsChanged() override;
    // Recorded among the statements as kDeleteFileCommand followed by the path.
    bool DeleteStoredFile(const std::string& path) override;

private:
    bool Fails(std::string_view statement) const;
    bool FindsRecord(std::string_view guard) const;

    std::vector<OpenResult> m_opens;
    std::vector<std::string> m_failing;
    std::vector<std::string> m_failingResults;
    std::vector<std::string> m_removed;
    std::vector<std::pair<std::string, Rows>> m_answers;
    std::vector<std::string> m_statements;
    int m_openCount = 0;
    bool m_open = false;
};
