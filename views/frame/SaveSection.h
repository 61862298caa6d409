#pragma once

#include "views/frame/IListRows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CChangeNoticeMailer;
class IMessageSink;
class IPrompter;
class ISqlSession;
class IViewNeighbours;

// What a save section works with: the slot's session, the operator's answers, the list's rows, the
// message bar, the other subsystems' panels and the save's mailer.
struct SaveContext {
    ISqlSession& session;
    IPrompter& prompter;
    IListRows& rows;
    IMessageSink& messages;
    IViewNeighbours& neighbours;
    CChangeNoticeMailer& mailer;
};

// One statement of a row's save and what the audit table records of it.
struct SaveStatement {
    std::string sql;
    // The text whose audit row follows the statement when it succeeded: the statement itself for
    // most sections, another form of it for some, none for sections that keep no audit.
    std::optional<std::string> audit;
    // A statement written beside the change whose result is not examined (an event row).
    bool resultIgnored = false;
    // Shown when the statement fails; empty: the row's error text.
    std::string errorText;
    // A read sent just before the statement, in the row's transaction, that must give a row: the record
    // the statement changes (see RowGuard.h). Empty: none. No row fails the row with its gone text.
    std::string rowGuard;

    static SaveStatement Audited(std::string sql);
    static SaveStatement AuditedAs(std::string sql, std::string auditForm);
    static SaveStatement Unaudited(std::string sql);
    static SaveStatement Unchecked(std::string sql);
    // The statement, sent only while the record its guard reads is there.
    SaveStatement OnExistingRecord(std::string guard) &&;
};

// The statements that write or delete one row, run together: either all of them and their audit rows
// are stored or none. The error text (literal, with the record's id) is shown when one fails.
struct RowStatements {
    std::vector<SaveStatement> statements;
    std::string errorText;
    // Shown when a statement's record is gone (its guard found no row); empty: the error text.
    std::string goneText{};
    // The row cannot be written as its cells stand (a text the column does not take): nothing is sent,
    // the error text is shown, and the save ends with the row's flags kept.
    bool refused = false;
};

// A read whose row means the record is still referred to; the question asks whether to go on
// without deleting it.
struct ReferenceCheck {
    std::string statement;
    std::string question;
};

// The save of one view's pending rows, in the common shape: the question, then the rows in the
// list's order (deletion with an optional reference check; writing with optional checks), each row's
// statements in one transaction followed by their audit rows, then the section's own follow-up and
// the closing notice. A section says only what is its own; RunSaveSection does the rest.
class SaveSection {
public:
    enum class RowTreatment { kSkip, kDelete, kWrite };

    virtual ~SaveSection() = default;

    // The save question; by default "message_saveChanges" with the changed and marked counts.
    virtual std::string Question(const IListRows& rows) const;
    // Which rows the section deletes and writes: by default a marked row is deleted (even when also
    // changed) and a changed one written.
    virtual RowTreatment Treat(std::uint32_t flags) const;

    virtual std::optional<ReferenceCheck> DeletionCheck(const ListRow& /*row*/) const { return std::nullopt; }
    virtual RowStatements DeleteStatements(const ListRow& /*row*/) { return {}; }
    // A check of a row's cells before it is written: the question when the row is refused (Yes skips
    // the row and clears its changed flag, No stops the save).
    virtual std::optional<std::string> WriteRefusal(const ListRow& /*row*/, SaveContext& /*context*/) {
        return std::nullopt;
    }
    // Reads on the open slot that the row's statements depend on, just before they are made; false
    // ends the save (the section has said why).
    virtual bool ReadBeforeWrite(const ListRow& /*row*/, SaveContext& /*context*/) { return true; }
    virtual RowStatements WriteStatements(const ListRow& row) = 0;
    // After a row's statements were stored (deleted or written), on the still open slot: what goes
    // beside the database and must follow only a stored change (a file, a mail).
    virtual void AfterRowStored(const ListRow& /*row*/, RowTreatment /*treatment*/,
                                SaveContext& /*context*/) {}

    // After the last row, on the still open slot; false ends the save (the section has said why).
    virtual bool FinishOnSlot(SaveContext& /*context*/) { return true; }
    // After the slot is closed and the closing notice shown.
    virtual void AfterSave(SaveContext& /*context*/) {}
};

// Runs a section; true lets the operator leave the view, false keeps the edits pending.
bool RunSaveSection(SaveSection& section, SaveContext& context);

// Runs one row's statements on the open session in a transaction (when there is more than one
// statement to send, guards included), each after its guard and followed by its audit row. False, and
// nothing of the row stored, when a statement that counts fails or a guard finds its record gone; the
// error text or the gone text is then in the message bar. A failed audit row shows a warning and is
// counted in auditFailures, and the row is stored nonetheless.
bool RunRowStatements(const RowStatements& row, SaveContext& context, int& auditFailures);
