#include "views/worktime/WorktimeRights.h"

#include "common/OperatorSession.h"

namespace {

constexpr std::uint32_t kModifierViewRight = 0x10000;
constexpr std::uint32_t kEditorViewRight = 0x20000;
constexpr std::uint32_t kEveryDepartmentViewRight = 0x200000;
constexpr std::uint32_t kWorktimeEditRight = 0x400;

} // namespace

WorktimeRights WorktimeRights::OfOperator() {
    WorktimeRights rights;
    rights.modifier = (g_viewRights & kModifierViewRight) != 0;
    rights.editor = (g_viewRights & kEditorViewRight) != 0;
    rights.everyDepartment = (g_viewRights & kEveryDepartmentViewRight) != 0;
    rights.worktimeEdit = (g_editRights & kWorktimeEditRight) != 0;
    rights.operatorUserId = g_operatorUserId;
    return rights;
}
