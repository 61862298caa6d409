// The editors' two savers: every statement of a save in one transaction with its audit row, a failure
// rolled back and shown, an inserted row's id read on the same slot before its audit row.
#include "editors/frame/EditorSavers.h"

#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "common/TextFormat.h"
#include "editors/frame/PendingEditsQuestion.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

namespace {

// Checks the two savers against a fake session that records each statement and a prompter that
// records each box. ReplaceSet sends a delete and its inserts; SaveFlaggedRows sends the changes
// CollectRowChanges derives from row flags. Both wrap the statements in START TRANSACTION and
// COMMIT, with an audit statement after each change. FailWhenContains makes the fake fail any
// statement holding a given text, so each test can trace where a save stops and that ROLLBACK
// follows. kError is the text each request carries, and a failure must show it back as an "ok: "
// box. ClearStoredFlags is then fed only the changes a save reports as stored.
constexpr const char* kError = "Hiba történt a mentés közben (QUERY)!";
// Column indexes of the id and name cells in the InMemoryListRows built below; NamedRecords reads
// its cells through the same indexes.
constexpr int kId = 0;
constexpr int kName = 1;

// The audit statement a saver is expected to send right after the given one, built by the same
// BuildAuditQuery so the expectations don't depend on its text.
std::string Audit(const std::string& statement) {
    return BuildAuditQuery(statement);
}

// Sets the global operator name before each test and clears it afterwards, so no later test
// inherits it.
class EditorSavers : public ::testing::Test {
protected:
    void SetUp() override { g_operatorName = "tester"; }
    void TearDown() override { g_operatorName.clear(); }

    FakeSqlSession session;
    ScriptedPrompter prompter;
    // Declared after session and prompter, so both are already constructed when the context is
    // initialised from them.
    EditorSaveContext context{session, prompter};
};

// The rows of key 7 are deleted and two rows are inserted in their place; the third member is the
// error text a failure must show.
const SetReplacement kReplacement{"DELETE FROM `s` WHERE `k`='7'",
                                  {"INSERT INTO `s` VALUES ('7', '1')", "INSERT INTO `s` VALUES ('7', '2')"},
                                  kError};

// Expected order: START, each statement followed by its audit statement, then COMMIT, with no box
// shown and the session closed again.
TEST_F(EditorSavers, ReplacingASetSendsItWholeInOneTransaction) {
    const EditorSaveResult result = ReplaceSet(context, kReplacement);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.auditFailures, 0);
    EXPECT_EQ(session.Statements(),
              (std::vector<std::string>{
                  "START TRANSACTION", kReplacement.deleteStatement, Audit(kReplacement.deleteStatement),
                  kReplacement.insertStatements[0], Audit(kReplacement.insertStatements[0]),
                  kReplacement.insertStatements[1], Audit(kReplacement.insertStatements[1]), "COMMIT"}));
    EXPECT_TRUE(prompter.Questions().empty());
    EXPECT_FALSE(session.IsOpen());
}

// Whatever fails, nothing of the set is stored: the transaction goes back and the box tells.
TEST_F(EditorSavers, AFailureAnywhereInASetRollsTheWholeSetBack) {
    // The text that makes one statement fail, and the statements expected to be sent up to and
    // including that failure's rollback.
    struct Case {
        const char* failing;
        std::vector<std::string> statements;
    };
    const std::string del = kReplacement.deleteStatement;
    const std::string first = kReplacement.insertStatements[0];
    const std::string second = kReplacement.insertStatements[1];
    // A failing START sends no ROLLBACK, since no transaction began. "'2')" matches only the
    // second insert, so the first insert's audit is already sent. A failing COMMIT is still
    // followed by ROLLBACK.
    const Case cases[] = {
        {"START", {"START TRANSACTION"}},
        {"DELETE", {"START TRANSACTION", del, "ROLLBACK"}},
        {"'2')", {"START TRANSACTION", del, Audit(del), first, Audit(first), second, "ROLLBACK"}},
        {"COMMIT",
         {"START TRANSACTION", del, Audit(del), first, Audit(first), second, Audit(second), "COMMIT",
          "ROLLBACK"}},
    };
    for (const Case& c : cases) {
        // A fresh session and prompter for each case, so one case's statements and boxes don't run
        // into the next.
        FakeSqlSession failing;
        failing.FailWhenContains(c.failing);
        ScriptedPrompter answers;
        EditorSaveContext failingContext{failing, answers};
        EXPECT_FALSE(ReplaceSet(failingContext, kReplacement).stored) << c.failing;
        EXPECT_EQ(failing.Statements(), c.statements) << c.failing;
        // Exactly one box per failure, recorded by the prompter as its kind followed by its text.
        EXPECT_EQ(answers.Questions(), std::vector<std::string>{std::string("ok: ") + kError}) << c.failing;
        EXPECT_FALSE(failing.IsOpen()) << c.failing;
    }
}

