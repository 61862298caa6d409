/*
 * Runs the slot's statements on its worker and keeps the legacy road's result for reading row by
 * row. StartStatement clears the old result, then its job fills m_rows, m_rowEnds and m_fieldCount
 * through a RowKeeper. Open, EndSequence, NextRow, ClearResult and the destructor wait for the job
 * first, so the worker and the connection's thread never use the session or those buffers at once.
 */
#include "devserver/QuerySlot.h"

#include "devserver/DatabaseSessionBudget.h"

#include <utility>

namespace {

// Keeps the rows in one buffer, as the legacy road sends them: no bookkeeping per field.
class RowKeeper final : public ResultSink {
public:
    RowKeeper(std::string& rows, std::vector<std::size_t>& rowEnds, std::uint32_t& fieldCount)
        : m_rows(rows), m_rowEnds(rowEnds), m_fieldCount(fieldCount) {}
    void BeginResultSet(const std::vector<std::string>& fieldNames) override {
        m_fieldCount = static_cast<std::uint32_t>(fieldNames.size());
    }
    void AddRow(const std::vector<std::string_view>& fields) override {
        for (const auto field : fields) {
            m_rows.append(field);
            m_rows.push_back('\0');
        }
        m_rowEnds.push_back(m_rows.size());
    }

private:
    std::string& m_rows;
    std::vector<std::size_t>& m_rowEnds;
    std::uint32_t& m_fieldCount;
};

} // namespace

QuerySlot::QuerySlot(const DatabaseSettings& settings, DatabaseSessionBudget& budget)
    : m_session(settings), m_budget(budget) {}

// The session is closed only once the job has stopped using it, and only a reserved slot gives its
// session back to the budget.
QuerySlot::~QuerySlot() {
    WaitForJob();
    m_session.Close();
    if (m_reserved)
        m_budget.GiveBack();
}

bool QuerySlot::Reserve() {
    if (!m_reserved)
        m_reserved = m_budget.TryTake();
    return m_reserved;
}

bool QuerySlot::Open(std::string& error) {
    WaitForJob();
    if (!m_reserved) {
        error = "no database session reserved";
        return false;
    }
    return m_session.IsOpen() || m_session.Open(error);
}

void QuerySlot::EndSequence() {
    WaitForJob();
    m_session.EndSequence();
}

void QuerySlot::Start(std::function<void(DatabaseSession&)> job) {
    m_worker.Start([this, job = std::move(job)] { job(m_session); });
}

bool QuerySlot::WaitFor(std::chrono::milliseconds wait) {
    return m_worker.WaitFor(wait);
}

void QuerySlot::WaitForJob() {
    m_worker.Wait();
}

void QuerySlot::StartStatement(std::string statement, std::uint64_t maxResultBytes) {
    ClearResult();
    Start([this, statement = std::move(statement), maxResultBytes](DatabaseSession& session) {
        RowKeeper keeper(m_rows, m_rowEnds, m_fieldCount);
        m_outcome = session.Execute(statement, keeper, maxResultBytes);
        // A failed statement keeps no partial rows.
        if (!m_outcome.succeeded) {
            m_rows.clear();
            m_rowEnds.clear();
        }
    });
}

std::optional<QuerySlot::Row> QuerySlot::NextRow() {
    WaitForJob();
    if (!HasResultSet() || m_nextRow >= m_rowEnds.size())
        return std::nullopt;
    // Rows lie back to back: with two fields over "a\0b\0c\0d\0" and m_rowEnds {4, 8}, the second
    // row runs from 4 to 8, giving "c\0d\0". The returned view is valid until the next
    // ClearResult.
    const std::size_t start = m_nextRow == 0 ? 0 : m_rowEnds[m_nextRow - 1];
    const std::size_t end = m_rowEnds[m_nextRow++];
    return Row{m_fieldCount, std::string_view(m_rows).substr(start, end - start)};
}

void QuerySlot::ClearResult() {
    WaitForJob();
    m_outcome = StatementResult();
    // Fresh objects replace the buffers instead of clear(), which would keep their capacity.
    m_rows = std::string();
    m_rowEnds = std::vector<std::size_t>();
    m_fieldCount = 0;
    m_nextRow = 0;
}
