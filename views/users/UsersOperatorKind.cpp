/*
 * Turns view and edit right masks into three flags, Current reading the session's masks, and picks
 * the view's editors: none for a pass editor or an operator with neither right, recorder for a
 * recorder, otherwise full.
 */
#include "views/users/UsersOperatorKind.h"

#include "common/OperatorSession.h"

UsersOperatorKind UsersOperatorKind::FromRights(std::uint32_t viewRights, std::uint32_t editRights) {
    UsersOperatorKind kind;
    kind.usersRight = (editRights & kUsersEditRight) != 0;
    kind.recorderRight = (viewRights & kRecorderViewRight) != 0;
    kind.passEditorOnly = (viewRights & kPassEditorOnlyViewRight) != 0;
    return kind;
}

UsersOperatorKind UsersOperatorKind::Current() {
    return FromRights(g_viewRights, g_editRights);
}

UsersOperatorKind::EditorSet UsersOperatorKind::Editors() const {
    if (passEditorOnly || (!usersRight && !recorderRight))
        return EditorSet::kNone;
    return IsRecorder() ? EditorSet::kRecorder : EditorSet::kFull;
}