TEST_F(EditorSavers, AServerThatCannotBeReachedIsToldInItsOwnBoxAndNothingIsSent) {
    struct Case {
        ISqlSession::OpenResult open;
        const char* box;
    };
    const Case cases[] = {
        {ISqlSession::OpenResult::kNoConnection, "ok: Nem sikerült kapcsolódni a szerverhez!"},
        {ISqlSession::OpenResult::kNoSlot,
         "ok: A szerver kapcsolat létrejött, de az adatbázis nem nyitható meg (CONNECT)!"},
    };
    for (const Case& c : cases) {
        FakeSqlSession unreachable;
        // Two failed opens are scripted, one for each saver called below, and both fail the same
        // way.
        unreachable.ScriptOpens({c.open, c.open});
        ScriptedPrompter answers;
        EditorSaveContext unreachableContext{unreachable, answers};
        EXPECT_FALSE(ReplaceSet(unreachableContext, kReplacement).stored);
        // A single update change for row 0 is enough here, since nothing is sent when the open
        // fails.
        EXPECT_FALSE(
            SaveFlaggedRows(unreachableContext, {{0, RowChangeKind::kUpdate, "UPDATE x", kError}}).stored);
        EXPECT_TRUE(unreachable.Statements().empty());
        // Each saver shows the box for its open result once, so the same text appears twice.
        EXPECT_EQ(answers.Questions(), (std::vector<std::string>{c.box, c.box}));
    }
}

TEST_F(EditorSavers, AMissingAuditRowIsCountedAndTheChangeStillStored) {
    // Only the audit statements mention clientqueries, so all three fail while the delete and both
    // inserts succeed. That gives auditFailures 3, and the set is still committed.
    session.FailWhenContains("clientqueries");
    const EditorSaveResult result = ReplaceSet(context, kReplacement);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.auditFailures, 3);
    EXPECT_EQ(session.Statements().back(), "COMMIT");
    // The saved notice carries the failure count, here 3.
    ShowSavedNotice(prompter, result);
    EXPECT_EQ(prompter.Questions(),
              std::vector<std::string>{"ok: A változások mentésre kerültek, de 3 változás "
                                       "naplózása nem sikerült (clientqueries)!"});
}

// The statements of a list of named records with an id column.
class NamedRecords final : public FlaggedRowStatements {
public:
    std::uint32_t RecordId(const ListRow& row) const override {
        return ParseUnsignedAt(row.Text(kId), 0, 10);
    }
    std::string DeleteStatement(const ListRow& /*row*/, std::uint32_t id) const override {
        return "DELETE FROM `r` WHERE `id`=" + std::to_string(id);
    }
    std::string UpdateStatement(const ListRow& row, std::uint32_t id) const override {
        return "UPDATE `r` SET `name`='" + EscapeSqlString(row.Text(kName)) +
               "' WHERE `id`=" + std::to_string(id);
    }
    std::string InsertStatement(const ListRow& row) const override {
        return "INSERT INTO `r` (`name`) VALUES ('" + EscapeSqlString(row.Text(kName)) + "')";
    }
    std::string ErrorText(const ListRow& row, RowChangeKind kind) const override {
        // An inserted row's error text is "new " plus its name, so the row named "new" gives "new
        // new".
        return (kind == RowChangeKind::kInsert ? "new " : "row ") + row.Text(kName);
    }
};

