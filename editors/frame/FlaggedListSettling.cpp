/*
 * Settles an editor list's pending row flags. It asks the question, or assumes Yes when there is
 * none, and clears the flags on No. It then checks the optional refusal, saves through
 * CollectRowChanges and SaveFlaggedRows, and hands each stored change to applied.
 */
#include "editors/frame/FlaggedListSettling.h"

#include "ui/list/ListRowFlags.h"
#include "views/frame/IListRows.h"
#include "views/frame/IPrompter.h"

ListSettling SettleFlaggedList(EditorSaveContext& context, IListRows& rows,
                               const FlaggedRowStatements& statements, const ListSettlingAsk& ask,
                               const std::function<void(const StoredRowChange&)>& applied) {
    if (rows.ChangedCount() + rows.MarkedCount() == 0)
        return ListSettling::kNothingPending;
    const IPrompter::Answer answer =
        ask.question.empty() ? IPrompter::Answer::kYes : context.prompter.AskYesNoCancel(ask.question);
    if (answer == IPrompter::Answer::kCancel)
        return ListSettling::kKept;
    if (answer == IPrompter::Answer::kNo) {
        for (int row = 0; row < rows.RowCount(); ++row)
            rows.SetFlags(row, rows.Flags(row) & ~(ROWFLAG_CHANGED | ROWFLAG_DELETE));
        return ListSettling::kDropped;
    }
    if (ask.refusal) {
        if (const std::optional<std::string> why = ask.refusal()) {
            context.prompter.Inform(*why, false);
            return ListSettling::kKept;
        }
    }
    const FlaggedRowsResult result = SaveFlaggedRows(context, CollectRowChanges(rows, statements));
    if (!result.stored)
        return ListSettling::kKept;
    ClearStoredFlags(rows, result.changes);
    // Changes come in ascending row order; walking them in reverse means that removing a deleted
    // row does not shift the indexes of the changes still to come.
    for (auto change = result.changes.rbegin(); change != result.changes.rend(); ++change)
        applied(*change);
    if (ask.notice)
        ShowSavedNotice(context.prompter, result);
    return ListSettling::kStored;
}
