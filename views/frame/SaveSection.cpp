/*
 * Drives a view's save. RunSaveSection asks the operator, opens one session slot and walks every
 * row, letting the SaveSection supply each row's statements, reference check and refusal.
 * RunRowStatements sends one row's statements with their guards and audit rows, inside a
 * transaction when more than one goes out. A failure shows its error and stops the save, but rows
 * already stored stay stored, because each row commits on its own; audit failures are only
 * counted. FinishOnSlot runs on the open slot and AfterSave after it is closed.
 */
#include "views/frame/SaveSection.h"

#include "common/CLanguageTable.h"
#include "common/SafeFormat.h"
#include "common/SqlText.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SaveTexts.h"

namespace {

constexpr const char* kStartTransaction = "START TRANSACTION";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

// Shows the text with the default timeout and always returns false, so callers can return its
// result directly.
bool Fail(SaveContext& context, const std::string& text) {
    context.messages.ShowError(text);
    return false;
}

// A row that sends more than one statement, its audit rows and guards included, stores them together.
bool NeedsTransaction(const RowStatements& row) {
    std::size_t sent = 0;
    for (const SaveStatement& statement : row.statements)
        sent += (statement.audit ? 2 : 1) + (statement.rowGuard.empty() ? 0 : 1);
    return sent > 1;
}

enum class GuardOutcome { kFound, kGone, kFailed };

GuardOutcome ReadGuard(const std::string& guard, ISqlSession& session) {
    bool found = false;
    // Only whether any row came back matters. A failed read is kept apart from an empty one, so a
    // failed query is not reported as a deleted record.
    const auto read = session.Read(guard, [&found](const ResultRow&) { found = true; });
    if (read != ISqlSession::ReadResult::kRead)
        return GuardOutcome::kFailed;
    return found ? GuardOutcome::kFound : GuardOutcome::kGone;
}

bool OpenSession(SaveContext& context) {
    switch (context.session.Open()) {
    case ISqlSession::OpenResult::kOpen:
        return true;
    case ISqlSession::OpenResult::kNoConnection:
        return Fail(context, g_languageTable.GetText("message_errorConnect"));
    case ISqlSession::OpenResult::kNoSlot:
        return Fail(context, g_languageTable.GetText("message_errorSQLConnect"));
    }
    // Reached only for a value outside the enum's three.
    return false;
}

enum class CheckOutcome { kFree, kReferred, kFailed };

CheckOutcome RunReferenceCheck(const ReferenceCheck& check, ISqlSession& session) {
    bool referred = false;
    // Any returned row means the record is still referred to.
    const auto read = session.Read(check.statement, [&referred](const ResultRow&) { referred = true; });
    if (read != ISqlSession::ReadResult::kRead)
        return CheckOutcome::kFailed;
    return referred ? CheckOutcome::kReferred : CheckOutcome::kFree;
}

// The operator answered a refusal: Yes clears the flag and goes on without the row, No stops.
bool AcceptRefusal(SaveContext& context, int row, const std::string& question, std::uint32_t& flags,
                   std::uint32_t flag) {
    // The row is scrolled into view before the question, so the operator sees which row is meant.
    context.rows.EnsureVisible(row);
    if (context.prompter.AskYesNo(question) != IPrompter::Answer::kYes)
        return false;
    // Only the one flag is cleared in the local copy, and SetFlags writes it back, which keeps the
    // list's changed and marked counts in step.
    flags &= ~flag;
    context.rows.SetFlags(row, flags);
    return true;
}

} // namespace

SaveStatement SaveStatement::Audited(std::string sql) {
    SaveStatement statement;
    // The text is copied into audit before sql takes it by move; the other order would leave audit
    // holding an emptied string.
    statement.audit = sql;
    statement.sql = std::move(sql);
    return statement;
}

SaveStatement SaveStatement::AuditedAs(std::string sql, std::string auditForm) {
    SaveStatement statement;
    statement.sql = std::move(sql);
    statement.audit = std::move(auditForm);
    return statement;
}

SaveStatement SaveStatement::Unaudited(std::string sql) {
    SaveStatement statement;
    statement.sql = std::move(sql);
    return statement;
}

// When an Unchecked statement fails, it is skipped and the row goes on.
SaveStatement SaveStatement::Unchecked(std::string sql) {
    SaveStatement statement;
    statement.sql = std::move(sql);
    statement.resultIgnored = true;
    return statement;
}

// Rvalue-qualified so it chains onto a factory result, as in
// SaveStatement::Unaudited(sql).OnExistingRecord(guard).
SaveStatement SaveStatement::OnExistingRecord(std::string guard) && {
    rowGuard = std::move(guard);
    return std::move(*this);
}

std::string SaveSection::Question(const IListRows& rows) const {
    // The save question's format takes the changed count first and then the marked count.
    return FormatText(
        g_languageTable.GetText("message_saveChanges"),
        {static_cast<unsigned>(rows.ChangedCount()), static_cast<unsigned>(rows.MarkedCount())});
}

SaveSection::RowTreatment SaveSection::Treat(std::uint32_t flags) const {
    // Deletion is tested first, so a row that is both changed and marked for deletion is treated
    // as a deletion.
    if ((flags & ROWFLAG_DELETE) != 0)
        return RowTreatment::kDelete;
    if ((flags & ROWFLAG_CHANGED) != 0)
        return RowTreatment::kWrite;
    return RowTreatment::kSkip;
}

