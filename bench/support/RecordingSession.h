// A slot's session for benchmarks that keeps every statement sent, so that the same statements can be
// timed in the mariadb client afterwards.
#pragma once

#include "views/frame/ISqlSession.h"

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
        return m_inner.Execute(statement);
    }
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        statements.emplace_back(statement);
        return m_inner.Read(statement, onRow);
    }
    bool DeleteStoredFile(const std::string& path) override { return m_inner.DeleteStoredFile(path); }
    std::vector<std::string> statements;

private:
    ISqlSession& m_inner;
};

} // namespace bench
