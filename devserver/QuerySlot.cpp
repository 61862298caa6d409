#include "devserver/QuerySlot.h"

#include <utility>

QuerySlot::QuerySlot(const DatabaseSettings& settings) : m_session(settings) {}

QuerySlot::~QuerySlot() {
    WaitForBackgroundJob();
}

bool QuerySlot::Open() {
    WaitForBackgroundJob();
    std::string ignored;
    return m_session.IsOpen() || m_session.Open(ignored);
}

bool QuerySlot::Execute(const std::string& statement) {
    WaitForBackgroundJob();
    m_result = m_session.Execute(statement);
    m_nextRow = 0;
    return m_result.succeeded;
}

const std::vector<std::string>* QuerySlot::NextRow() {
    WaitForBackgroundJob();
    if (!HasResultSet() || m_nextRow >= m_result.rows.size())
        return nullptr;
    return &m_result.rows[m_nextRow++];
}

void QuerySlot::ClearResult() {
    WaitForBackgroundJob();
    m_result = StatementResult();
    m_nextRow = 0;
}

void QuerySlot::RunInBackground(std::function<void(DatabaseSession&)> job, std::chrono::milliseconds wait) {
    WaitForBackgroundJob();
    m_job = std::async(std::launch::async, [this, job = std::move(job)] { job(m_session); });
    m_job.wait_for(wait);
}

void QuerySlot::WaitForBackgroundJob() {
    if (m_job.valid())
        m_job.get();
}