bool RunRowStatements(const RowStatements& row, SaveContext& context, int& auditFailures) {
    // A row the section refused outright shows its error text and stops the save without touching
    // the session.
    if (row.refused)
        return Fail(context, row.errorText);
    // With no statements, nothing is sent, not even START TRANSACTION.
    if (row.statements.empty())
        return true;
    ISqlSession& session = context.session;
    const bool transaction = NeedsTransaction(row);
    if (transaction && !session.Execute(kStartTransaction))
        return Fail(context, row.errorText);
    for (const SaveStatement& statement : row.statements) {
        if (!statement.rowGuard.empty()) {
            const GuardOutcome guard = ReadGuard(statement.rowGuard, session);
            // A missing record and a failed read both roll back; only kGone with a non-empty
            // goneText names the deleted record, and every other case shows the row's error.
            if (guard != GuardOutcome::kFound) {
                if (transaction)
                    session.Execute(kRollback);
                const bool gone = guard == GuardOutcome::kGone && !row.goneText.empty();
                return Fail(context, gone ? row.goneText : row.errorText);
            }
        }
        if (!session.Execute(statement.sql)) {
            // A failed statement marked resultIgnored also skips its audit row, and the loop goes
            // on with the next statement.
            if (statement.resultIgnored)
                continue;
            if (transaction)
                session.Execute(kRollback);
            return Fail(context, statement.errorText.empty() ? row.errorText : statement.errorText);
        }
        // A failed audit row does not undo the write: it is counted and reported, and the row
        // still commits.
        if (statement.audit && !session.Execute(BuildAuditQuery(*statement.audit))) {
            ++auditFailures;
            context.messages.ShowError(kAuditFailedText);
        }
    }
    if (transaction && !session.Execute(kCommit)) {
        // After a failed COMMIT a ROLLBACK is sent, so the slot is not left inside the
        // transaction.
        session.Execute(kRollback);
        return Fail(context, row.errorText);
    }
    return true;
}

bool RunSaveSection(SaveSection& section, SaveContext& context) {
    IListRows& rows = context.rows;
    switch (context.prompter.AskYesNoCancel(section.Question(rows))) {
    case IPrompter::Answer::kCancel:
        // Cancel keeps the operator in the view; No lets them leave without anything being
        // written.
        return false;
    case IPrompter::Answer::kNo:
        return true;
    case IPrompter::Answer::kYes:
        break;
    }
    if (!OpenSession(context))
        return false;
    const SqlSessionCloser closer(context.session);
    int auditFailures = 0;
    // RowCount is read again on each pass; rows are worked in list order, with deletions and
    // writes mixed.
    for (int index = 0; index < rows.RowCount(); ++index) {
        const ListRow row(rows, index);
        std::uint32_t flags = rows.Flags(index);
        if (section.Treat(flags) == SaveSection::RowTreatment::kDelete) {
            // The deletion statements are built before the check so that their error text is at
            // hand when the check itself fails.
            const RowStatements deletion = section.DeleteStatements(row);
            const std::optional<ReferenceCheck> check = section.DeletionCheck(row);
            const CheckOutcome outcome =
                check ? RunReferenceCheck(*check, context.session) : CheckOutcome::kFree;
            if (outcome == CheckOutcome::kFailed)
                return Fail(context, deletion.errorText);
            // A referred record is not deleted. Yes clears ROWFLAG_DELETE and the row goes on to
            // the write test below, so a row that is also changed is then written; No ends the
            // save.
            if (outcome == CheckOutcome::kReferred) {
                if (!AcceptRefusal(context, index, check->question, flags, ROWFLAG_DELETE))
                    return false;
            } else if (!RunRowStatements(deletion, context, auditFailures)) {
                return false;
            } else {
                section.AfterRowStored(row, SaveSection::RowTreatment::kDelete, context);
            }
        }
        // flags is the local copy: after a stored deletion it still holds ROWFLAG_DELETE, so Treat
        // gives kDelete again and the row is not written.
        if (section.Treat(flags) == SaveSection::RowTreatment::kWrite) {
            if (const std::optional<std::string> refusal = section.WriteRefusal(row, context)) {
                if (!AcceptRefusal(context, index, *refusal, flags, ROWFLAG_CHANGED))
                    return false;
                // After Yes the row stays unwritten and the loop moves to the next row.
                continue;
            }
            // ReadBeforeWrite runs first, and false from it stops the save before any statement of
            // the row is sent.
            if (!section.ReadBeforeWrite(row, context) ||
                !RunRowStatements(section.WriteStatements(row), context, auditFailures))
                return false;
            section.AfterRowStored(row, SaveSection::RowTreatment::kWrite, context);
        }
    }
    // FinishOnSlot still has the slot open; false from it stops the save before any notice.
    if (!section.FinishOnSlot(context))
        return false;
    // Closed here so that the notice and AfterSave come after the slot is given up; the closer's
    // second Close at scope exit is harmless.
    context.session.Close();
    // Example: two failed audit rows show the audit warning with 2 instead of the saved notice.
    if (auditFailures == 0)
        context.messages.ShowNotice(kSavedNotice);
    else
        context.messages.ShowError(
            FormatText(kSavedWithAuditFailuresText, {static_cast<unsigned>(auditFailures)}));
    section.AfterSave(context);
    return true;
}
