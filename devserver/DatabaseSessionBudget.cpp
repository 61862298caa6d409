/*
 * Counts the database sessions taken, under one mutex. TryTake refuses at the limit, and GiveBack
 * never takes the count below zero.
 */
#include "devserver/DatabaseSessionBudget.h"

bool DatabaseSessionBudget::TryTake() {
    std::lock_guard lock(m_mutex);
    if (m_inUse >= m_limit)
        return false;
    ++m_inUse;
    return true;
}

void DatabaseSessionBudget::GiveBack() {
    std::lock_guard lock(m_mutex);
    if (m_inUse > 0)
        --m_inUse;
}

int DatabaseSessionBudget::InUse() const {
    std::lock_guard lock(m_mutex);
    return m_inUse;
}
