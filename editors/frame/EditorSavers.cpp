/*
 * Stores an editor's edits on its slot in one SqlTransaction, each changing statement followed by
 * a BuildAuditQuery row. ReplaceSet deletes a stored set and inserts the edited one. The
 * flagged-row path runs CollectRowChanges, then SaveFlaggedRows, then ClearStoredFlags on the
 * changes it returns. Any failing statement rolls back and shows that change's error text, while
 * failed audit rows are only counted, for ShowSavedNotice.
 */
#include "editors/frame/EditorSavers.h"

#include "common/SafeFormat.h"
#include "common/SqlText.h"
#include "editors/frame/EditorMessages.h"
#include "platform/core/NumberText.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SaveTexts.h"
#include "views/frame/SqlTransaction.h"

#include <optional>

namespace {

constexpr const char* kLastInsertIdStatement = "SELECT LAST_INSERT_ID()";

// One changing statement and its audit row; false when the statement failed. A missing audit row is
// counted, not fatal: the change itself is what the operator asked for.
bool ExecuteAudited(ISqlSession& session, const std::string& statement, int& auditFailures) {
    if (!session.Execute(statement))
        return false;
    if (!session.Execute(BuildAuditQuery(statement)))
        ++auditFailures;
    return true;
}

// Run before the audit row, whose own insert would change it.
std::optional<std::uint32_t> ReadLastInsertId(ISqlSession& session) {
    std::optional<std::uint32_t> id;
    const ISqlSession::ReadResult read = session.Read(
        kLastInsertIdStatement, [&id](const ResultRow& row) { id = plat::LeadingUint32(row.Text(0)); });
    if (read != ISqlSession::ReadResult::kRead)
        return std::nullopt;
    return id;
}

void Fail(EditorSaveContext& context, const std::string& text) {
    context.prompter.Inform(text, false);
}

// Runs one change inside the open transaction; false when it failed.
bool RunChange(EditorSaveContext& context, const RowChange& change, StoredRowChange& stored,
               int& auditFailures) {
    stored = {change.row, change.kind, 0};
    // A forgotten row was never stored, so it succeeds with no statement and no audit row. Its
    // StoredRowChange still reaches the caller, so the row can be removed.
    if (change.kind == RowChangeKind::kForget)
        return true;
    if (!context.session.Execute(change.statement))
        return false;
    // An insert whose new id cannot be read fails the whole save, since the editor could not write
    // the id back into its row.
    if (change.kind == RowChangeKind::kInsert) {
        const std::optional<std::uint32_t> id = ReadLastInsertId(context.session);
        if (!id)
            return false;
        stored.newId = *id;
    }
    if (!context.session.Execute(BuildAuditQuery(change.statement)))
        ++auditFailures;
    return true;
}

} // namespace

EditorSaveResult ReplaceSet(EditorSaveContext& context, const SetReplacement& replacement) {
    EditorSaveResult result;
    if (!OpenEditorSession(context.session, context.prompter))
        return result;
    // The closer is declared before the transaction, so the transaction object is destroyed first.
    const SqlSessionCloser closer(context.session);
    SqlTransaction transaction(context.session);
    int auditFailures = 0;
    bool sent =
        transaction.Begin() && ExecuteAudited(context.session, replacement.deleteStatement, auditFailures);
    for (std::size_t index = 0; sent && index < replacement.insertStatements.size(); ++index)
        sent = ExecuteAudited(context.session, replacement.insertStatements[index], auditFailures);
    // The delete and any inserts already sent are rolled back before the error box is shown.
    if (!sent) {
        transaction.Rollback();
        Fail(context, replacement.errorText);
        return result;
    }
    if (!transaction.Commit()) {
        Fail(context, replacement.errorText);
        return result;
    }
    result.stored = true;
    result.auditFailures = auditFailures;
    return result;
}

std::vector<RowChange> CollectRowChanges(const IListRows& rows, const FlaggedRowStatements& statements) {
    std::vector<RowChange> changes;
    for (int index = 0; index < rows.RowCount(); ++index) {
        const ListRow row(rows, index);
        const std::uint32_t flags = row.Flags();
        // An id of 0 means the row was never stored; this decides between delete and forget, and
        // between update and insert.
        const std::uint32_t id = statements.RecordId(row);
        RowChange change;
        change.row = index;
        if ((flags & ROWFLAG_DELETE) != 0) {
            change.kind = id != 0 ? RowChangeKind::kDelete : RowChangeKind::kForget;
            if (id != 0)
                change.statement = statements.DeleteStatement(row, id);
        } else if ((flags & ROWFLAG_CHANGED) != 0) {
            change.kind = id != 0 ? RowChangeKind::kUpdate : RowChangeKind::kInsert;
            change.statement =
                id != 0 ? statements.UpdateStatement(row, id) : statements.InsertStatement(row);
        } else {
            // Rows with neither flag give no change. For example, rows 0 (changed, id 7), 1
            // (untouched) and 2 (marked, id 0) give an update for row 0 and a forget for row 2.
            continue;
        }
        change.errorText = statements.ErrorText(row, change.kind);
        changes.push_back(std::move(change));
    }
    return changes;
}

FlaggedRowsResult SaveFlaggedRows(EditorSaveContext& context, const std::vector<RowChange>& changes) {
    FlaggedRowsResult result;
    if (!OpenEditorSession(context.session, context.prompter))
        return result;
    const SqlSessionCloser closer(context.session);
    SqlTransaction transaction(context.session);
    if (!transaction.Begin()) {
        // With no change to name, the generic statement failure text is shown; otherwise the first
        // change's text stands for the failed Begin.
        Fail(context, changes.empty() ? kStatementFailedText : changes.front().errorText);
        return result;
    }
    std::vector<StoredRowChange> stored(changes.size());
    int auditFailures = 0;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        // The first failing change stops the loop and rolls back the earlier ones. result.changes
        // then stays empty, so the caller's flags remain set.
        if (!RunChange(context, changes[index], stored[index], auditFailures)) {
            transaction.Rollback();
            Fail(context, changes[index].errorText);
            return result;
        }
    }
    if (!transaction.Commit()) {
        Fail(context, changes.empty() ? kStatementFailedText : changes.back().errorText);
        return result;
    }
    result.stored = true;
    result.auditFailures = auditFailures;
    result.changes = std::move(stored);
    return result;
}

void ClearStoredFlags(IListRows& rows, const std::vector<StoredRowChange>& changes) {
    for (const StoredRowChange& change : changes) {
        // Row indexes outside the current list are skipped, so a list that shrank since the
        // changes were collected is not written past its end.
        if (change.row >= 0 && change.row < rows.RowCount())
            rows.SetFlags(change.row, rows.Flags(change.row) & ~(ROWFLAG_CHANGED | ROWFLAG_DELETE));
    }
}

void ShowSavedNotice(IPrompter& prompter, const EditorSaveResult& result) {
    // With zero audit failures the plain saved box is shown, with true as its second argument.
    // Otherwise kSavedWithAuditFailuresText is formatted with the count (for example 2) and shown
    // with false.
    if (result.auditFailures == 0)
        prompter.Inform(kChangesSavedText, true);
    else
        prompter.Inform(
            FormatText(kSavedWithAuditFailuresText, {static_cast<unsigned>(result.auditFailures)}), false);
}
