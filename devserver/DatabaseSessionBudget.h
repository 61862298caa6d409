#pragma once

#include <mutex>

// How many database sessions the query slots of all connections may hold at once. Sized from the
// database's own connection limit, so that a slot is refused here, with a line in the log, instead
// of failing inside the database.
class DatabaseSessionBudget {
public:
    explicit DatabaseSessionBudget(int limit) : m_limit(limit) {}

    // False when every session is taken.
    bool TryTake();
    void GiveBack();

    int Limit() const { return m_limit; }
    int InUse() const;

private:
    const int m_limit;
    mutable std::mutex m_mutex;
    int m_inUse = 0;
};
