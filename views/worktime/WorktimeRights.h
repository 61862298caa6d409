#pragma once

#include <cstdint>

// The operator's rights that decide what the worktime sheet lists and lets the operator change.
struct WorktimeRights {
    // May correct a day's work group, record type, recalculation request and lock (with a linked user).
    bool modifier = false;
    // May open a locked day again.
    bool editor = false;
    // Sees the days of every department, not only of those the linked user validates.
    bool everyDepartment = false;
    // The view's edit right: may lock and unlock days.
    bool worktimeEdit = false;
    // The person linked to the operator, 0 = none.
    std::uint32_t operatorUserId = 0;

    // The logged-in operator's.
    static WorktimeRights OfOperator();

    bool CorrectsDays() const { return modifier && operatorUserId != 0; }
};
