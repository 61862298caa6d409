#pragma once

#include "devserver/DatabaseSession.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

// One query slot of a client connection: its own database session (opened on first use, kept until
// the connection ends, so that session state and a result being walked on another slot never mix),
// the legacy road's current result with its read position, and the extended road's statement that
// may still be running after its result name went out.
class QuerySlot {
public:
    explicit QuerySlot(const DatabaseSettings& settings);
    ~QuerySlot();
    QuerySlot(const QuerySlot&) = delete;
    QuerySlot& operator=(const QuerySlot&) = delete;

    // Opens the database session when it is not open yet.
    bool Open();

    // Legacy road: runs the statement and keeps its result in place of the previous one.
    bool Execute(const std::string& statement);
    bool HasResultSet() const { return m_result.succeeded && m_result.hasResultSet; }
    // The next row of the kept result; nothing after the last one or without a result set.
    const std::vector<std::string>* NextRow();
    void ClearResult();

    // Extended road: runs `job` with the slot's session on a worker and waits for it at most
    // `wait`; the job may go on afterwards. Every other use of the slot first waits for it.
    void RunInBackground(std::function<void(DatabaseSession&)> job, std::chrono::milliseconds wait);
    void WaitForBackgroundJob();

private:
    DatabaseSession m_session;
    std::future<void> m_job;
    StatementResult m_result;
    std::size_t m_nextRow = 0;
};
