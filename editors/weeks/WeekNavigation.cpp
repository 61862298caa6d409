/*
 * A request made while edits are pending leaves the stored week unchanged, and the arrows stop at
 * weeks 0 and 53.
 */
#include "editors/weeks/WeekNavigation.h"

#include "editors/weeks/WeekCells.h"

WeekNavigation::Step WeekNavigation::Request(Week requested, bool pendingEdits) {
    if (pendingEdits)
        return Step::kSettle;
    m_stored = requested;
    return Step::kLoad;
}

int WeekNavigation::PreviousWeek(int week) {
    return week > kFirstWeek ? week - 1 : week;
}

int WeekNavigation::NextWeek(int week) {
    return week < kLastWeek ? week + 1 : week;
}
