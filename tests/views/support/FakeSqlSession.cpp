/*
 * Fakes a SQL session for tests. Open takes its answers from the scripted list and then succeeds.
 * Execute records each statement while the session is open and fails any statement that contains a
 * failing part. Read goes through Execute, then checks failing results, scripted answers and the
 * FOR UPDATE guard rule, in that order. The two bus commands are plain statements sent through
 * Execute.
 */
#include "tests/views/support/FakeSqlSession.h"

ISqlSession::OpenResult FakeSqlSession::Open() {
    // Past the scripted opens every open succeeds, while m_openCount still counts every call.
    OpenResult result = OpenResult::kOpen;
    if (static_cast<std::size_t>(m_openCount) < m_opens.size())
        result = m_opens[static_cast<std::size_t>(m_openCount)];
    ++m_openCount;
    // Any result other than kOpen leaves the session closed, so later statements are neither
    // recorded nor run.
    m_open = result == OpenResult::kOpen;
    return result;
}

void FakeSqlSession::Close() {
    m_open = false;
}

bool FakeSqlSession::Fails(std::string_view statement) const {
    for (const std::string& part : m_failing) {
        if (statement.find(part) != std::string_view::npos)
            return true;
    }
    return false;
}

bool FakeSqlSession::Execute(std::string_view statement) {
    if (!m_open)
        return false;
    // The statement is recorded before the failure check, so failing statements still appear in
    // Statements in order.
    m_statements.emplace_back(statement);
    return !Fails(statement);
}

ISqlSession::ReadResult FakeSqlSession::Read(std::string_view statement, const RowHandler& onRow) {
    if (!Execute(statement))
        return ReadResult::kQueryFailed;
    for (const std::string& part : m_failingResults) {
        if (statement.find(part) != std::string_view::npos)
            return ReadResult::kResultFailed;
    }
    // The first matching answer wins, in the order given; its rows go to onRow, even if there are
    // none, and the guard rule is skipped.
    for (const auto& [part, rows] : m_answers) {
        if (statement.find(part) == std::string_view::npos)
            continue;
        for (const auto& fields : rows)
            onRow(ResultRow(fields));
        return ReadResult::kRead;
    }
    // With no answer, a statement ending " FOR UPDATE" gets one row "1" unless it contains a
    // removed part; any other read gets no rows but still returns kRead.
    if (FindsRecord(statement))
        onRow(ResultRow({"1"}));
    return ReadResult::kRead;
}

bool FakeSqlSession::FindsRecord(std::string_view guard) const {
    if (!guard.ends_with(" FOR UPDATE"))
        return false;
    for (const std::string& part : m_removed) {
        if (guard.find(part) != std::string_view::npos)
            return false;
    }
    return true;
}

bool FakeSqlSession::NotifyShareSettingsChanged() {
    return Execute(kShareSettingsCommand);
}

bool FakeSqlSession::DeleteStoredFile(const std::string& path) {
    // For example, path "a/b" is recorded as "delete file a/b".
    return Execute(kDeleteFileCommand + path);
}
