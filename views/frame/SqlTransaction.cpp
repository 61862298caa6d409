/*
 * Wraps a session's open slot in START TRANSACTION, COMMIT and ROLLBACK statements, with m_open
 * recording whether a transaction was begun and not yet ended, so that Commit and Rollback act at
 * most once.
 */
#include "views/frame/SqlTransaction.h"

#include "views/frame/ISqlSession.h"

namespace {

constexpr const char* kStartTransaction = "START TRANSACTION";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

} // namespace

SqlTransaction::~SqlTransaction() {
    Rollback();
}

bool SqlTransaction::Begin() {
    m_open = m_session.Execute(kStartTransaction);
    return m_open;
}

bool SqlTransaction::Commit() {
    if (!m_open)
        return false;
    if (!m_session.Execute(kCommit)) {
        Rollback();
        return false;
    }
    m_open = false;
    return true;
}

void SqlTransaction::Rollback() {
    if (!m_open)
        return;
    // Cleared before ROLLBACK is sent, so the destructor never sends a second one, even when this
    // one fails.
    m_open = false;
    m_session.Execute(kRollback);
}
