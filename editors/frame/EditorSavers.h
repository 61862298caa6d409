#pragma once

#include "views/frame/IListRows.h"

#include <cstdint>
#include <string>
#include <vector>

class IPrompter;
class ISqlSession;

// The two ways an editor with a list of its own stores it. Both run on the editor's slot, in one
// transaction, each changing statement followed by its audit row: a statement the database refuses or
// a link lost on the way leaves the stored records as they were, shows the failure in a box, and
// leaves the editor's edits pending, so that saving again stores every change exactly once.

// What an editor's save works with: its slot's session and the operator's message boxes.
struct EditorSaveContext {
    ISqlSession& session;
    IPrompter& prompter;
};

struct EditorSaveResult {
    bool stored = false;
    // Changes stored whose audit row could not be written.
    int auditFailures = 0;
};

// --- replace a set: the stored set deleted, the edited one inserted whole --------------------------

struct SetReplacement {
    std::string deleteStatement;
    std::vector<std::string> insertStatements;
    // Shown when one of the statements fails.
    std::string errorText;
};

EditorSaveResult ReplaceSet(EditorSaveContext& context, const SetReplacement& replacement);

// --- save flagged rows: one statement per changed or marked row ------------------------------------

enum class RowChangeKind {
    kDelete,
    kUpdate,
    kInsert,
    kForget, // a row never stored and marked for deletion: nothing to send, the row goes
};

struct RowChange {
    int row = -1;
    RowChangeKind kind = RowChangeKind::kUpdate;
    std::string statement;
    std::string errorText;
};

struct StoredRowChange {
    int row = -1;
    RowChangeKind kind = RowChangeKind::kUpdate;
    // The id the server gave an inserted row; 0 otherwise.
    std::uint32_t newId = 0;

    bool operator==(const StoredRowChange&) const = default;
};

struct FlaggedRowsResult : EditorSaveResult {
    // Every change, once the transaction is committed; none when it was not.
    std::vector<StoredRowChange> changes;
};

// The statements of an editor's rows.
class FlaggedRowStatements {
public:
    virtual ~FlaggedRowStatements() = default;
    // The row's record id; 0 for a row the server has not stored yet.
    virtual std::uint32_t RecordId(const ListRow& row) const = 0;
    virtual std::string DeleteStatement(const ListRow& row, std::uint32_t id) const = 0;
    virtual std::string UpdateStatement(const ListRow& row, std::uint32_t id) const = 0;
    virtual std::string InsertStatement(const ListRow& row) const = 0;
    // Shown when the row's statement fails.
    virtual std::string ErrorText(const ListRow& row, RowChangeKind kind) const = 0;
};

// The changes of the flagged rows in list order: a marked row is deleted (also when it is changed
// too), a changed one updated, or inserted when it has no id yet.
std::vector<RowChange> CollectRowChanges(const IListRows& rows, const FlaggedRowStatements& statements);

// Sends the changes; each inserted row's new id is read on the same slot right after its insert.
FlaggedRowsResult SaveFlaggedRows(EditorSaveContext& context, const std::vector<RowChange>& changes);

// Clears the changed and deleted flags of every stored row (the editor then removes the deleted
// rows and writes the new ids into its own cells).
void ClearStoredFlags(IListRows& rows, const std::vector<StoredRowChange>& changes);

// The closing notice of a save that stored its changes: an information box, which also counts the
// changes whose audit row is missing.
void ShowSavedNotice(IPrompter& prompter, const EditorSaveResult& result);
