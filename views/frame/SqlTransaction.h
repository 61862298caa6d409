#pragma once

class ISqlSession;

// A transaction on a session's open slot. Begin starts it and Commit stores what ran since; one that
// was begun and neither committed nor rolled back is rolled back when the object goes, so that no path
// out of a failed sequence leaves part of it stored.
class SqlTransaction {
public:
    explicit SqlTransaction(ISqlSession& session) : m_session(session) {}
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool Begin();
    // False when the commit failed; the transaction is then rolled back.
    bool Commit();
    void Rollback();

private:
    ISqlSession& m_session;
    bool m_open = false;
};
