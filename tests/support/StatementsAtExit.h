#pragma once

#include <string>
#include <vector>

class DevServerDatabase;

// Statements run on the fixture's database when the scope ends, also through a failed assertion or
// an exception: rows a test puts into the shared database must not outlive it, nor reach the lists
// and windows of the tests that run beside it or after it. They run last added first, so that a
// row's dependants go before it; a statement that fails is reported as a test failure and the rest
// still run.
class StatementsAtExit {
public:
    explicit StatementsAtExit(DevServerDatabase& database) : m_database(database) {}
    StatementsAtExit(DevServerDatabase& database, std::string statement);
    ~StatementsAtExit();
    StatementsAtExit(const StatementsAtExit&) = delete;
    StatementsAtExit& operator=(const StatementsAtExit&) = delete;

    void Add(std::string statement);

private:
    DevServerDatabase& m_database;
    std::vector<std::string> m_statements;
};
