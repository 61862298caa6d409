#pragma once

#include "common/RightFlags.h"

#include <cstdint>

// What the logged-in operator may do in the users view, from the rights of the operator's template:
// the users edit right, and the view rights of a recorder (adds and edits users with fewer columns)
// and of a pass editor (no editing in the list at all).
struct UsersOperatorKind {
    static constexpr std::uint32_t kUsersEditRight = RightMask::kUsers;
    static constexpr std::uint32_t kRecorderViewRight = RightMask::kUserRecorder;
    static constexpr std::uint32_t kPassEditorOnlyViewRight = RightMask::kPassEditorOnly;

    enum class EditorSet { kNone, kRecorder, kFull };

    bool usersRight = false;
    bool recorderRight = false;
    bool passEditorOnly = false;

    static UsersOperatorKind FromRights(std::uint32_t viewRights, std::uint32_t editRights);
    // The session's operator.
    static UsersOperatorKind Current();

    // A recorder: the recorder right without the users edit right.
    bool IsRecorder() const { return recorderRight && !usersRight; }
    EditorSet Editors() const;
};
