// A department's validators: what the editor reads, and the whole set it stores from the list.
#include "editors/departments/DepartmentValidators.h"

#include "common/CLanguageTable.h"
#include "editors/departments/DepartmentStatements.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

namespace {

// These are the column indexes the InMemoryListRows cells use, so Replacement reads them where it
// expects.
constexpr int kUser = DepartmentValidators::kUserColumn;
constexpr int kLevel = DepartmentValidators::kLevelColumn;

class DepartmentValidatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_languageTable.Clear();
        // The not-defined text labels the id-0 choice, the level words label levels 0 to 2, and
        // the query-error text is what a failed read prompts.
        g_languageTable.Add("common_notDefined", "Nincs megadva");
        g_languageTable.Add("common_viewer", "Megtekintő");
        g_languageTable.Add("common_validator", "Érvényesítő");
        g_languageTable.Add("common_acceptor", "Elfogadó");
        g_languageTable.Add("message_errorSQLQuery", "Hibás lekérdezés");
    }
    void TearDown() override { g_languageTable.Clear(); }

    // The session answers statements by a part of their text; the prompter records each question
    // as "ok: text".
    FakeSqlSession session;
    ScriptedPrompter prompter;
};

TEST_F(DepartmentValidatorsTest, TheUsersOfAFirmBoundOperatorAreHisFirmsOnly) {
    // Firm 0 means no firm filter, while a nonzero firm adds a `firm` condition.
    EXPECT_EQ(BuildValidatorUsersSelect(0),
              "SELECT `id`, `name` FROM `users` WHERE `name`!='' ORDER BY `name` ASC");
    EXPECT_EQ(BuildValidatorUsersSelect(12),
              "SELECT `id`, `name` FROM `users` WHERE `firm`='12' AND `name`!='' ORDER BY `name` ASC");
    EXPECT_EQ(BuildDepartmentValidatorsSelect(3),
              "SELECT v.userId, IFNULL(u.name, '<n/a>'), v.validatorLevel FROM `validators` v LEFT JOIN "
              "`users` u ON "
              "(u.id = v.userId) WHERE v.departmentId='3'ORDER BY u.name ASC");
}

TEST_F(DepartmentValidatorsTest, ALoadGivesTheChoicesAndOneRowPerValidator) {
    // Each answer is matched by part of the statement, so the users and validators selects get
    // their own rows.
    session.AnswerRows("FROM `users` WHERE", {{"5", "Kiss Anna"}, {"9", "Nagy Béla"}});
    session.AnswerRows("FROM `validators`",
                       {{"9", "Nagy Béla", "2"}, {"77", "<n/a>", "0"}, {"5", "Kiss Anna", "4"}});
    // Department 3 is loaded with firm 0, so no firm filter applies.
    const DepartmentValidators::Loaded loaded = DepartmentValidators::Load(session, prompter, 3, 0);
    EXPECT_TRUE(loaded.complete);
    EXPECT_EQ(loaded.users.Texts(),
              (std::vector<std::string>{"[0000000000] Nincs megadva", "[0000000005] Kiss Anna",
                                        "[0000000009] Nagy Béla"}));
    // Index 2, not 1, because the not-defined choice at id 0 takes index 0.
    EXPECT_EQ(loaded.users.IndexOfId(9), 2u);
    // A user who is gone still shows; a level without a word keeps its number.
    EXPECT_EQ(loaded.rows, (std::vector<DepartmentValidators::Row>{{"[0000000009] Nagy Béla", "[2] Elfogadó"},
                                                                   {"[0000000077] <n/a>", "[0] Megtekintő"},
                                                                   {"[0000000005] Kiss Anna", "[4]"}}));
    EXPECT_TRUE(prompter.Questions().empty());
    // Load closes the session once it is done.
    EXPECT_FALSE(session.IsOpen());
}

TEST_F(DepartmentValidatorsTest, AFailedReadLeavesTheLoadIncomplete) {
    session.AnswerRows("FROM `users` WHERE", {{"5", "Kiss Anna"}});
    // The users read succeeds and the validators read fails, so the load is incomplete and one
    // query-error prompt is shown.
    session.FailWhenContains("FROM `validators`");
    const DepartmentValidators::Loaded loaded = DepartmentValidators::Load(session, prompter, 3, 0);
    EXPECT_FALSE(loaded.complete);
    EXPECT_EQ(prompter.Questions(), std::vector<std::string>{"ok: Hibás lekérdezés"});

    FakeSqlSession unreachable;
    // When the session cannot be opened at all, the prompt gives the connection error instead.
    unreachable.ScriptOpens({ISqlSession::OpenResult::kNoConnection});
    ScriptedPrompter told;
    EXPECT_FALSE(DepartmentValidators::Load(unreachable, told, 3, 0).complete);
    EXPECT_EQ(told.Questions(), std::vector<std::string>{"ok: Nem sikerült kapcsolódni a szerverhez!"});
}

TEST_F(DepartmentValidatorsTest, TheStoredSetIsTheListWithoutMarkedRowsAndUndefinedUsers) {
    InMemoryListRows rows({
        {0, {{kUser, "[0000000009] Nagy Béla"}, {kLevel, "[2] Elfogadó"}}},
        {ROWFLAG_DELETE, {{kUser, "[0000000005] Kiss Anna"}, {kLevel, "[1] Érvényesítő"}}},
        {ROWFLAG_CHANGED, {{kUser, "[0000000000] Nincs megadva"}, {kLevel, "[1] Érvényesítő"}}},
        {ROWFLAG_CHANGED, {{kUser, ""}, {kLevel, ""}}},
        {ROWFLAG_CHANGED, {{kUser, "[0000000009] Nagy Béla"}, {kLevel, "[0] Megtekintő"}}},
        {0, {{kUser, "[0000000077] <n/a>"}, {kLevel, "[4]"}}},
    });
    // Ids and levels come from the bracketed numbers. Rows marked for deletion, id-0 rows and
    // empty rows are skipped, and user 9 appears twice with different levels.
    const SetReplacement replacement = DepartmentValidators::Replacement(3, rows);
    // The whole department set is deleted first, then each kept row is inserted.
    EXPECT_EQ(replacement.deleteStatement, "DELETE FROM `validators` WHERE `departmentId`='3'");
    EXPECT_EQ(
        replacement.insertStatements,
        (std::vector<std::string>{
            "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES ('3', '9', '2')",
            "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES ('3', '9', '0')",
            "INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES ('3', '77', "
            "'4')"}));
    // This is the text shown when storing the set fails.
    EXPECT_EQ(replacement.errorText, "Hiba történt az állománycsoport mentése közben (QUERY)!");
}

} // namespace
