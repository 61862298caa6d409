#pragma once

#include "views/worktime/WorktimeRights.h"

#include <cstdint>

class CMyListCtrl;

// What a worktime day needs a look at: a missing stamp on a day with a balance (unless the day was
// taken off against the balance, record type 39), a faulty stamp (-1) or an unjustified absence (9).
// A duty figure of -1 is a missing stamp.
bool IsWorktimeWarningDay(std::int32_t dutyOnMins, std::int32_t dutyOffMins, std::int32_t balanceMins,
                          std::int32_t recordType);

// Whether a cell of a day may not be edited. Every cell of a locked day is; its lock cell opens to an
// operator with the edit right who may also reopen days, or who locked the day since the last fill.
// An open day's lock cell needs the edit right.
bool IsWorktimeCellLockedFor(bool dayLocked, bool lockColumn, bool dayChanged, const WorktimeRights& rights);

// The sheet's cell-lock callback, with the logged-in operator's rights.
bool IsWorktimeCellLocked(CMyListCtrl& list, int row, int column);
