#pragma once

#include "editors/frame/EditorSavers.h"

#include <functional>
#include <optional>
#include <string>

class IListRows;

// What became of an editor list's pending edits when the operator was asked about them.
enum class ListSettling {
    kNothingPending,
    kStored,  // Yes, and every change stored
    kDropped, // No: the flags cleared, nothing stored
    kKept,    // Cancel, or a save that failed: the edits stay pending
};

struct ListSettlingAsk {
    // The Yes/No/Cancel question; empty: Yes without asking.
    std::string question;
    // The "saved" notice after a stored save.
    bool notice = true;
    // Why the edits cannot be stored as they stand (told after Yes; the edits stay pending); none
    // when they can. Unset: always.
    std::function<std::optional<std::string>()> refusal = nullptr;
};

// The closing (or year-changing) save of an editor whose list carries its pending edits as row
// flags: nothing pending settles at once; otherwise the question decides. A stored save clears the
// stored rows' flags and hands each change to `applied`, last row first (the editor writes new ids
// into its cells and removes the deleted rows).
ListSettling SettleFlaggedList(EditorSaveContext& context, IListRows& rows,
                               const FlaggedRowStatements& statements, const ListSettlingAsk& ask,
                               const std::function<void(const StoredRowChange&)>& applied);
