#include "common/CFilterBarState.h"

#include <utility>

CFilterBarState g_filterBarState;

FilterBarSnapshot CFilterBarState::Read() const {
    const std::lock_guard lock(m_mutex);
    return m_snapshot;
}

void CFilterBarState::Write(FilterBarSnapshot snapshot) {
    const std::lock_guard lock(m_mutex);
    // The old snapshot leaves with the argument, after the lock.
    std::swap(m_snapshot, snapshot);
}
