// A slot's session for benchmarks that keeps every statement sent, so that the same statements can be
// timed in the mariadb client afterwards, and the time spent inside the session (sending, waiting for
// the server, taking the rows), so that the caller's own share can be told apart.
#pragma once

#include "views/frame/ISqlSession.h"

#include <chrono>
#include <string>
#include <vector>

namespace bench {

class RecordingSession final : public ISqlSession {
public:
    explicit RecordingSession(ISqlSession& inner) : m_inner(inner) {}
    OpenResult Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    bool Execute(std::string_view statement) override {
        statements.emplace_back(statement);
        const auto start = std::chrono::steady_clock::now();
        const bool executed = m_inner.Execute(statement);
        secondsInside += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return executed;
    }
    // The rows are taken into a list inside the timing and handed over after it.
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        statements.emplace_back(statement);
        std::vector<ResultRow> rows;
        const auto start = std::chrono::steady_clock::now();
        const ReadResult read =
            m_inner.Read(statement, [&rows](const ResultRow& row) { rows.push_back(row); });
        secondsInside += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const ResultRow& row : rows)
            onRow(row);
        return read;
    }
    bool DeleteStoredFile(const std::string& path) override { return m_inner.DeleteStoredFile(path); }
    std::vector<std::string> statements;
    double secondsInside = 0;

private:
    ISqlSession& m_inner;
};

} // namespace bench
