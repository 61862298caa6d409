/*
 * Decides whether a worktime day is drawn as a warning and whether one of its cells may be edited.
 * The list callback reads the day's lock text and changed flag from the row, then applies the
 * operator's current rights.
 */
#include "views/worktime/WorktimeRowRules.h"

#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/worktime/WorktimeCells.h"

namespace {

constexpr std::int32_t kMissingStamp = -1;
constexpr std::int32_t kFaultyStampType = -1;
constexpr std::int32_t kUnjustifiedAbsenceType = 9;
constexpr std::int32_t kTakenOffAgainstBalanceType = 39;

} // namespace

bool IsWorktimeWarningDay(std::int32_t dutyOnMins, std::int32_t dutyOffMins, std::int32_t balanceMins,
                          std::int32_t recordType) {
    if (recordType == kFaultyStampType || recordType == kUnjustifiedAbsenceType)
        return true;
    const bool stampMissing = dutyOnMins == kMissingStamp || dutyOffMins == kMissingStamp;
    // A missing stamp alone is not enough: with a zero balance there is no warning. For example,
    // dutyOn -1, balance 30 and type 5 warn, while the same day with type 39 does not.
    return stampMissing && balanceMins != 0 && recordType != kTakenOffAgainstBalanceType;
}

bool IsWorktimeCellLockedFor(bool dayLocked, bool lockColumn, bool dayChanged, const WorktimeRights& rights) {
    // Cells other than the lock cell follow only the day's lock; only the lock cell looks at the
    // rights.
    if (!lockColumn)
        return dayLocked;
    if (!dayLocked)
        return !rights.worktimeEdit;
    // A lock set since the fill can be taken back before it is saved.
    return !(rights.worktimeEdit && (rights.editor || dayChanged));
}

bool IsWorktimeCellLocked(CMyListCtrl& list, int row, int column) {
    const bool dayLocked = ReadLock(list.GetItemTextById(row, WORKTIME_COL_LOCK)) != 0;
    const bool dayChanged = (list.GetItemData(row) & ROWFLAG_CHANGED) != 0;
    return IsWorktimeCellLockedFor(dayLocked, list.GetColumnIdAt(column) == WORKTIME_COL_LOCK, dayChanged,
                                   WorktimeRights::OfOperator());
}
