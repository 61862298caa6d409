/*
 * Builds a WorktimeRights from the logged-in operator's session: three view-right bits, the
 * worktime edit bit and the operator's linked user id.
 */
#include "views/worktime/WorktimeRights.h"

#include "common/OperatorSession.h"

WorktimeRights WorktimeRights::OfOperator() {
    WorktimeRights rights;
    rights.modifier = HasRight(g_viewRights, RightMask::kModifier);
    rights.editor = HasRight(g_viewRights, RightMask::kEditor);
    rights.everyDepartment = HasRight(g_viewRights, RightMask::kNoDepartmentRestriction);
    rights.worktimeEdit = HasRight(g_editRights, RightMask::kWorktime);
    rights.operatorUserId = g_operatorUserId;
    return rights;
}
