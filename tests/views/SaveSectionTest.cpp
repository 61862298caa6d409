// The common shape of every save section, on a small section of the test's own: the question, the
// row pass with its reference checks and refusals, one transaction per row with its audit rows, the
// first failure ending the save, the messages.
#include "views/frame/SaveSection.h"

#include "common/CLanguageTable.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/UpdateOnlySaveSection.h"

#include <gtest/gtest.h>

namespace {

// Column ids that Row fills and ThingsSection reads through row.Text: the id cell decides between
// insert and update and feeds every statement, and the name cell carries the "refused" trigger of
// WriteRefusal.
constexpr int kIdColumn = 1;
constexpr int kNameColumn = 2;
// Short names for the two row flags; a row may carry both, and several cases combine them with |.
constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;

// Decimal text of an id, so the expected statements and messages spell an id exactly as the
// section builds it.
std::string Id(int id) {
    return std::to_string(id);
}
// The read the section asks for before deleting a row. A case's reads can give it a result row,
// which makes the deletion refused. Without one the deletion goes ahead, as the case for row 3
// expects.
std::string Check(int id) {
    return "SELECT * FROM refs WHERE thing='" + Id(id) + "' LIMIT 1";
}
std::string Delete(int id) {
    return "DELETE FROM things WHERE id='" + Id(id) + "'";
}
std::string Update(int id) {
    return "UPDATE things SET name='n" + Id(id) + "' WHERE id='" + Id(id) + "'";
}
// A second statement for every update, so a loaded row has two audited statements and a failure
// can fall between them, as in the case that fails Follow(3).
std::string Follow(int id) {
    return "UPDATE related SET thing='" + Id(id) + "'";
}
// The message recorded for a failed row: the "error: " kind followed by that row's error text from
// its RowStatements, e.g. Error(7) is "error: Hiba 7".
std::string Error(int id) {
    return "error: Hiba " + Id(id);
}
std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}
// The yes/no question expected when a reference check finds a row; its text is the message
// DeletionCheck puts in the ReferenceCheck.
std::string Refusal(int id) {
    return "yes/no: A(z) " + Id(id) + " nem törölhető";
}

// Things: a deletion is checked against refs; an update sends two statements, an insert one; a row
// named "refused" is refused before it is written.
class ThingsSection final : public SaveSection {
public:
    // The "0" prefix makes an empty id cell parse as 0 instead of making std::stoi throw: ""
    // becomes "0" and 0, "12" becomes "012" and 12. A new row (id 0) gets no check, so its
    // deletion reads nothing.
    std::optional<ReferenceCheck> DeletionCheck(const ListRow& row) const override {
        const int id = std::stoi("0" + row.Text(kIdColumn));
        if (id == 0)
            return std::nullopt;
        return ReferenceCheck{Check(id), "A(z) " + Id(id) + " nem törölhető"};
    }
    // The error text is always set, but id 0 yields an empty statement list, so a new row that was
    // marked sends nothing, as the case for such a row expects.
    RowStatements DeleteStatements(const ListRow& row) override {
        const int id = std::stoi("0" + row.Text(kIdColumn));
        RowStatements deletion{{}, "Hiba " + Id(id)};
        if (id != 0)
            deletion.statements.push_back(SaveStatement::Audited(Delete(id)));
        return deletion;
    }
    // A returned text becomes a yes/no question before the row is written. Per the cases, Yes
    // skips the row and clears its changed flag, and No ends the save with false.
    std::optional<std::string> WriteRefusal(const ListRow& row, SaveContext& /*context*/) override {
        if (row.Text(kNameColumn) == "refused")
            return "refused " + row.Text(kIdColumn);
        return std::nullopt;
    }
    // A new row (empty id, so 0) gets one audited INSERT with its own error text. A loaded row
    // gets the UPDATE and then Follow, both audited, which is the trace WriteOf expects.
    RowStatements WriteStatements(const ListRow& row) override {
        const int id = std::stoi("0" + row.Text(kIdColumn));
        if (id == 0)
            return {{SaveStatement::Audited("INSERT INTO things (name) VALUES ('" + row.Text(kNameColumn) +
                                            "')")},
                    "Hiba új"};
        return {{SaveStatement::Audited(Update(id)), SaveStatement::Audited(Follow(id))}, "Hiba " + Id(id)};
    }
};

// Builds a test row. Id 0 leaves the id cell empty, and an empty name becomes "n" plus the id,
// which is the name Update writes; e.g. Row(kChanged, 7) has the cells "7" and "n7".
TestRow Row(std::uint32_t flags, int id, const std::string& name = {}) {
    return {flags, {{kIdColumn, id == 0 ? "" : Id(id)}, {kNameColumn, name.empty() ? "n" + Id(id) : name}}};
}

