#include "tests/support/StatementsAtExit.h"

#include "tests/support/DevServerDatabase.h"

#include <exception>
#include <gtest/gtest.h>

StatementsAtExit::StatementsAtExit(DevServerDatabase& database, std::string statement)
    : m_database(database) {
    Add(std::move(statement));
}

StatementsAtExit::~StatementsAtExit() {
    for (auto it = m_statements.rbegin(); it != m_statements.rend(); ++it) {
        try {
            m_database.Execute(*it);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

void StatementsAtExit::Add(std::string statement) {
    m_statements.push_back(std::move(statement));
}