TEST_F(EditorSavers, FlaggedRowsAreDeletedUpdatedOrInsertedByTheirFlags) {
    // Rows 1 and 2 have an id, so the changed one is updated and the one also marked is deleted.
    // Rows 3 and 4 have no id: the changed one is inserted, and the marked one is forgotten with
    // an empty statement. The unflagged row 0 gives no change, which leaves 4.
    InMemoryListRows rows({{0, {{kId, "1"}, {kName, "kept"}}},
                           {ROWFLAG_CHANGED, {{kId, "2"}, {kName, "renamed"}}},
                           {ROWFLAG_CHANGED | ROWFLAG_DELETE, {{kId, "3"}, {kName, "gone"}}},
                           {ROWFLAG_CHANGED, {{kId, ""}, {kName, "new"}}},
                           {ROWFLAG_CHANGED | ROWFLAG_DELETE, {{kId, ""}, {kName, "never stored"}}}});
    const std::vector<RowChange> changes = CollectRowChanges(rows, NamedRecords());
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].kind, RowChangeKind::kUpdate);
    EXPECT_EQ(changes[1].kind, RowChangeKind::kDelete);
    EXPECT_EQ(changes[2].kind, RowChangeKind::kInsert);
    EXPECT_EQ(changes[3].kind, RowChangeKind::kForget);
    EXPECT_EQ(changes[3].statement, "");
    EXPECT_EQ(changes[2].errorText, "new new");

    // The fake answers the id query with 41, which is reported as the inserted row's new id.
    session.AnswerRows("LAST_INSERT_ID", {{"41"}});
    const FlaggedRowsResult result = SaveFlaggedRows(context, changes);
    ASSERT_TRUE(result.stored);
    // The id is read right after the insert and before that insert's audit statement. The
    // forgotten row sends nothing.
    EXPECT_EQ(
        session.Statements(),
        (std::vector<std::string>{"START TRANSACTION", changes[0].statement, Audit(changes[0].statement),
                                  changes[1].statement, Audit(changes[1].statement), changes[2].statement,
                                  "SELECT LAST_INSERT_ID()", Audit(changes[2].statement), "COMMIT"}));
    // Each stored change holds its list row index (rows 1 to 4), its kind, and the new id: 41 for
    // the insert, 0 otherwise. The forgotten row counts as stored, so its flags are cleared too.
    EXPECT_EQ(result.changes, (std::vector<StoredRowChange>{{1, RowChangeKind::kUpdate, 0},
                                                            {2, RowChangeKind::kDelete, 0},
                                                            {3, RowChangeKind::kInsert, 41},
                                                            {4, RowChangeKind::kForget, 0}}));
    ClearStoredFlags(rows, result.changes);
    EXPECT_EQ(rows.AllFlags(), (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
}

// A failed save reports no stored change, so no row loses its flags and the next save sends each once.
TEST_F(EditorSavers, AFailedRowLeavesEveryRowPendingForTheNextSave) {
    // One row to insert (no id) and one to update (id 9).
    InMemoryListRows rows({{ROWFLAG_CHANGED, {{kId, ""}, {kName, "first"}}},
                           {ROWFLAG_CHANGED, {{kId, "9"}, {kName, "second"}}}});
    const std::vector<RowChange> changes = CollectRowChanges(rows, NamedRecords());
    // Either the update of the second row fails, or reading the id after the first row's insert
    // fails. Both cases end in ROLLBACK.
    for (const char* failing : {"`name`='second'", "LAST_INSERT_ID"}) {
        FakeSqlSession failingSession;
        failingSession.FailWhenContains(failing);
        ScriptedPrompter answers;
        EditorSaveContext failingContext{failingSession, answers};
        const FlaggedRowsResult result = SaveFlaggedRows(failingContext, changes);
        EXPECT_FALSE(result.stored) << failing;
        // The first insert already ran before the failure, but nothing is reported stored.
        // ClearStoredFlags therefore leaves both rows flagged.
        EXPECT_TRUE(result.changes.empty()) << failing;
        EXPECT_EQ(failingSession.Statements().back(), "ROLLBACK") << failing;
        ClearStoredFlags(rows, result.changes);
        EXPECT_EQ(rows.AllFlags(), (std::vector<std::uint32_t>{ROWFLAG_CHANGED, ROWFLAG_CHANGED})) << failing;
    }
}

TEST(PendingEditsQuestion, CountsTheChangedAndMarkedRowsAndMapsTheAnswers) {
    EXPECT_EQ(PendingEditsQuestionText(2, 1),
              "2 elem megváltozott,\n1 törlésre lett jelölve.\n\nKívánja végrehajtani a változtatásokat?");
    // Two scripted answers for three calls: the third call finds none left, and the prompter's
    // reply maps to kKeep.
    ScriptedPrompter prompter({IPrompter::Answer::kYes, IPrompter::Answer::kNo});
    EXPECT_EQ(AskAboutPendingEdits(prompter, 2, 1), PendingEdits::kSave);
    EXPECT_EQ(AskAboutPendingEdits(prompter, 2, 1), PendingEdits::kDrop);
    EXPECT_EQ(AskAboutPendingEdits(prompter, 2, 1), PendingEdits::kKeep) << "Enter answers Cancel";
}

} // namespace