// The full expected trace of one updated row in its own transaction: BEGIN, each statement
// followed at once by its audit row, then COMMIT.
std::vector<std::string> WriteOf(int id) {
    return {kBegin, Update(id), Audit(Update(id)), Follow(id), Audit(Follow(id)), kCommit};
}

// Concatenates expected traces in the given order, for cases where several rows each run their own
// transaction.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

class SaveSectionTest : public ::testing::Test {
protected:
    // The save question and the two connection errors are read from the language table. Clear
    // first removes keys left by other tests. "Changed: %u, marked: %u" with 2 and 1 gives the
    // text of kQuestion21.
    void SetUp() override {
        g_languageTable.Clear();
        g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
        g_languageTable.Add("message_errorConnect", "No server");
        g_languageTable.Add("message_errorSQLConnect", "No slot");
    }
    // Clears again so these keys do not reach later tests that share g_languageTable.
    void TearDown() override { g_languageTable.Clear(); }
};

// An update-only view: one UPDATE per changed row, no audit.
class SettingsSection final : public UpdateOnlySaveSection {
public:
    // One unaudited UPDATE per row; the expected trace of this section has neither audit rows nor
    // BEGIN and COMMIT around its statements.
    RowStatements WriteStatements(const ListRow& row) override {
        return {{SaveStatement::Unaudited("UPDATE settings SET v='" + row.Text(kNameColumn) + "'")}, "Hiba"};
    }
};

// The question for two changed rows and one marked row. A row that is both changed and marked
// counts in both numbers, so a single such row gives "Changed: 1, marked: 1".
const char* const kQuestion21 = "yes/no/cancel: Changed: 2, marked: 1";
// The notice expected once, at the end of a save that went through.
const char* const kSaved = "notice: A változások mentésre kerültek!";

