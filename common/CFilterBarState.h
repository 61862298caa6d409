#pragma once

#include "common/FilterBarSnapshot.h"

#include <mutex>

// The filter bar's snapshot behind a lock: the UI thread writes whole snapshots, any thread reads a
// copy, so that a reader never sees half of a change (a new start date with the old end date).
class CFilterBarState {
public:
    FilterBarSnapshot Read() const;
    void Write(FilterBarSnapshot snapshot);

private:
    mutable std::mutex m_mutex;
    FilterBarSnapshot m_snapshot;
};

// The main window's filter bar writes this one.
extern CFilterBarState g_filterBarState;
