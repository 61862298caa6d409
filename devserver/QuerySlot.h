#pragma once

#include "devserver/DatabaseSession.h"
#include "devserver/SlotWorker.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DatabaseSessionBudget;

// One query slot of a client connection: its own database session (taken from the server's budget
// and opened on first use, kept until the connection ends, so that session state and a result being
// walked on another slot never mix), the legacy road's current result with its read position, and
// the statement that may still be running.
//
// Every statement runs on the slot's worker thread, so that the connection's thread can watch its
// client meanwhile and end the statement when nobody waits for it any more.
class QuerySlot {
public:
    QuerySlot(const DatabaseSettings& settings, DatabaseSessionBudget& budget);
    ~QuerySlot();
    QuerySlot(const QuerySlot&) = delete;
    QuerySlot& operator=(const QuerySlot&) = delete;

    // Takes a database session of the budget on the slot's first use; false when none is left.
    bool Reserve();
    // Opens the database session when it is not open yet (a reserved slot only).
    bool Open(std::string& error);
    // The client's statement sequence on the slot begins or ends (the legacy road's SqlConnect and
    // SqlClose): a transaction it left open is rolled back, so that none outlives its sequence.
    void EndSequence();

    // Runs `job` with the slot's session on the slot's worker. Any job before it must have ended.
    void Start(std::function<void(DatabaseSession&)> job);
    // Waits at most `wait` for the running job; true when none runs any more.
    bool WaitFor(std::chrono::milliseconds wait);
    // The database's id of the slot's session, for ending its statement from outside; 0 while closed.
    unsigned long SessionThreadId() const { return m_session.ThreadId(); }

    // Legacy road: starts the statement; once it has ended its result replaces the kept one.
    void StartStatement(std::string statement, std::uint64_t maxResultBytes);
    // What the last statement gave (after its job has ended).
    const StatementResult& LastResult() const { return m_outcome; }
    bool HasResultSet() const { return m_outcome.succeeded && m_outcome.hasResultSet; }
    struct Row {
        std::uint32_t fieldCount;
        std::string_view data; // the fields, each followed by its NUL
    };
    // The next row of the kept result; nothing after the last one or without a result set.
    std::optional<Row> NextRow();
    void ClearResult();

private:
    void WaitForJob();

    DatabaseSession m_session;
    DatabaseSessionBudget& m_budget;
    bool m_reserved = false;
    StatementResult m_outcome;
    // The kept rows back to back as the wire carries them; each row ends at its entry of m_rowEnds.
    std::string m_rows;
    std::vector<std::size_t> m_rowEnds;
    std::uint32_t m_fieldCount = 0;
    std::size_t m_nextRow = 0;
    // Last: it ends (waiting for a job under way) before what the job uses goes.
    SlotWorker m_worker;
};