// Each SaveCase gives the rows with their flags, the scripted answers in order, and the reads,
// failing statements and open results the harness feeds. It also gives the result, sent
// statements, final flags, messages and questions expected.
TEST_F(SaveSectionTest, TheCommonShape) {
    const std::vector<TestRow> twoChangedOneMarked = {Row(kChanged, 1), Row(kChanged, 2), Row(kMarked, 3)};
    const std::vector<TestRow> fiveChanged = {Row(kChanged, 1), Row(kChanged, 2), Row(kChanged, 3),
                                              Row(kChanged, 4), Row(kChanged, 5)};
    // In the failed audit case, three audit rows fail: two for row 8 and one for the insert. Each
    // shows a warning, the rows still commit, and the closing message counts 3. In the 3-of-5
    // case, rows 1 and 2 commit, row 3 rolls back after Follow(3) fails, and rows 4 and 5 are
    // never sent. A failing COMMIT is followed by a ROLLBACK of that row.
    const SaveCase cases[] = {
        {.name = "Cancel keeps every flag and sends nothing",
         .rows = twoChangedOneMarked,
         .answers = {kCancel},
         .result = false,
         .questions = {kQuestion21}},
        {.name = "No sends nothing and lets the operator go",
         .rows = twoChangedOneMarked,
         .answers = {kNo},
         .questions = {kQuestion21}},
        {.name = "Yes writes and deletes in list order, each row in its own transaction",
         .rows = twoChangedOneMarked,
         .answers = {kYes},
         .statements =
             Joined({WriteOf(1), WriteOf(2), {Check(3), kBegin, Delete(3), Audit(Delete(3)), kCommit}}),
         .messages = {kSaved},
         .questions = {kQuestion21}},
        {.name = "A row both changed and marked is only deleted",
         .rows = {Row(kChanged | kMarked, 4)},
         .answers = {kYes},
         .statements = {Check(4), kBegin, Delete(4), Audit(Delete(4)), kCommit},
         .messages = {kSaved},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1"}},
        {.name = "A new row that was marked is neither inserted nor deleted",
         .rows = {Row(kChanged | kMarked, 0)},
         .answers = {kYes},
         .messages = {kSaved},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1"}},
        {.name = "Yes to a refused deletion keeps the record and writes its edit",
         .rows = {Row(kChanged | kMarked, 5)},
         .answers = {kYes, kYes},
         .reads = {{Check(5), {{"5", "ref"}}}},
         .statements = Joined({{Check(5)}, WriteOf(5)}),
         .flags = {kChanged},
         .messages = {kSaved},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1", Refusal(5)}},
        {.name = "No to a refused deletion stops the save",
         .rows = {Row(kMarked, 5), Row(kChanged, 6)},
         .answers = {kYes, kNo},
         .reads = {{Check(5), {{"5", "ref"}}}},
         .result = false,
         .statements = {Check(5)},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1", Refusal(5)}},
        {.name = "A failed reference check shows the deletion's error",
         .rows = {Row(kMarked, 3)},
         .answers = {kYes},
         .failing = {"FROM refs"},
         .result = false,
         .statements = {Check(3)},
         .messages = {Error(3)},
         .questions = {"yes/no/cancel: Changed: 0, marked: 1"}},
        {.name = "A failure in row 3 of 5 leaves rows 1-2 written, row 3 undone and every row flagged",
         .rows = fiveChanged,
         .answers = {kYes},
         .failing = {Follow(3)},
         .result = false,
         .statements =
             Joined({WriteOf(1), WriteOf(2), {kBegin, Update(3), Audit(Update(3)), Follow(3), kRollback}}),
         .messages = {Error(3)},
         .questions = {"yes/no/cancel: Changed: 5, marked: 0"}},
        {.name = "A failed commit undoes the row",
         .rows = {Row(kChanged, 7)},
         .answers = {kYes},
         .failing = {kCommit},
         .result = false,
         .statements = Joined({WriteOf(7), {kRollback}}),
         .messages = {Error(7)},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "A failed audit row is a warning; the change is stored and the save goes on",
         .rows = {Row(kChanged, 8), Row(kChanged, 0, "new")},
         .answers = {kYes},
         .failing = {"insert into clientqueries"},
         .statements = Joined({WriteOf(8),
                               {kBegin, "INSERT INTO things (name) VALUES ('new')",
                                Audit("INSERT INTO things (name) VALUES ('new')"), kCommit}}),
         .messages =
             {"error: A változás naplózása nem sikerült (clientqueries)!",
              "error: A változás naplózása nem sikerült (clientqueries)!",
              "error: A változás naplózása nem sikerült (clientqueries)!",
              "error: A változások mentésre kerültek, de 3 változás naplózása nem sikerült (clientqueries)!"},
         .questions = {"yes/no/cancel: Changed: 2, marked: 0"}},
        {.name = "Yes to a refused write skips the row and clears its changed flag",
         .rows = {Row(kChanged, 9, "refused"), Row(kChanged, 10)},
         .answers = {kYes, kYes},
         .statements = WriteOf(10),
         .flags = {0, kChanged},
         .messages = {kSaved},
         .questions = {"yes/no/cancel: Changed: 2, marked: 0", "yes/no: refused 9"}},
        {.name = "No to a refused write stops the save",
         .rows = {Row(kChanged, 9, "refused"), Row(kChanged, 10)},
         .answers = {kYes, kNo},
         .result = false,
         .questions = {"yes/no/cancel: Changed: 2, marked: 0", "yes/no: refused 9"}},
        {.name = "No server",
         .rows = {Row(kChanged, 1)},
         .answers = {kYes},
         .opens = {ISqlSession::OpenResult::kNoConnection},
         .result = false,
         .messages = {"error: No server"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "No slot",
         .rows = {Row(kChanged, 1)},
         .answers = {kYes},
         .opens = {ISqlSession::OpenResult::kNoSlot},
         .result = false,
         .messages = {"error: No slot"},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    // Each case gets a fresh section from the factory, so nothing one case leaves in a section
    // reaches the next.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<ThingsSection>(); });
}

// Things kept by id whose statements go only while the thing is there: the guard reads and locks it in
// the row's transaction. Row 13 names its record when gone; row 14's statement is not audited.
class GuardedThingsSection final : public SaveSection {
public:
    // Both deletes and writes go through Guarded. Nothing here overrides DeletionCheck, and every
    // expected trace starts a row with BEGIN rather than a reference check.
    RowStatements DeleteStatements(const ListRow& row) override { return Guarded(row, Delete(IdOf(row))); }
    RowStatements WriteStatements(const ListRow& row) override { return Guarded(row, Update(IdOf(row))); }

private:
    // Plain std::stoi, so every row given to this section needs a non-empty numeric id; the cases
    // use 12 to 14.
    static int IdOf(const ListRow& row) { return std::stoi(row.Text(kIdColumn)); }
    // The guard is a locking read of the record by id; for 12 it is the text the test checks.
    // OnExistingRecord attaches it, so the row's trace is BEGIN, guard, statement, its audit row
    // if audited, then COMMIT. Id 13 sets a gone text, and id 14 makes its statement unaudited.
    static RowStatements Guarded(const ListRow& row, const std::string& sql) {
        const int id = IdOf(row);
        const auto guard = BuildRowGuardById("things", static_cast<std::uint32_t>(id));
        RowStatements statements{{}, "Hiba " + Id(id)};
        if (id == 13)
            statements.goneText = "A(z) " + Id(id) + " már nem létezik";
        statements.statements.push_back(
            (id == 14 ? SaveStatement::Unaudited(sql) : SaveStatement::Audited(sql)).OnExistingRecord(guard));
        return statements;
    }
};

// The guard text is checked literally once; the cases then build it with the same function, so
// their traces follow it.
TEST_F(SaveSectionTest, AStatementOfARecordGoesOnlyWhileTheRecordIsThere) {
    EXPECT_EQ(BuildRowGuardById("things", 12), "SELECT 1 FROM `things` WHERE `id`='12' LIMIT 1 FOR UPDATE");
    const auto guard = [](int id) { return BuildRowGuardById("things", static_cast<std::uint32_t>(id)); };
    // .removed names a record the guard will not find, by its `id`='N' text. That row then rolls
    // back right after the guard, neither its statement nor its audit row is sent, and later rows
    // are not tried. The message is the gone text if the row set one, otherwise its error text. A
    // guard read that fails is handled like a failing statement.
    const SaveCase cases[] = {
        {.name = "found: the guard, then the statement and its audit row, in one transaction",
         .rows = {Row(kChanged, 12), Row(kMarked, 13)},
         .answers = {kYes},
         .statements = {kBegin, guard(12), Update(12), Audit(Update(12)), kCommit, kBegin, guard(13),
                        Delete(13), Audit(Delete(13)), kCommit},
         .messages = {kSaved},
         .questions = {"yes/no/cancel: Changed: 1, marked: 1"}},
        {.name = "a statement without an audit row goes in a transaction with its guard",
         .rows = {Row(kChanged, 14)},
         .answers = {kYes},
         .statements = {kBegin, guard(14), Update(14), kCommit},
         .messages = {kSaved},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "gone: neither the statement nor its audit row; the row's gone text, the rows before stored",
         .rows = {Row(kChanged, 12), Row(kMarked, 13), Row(kChanged, 14)},
         .answers = {kYes},
         .removed = {"`id`='13'"},
         .result = false,
         .statements = {kBegin, guard(12), Update(12), Audit(Update(12)), kCommit, kBegin, guard(13),
                        kRollback},
         .messages = {"error: A(z) 13 már nem létezik"},
         .questions = {"yes/no/cancel: Changed: 2, marked: 1"}},
        {.name = "gone, and the row has no text of its own for it: its error text",
         .rows = {Row(kChanged, 12)},
         .answers = {kYes},
         .removed = {"`id`='12'"},
         .result = false,
         .statements = {kBegin, guard(12), kRollback},
         .messages = {Error(12)},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
        {.name = "a guard that cannot be read fails the row like its statement",
         .rows = {Row(kChanged, 13)},
         .answers = {kYes},
         .failing = {"FOR UPDATE"},
         .result = false,
         .statements = {kBegin, guard(13), kRollback},
         .messages = {Error(13)},
         .questions = {"yes/no/cancel: Changed: 1, marked: 0"}},
    };
    // As above, a fresh GuardedThingsSection for each case.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [] { return std::make_unique<GuardedThingsSection>(); });
}

// The update-only question uses message_saveChangesOnly with only the changed count, so rows 1 and
// 3 give 2. Row 1 is written although it also carries the marked flag; row 2, marked only, is
// neither written nor deleted.
TEST_F(SaveSectionTest, UpdateOnlyViewsWriteEveryChangedRowAndDeleteNothing) {
    // Added after SetUp's Clear and removed by TearDown, so only this test sees the key.
    g_languageTable.Add("message_saveChangesOnly", "Changed: %u");
    const SaveCase saveCase{
        .name = "a changed row with the marked flag (a warning row) is written; a marked one is left alone",
        .rows = {Row(kChanged | kMarked, 1, "a"), Row(kMarked, 2, "b"), Row(kChanged, 3, "c")},
        .answers = {kYes},
        .statements = {"UPDATE settings SET v='a'", "UPDATE settings SET v='c'"},
        .messages = {kSaved},
        .questions = {"yes/no/cancel: Changed: 2"}};
    RunSaveCase(saveCase, [] { return std::make_unique<SettingsSection>(); });
}

} // namespace
