// The right template editor without its window, against a recording session: the templates offered,
// the fixed ones read-only, each change stored with its audit row, the new template found by its own
// insert's id, and failures shown with the edits kept.
#include "editors/righttemplates/RightTemplateEditing.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "editors/righttemplates/RightTemplateStatements.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// Row indexes into the flag list that StateText and SetFlagStateText read and write.
constexpr std::size_t kEventListRow = 0;
constexpr std::size_t kDepartmentsRow = 8;
constexpr std::size_t kPassEditorOnlyRow = 22;

class RightTemplateEditingTest : public ::testing::Test {
protected:
    // Answers are matched by substring of the query. The list query gives templates 5 and 8, and
    // each template's own query gives its eventListCols, rights and rightsEditor in that order, as
    // the later update shows.
    void SetUp() override {
        g_operatorName = "tester";
        // With the language table cleared, the expected state texts are the bare keys, such as
        // rightFlagState_editable.
        g_languageTable.Clear();
        session.AnswerRows("FROM `righttemplates` WHERE `id`>1", {{"5", "Portás"}, {"8", "Könyvelő"}});
        session.AnswerRows("WHERE `id`=5 LIMIT 1", {{"4294967295", "1", "0"}});
        session.AnswerRows("WHERE `id`=8 LIMIT 1", {{"0", "512", "512"}});
    }
    // Clears the global operator name so that it does not carry into other tests.
    void TearDown() override { g_operatorName.clear(); }

    // Returns only the statements sent from index first on, leaving out the queries that loaded
    // the list before an action.
    std::vector<std::string> StatementsAfter(std::size_t first) const {
        const auto& all = session.Statements();
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

    FakeSqlSession session;
    ScriptedPrompter prompter;
    RightTemplateEditing editing{session, prompter};
};

TEST_F(RightTemplateEditingTest, TheFixedTemplatesComeFirstAndCannotBeChanged) {
    editing.LoadTemplateList(0);
    // Templates 0 and 1 are listed ahead of the server rows, although the list query asks only for
    // ids above 1.
    EXPECT_EQ(editing.Templates().Texts(),
              (std::vector<std::string>{"[0000000000] -", "[0000000001] Supervisor", "[0000000005] Portás",
                                        "[0000000008] Könyvelő"}));
    EXPECT_EQ(editing.SelectedId(), 0u);
    EXPECT_FALSE(editing.IsEditable());
    editing.Select(1);
    EXPECT_EQ(editing.Name(), "Supervisor");
    EXPECT_EQ(editing.StateText(kDepartmentsRow), "[2] rightFlagState_editable");
    EXPECT_EQ(editing.StateText(kPassEditorOnlyRow), "[0] -");
    // Edits to a fixed template are ignored: nothing becomes pending and the masks stay as
    // FixedTemplateMasks gives them.
    editing.SetName("x");
    editing.SetFlagStateText(kDepartmentsRow, "[0] -");
    EXPECT_FALSE(editing.IsPending());
    EXPECT_EQ(editing.Masks(), FixedTemplateMasks(kSupervisorTemplateId));
    const std::size_t sent = session.Statements().size();
    EXPECT_FALSE(editing.Save());
    EXPECT_FALSE(editing.DeleteTemplate());
    EXPECT_EQ(session.Statements().size(), sent) << "nothing of a fixed template reaches the server";
}

TEST_F(RightTemplateEditingTest, ATemplatesFlagsAreItsMasksAndEditsStayPendingUntilSaved) {
    editing.LoadTemplateList(5);
    ASSERT_EQ(editing.SelectedId(), 5u);
    EXPECT_EQ(editing.Name(), "Portás");
    // Only one of the event list's two bits: not the flag.
    EXPECT_EQ(editing.StateText(kEventListRow), "[0] -");
    // Read-only adds 0x80000000 to rights 1, giving 0x80000001, which is the 2147483649 in the
    // update; the second mask stays 0.
    editing.SetFlagStateText(kEventListRow, "[1] rightFlagState_readOnly");
    editing.SetName("Portás O'Neill");
    EXPECT_TRUE(editing.IsPending());
    EXPECT_EQ(editing.Masks().masks, (RightMasks{0x80000001, 0}));

    const std::size_t sent = session.Statements().size();
    // The save runs as a transaction: the update, its audit, then COMMIT. Queries reading the list
    // again follow, so only the first four statements are compared.
    ASSERT_TRUE(editing.Save());
    const std::string update =
        "UPDATE `righttemplates` SET `name`='Portás O\\'Neill', `eventListCols`=4294967295, "
        "`rights`=2147483649, `rightsEditor`=0 WHERE `id`=5 ";
    const std::vector<std::string> stored = StatementsAfter(sent);
    ASSERT_GE(stored.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(stored.begin(), stored.begin() + 4),
              (std::vector<std::string>{"START TRANSACTION", update, BuildAuditQuery(update), "COMMIT"}));
    EXPECT_EQ(editing.SelectedId(), 5u) << "the list is read again with the template selected";
    EXPECT_FALSE(editing.IsPending());
}

TEST_F(RightTemplateEditingTest, AFailedSaveShowsItsBoxAndKeepsTheEdits) {
    editing.LoadTemplateList(8);
    editing.SetFlagStateText(kDepartmentsRow, "[1] rightFlagState_readOnly");
    session.FailWhenContains("UPDATE `righttemplates`");
    EXPECT_FALSE(editing.Save());
    EXPECT_TRUE(editing.IsPending());
    // The masks keep the edit: for template 8 read-only leaves the first mask at 512 and drops the
    // second from 512 to 0.
    EXPECT_EQ(editing.Masks().masks, (RightMasks{512, 0}));
    EXPECT_EQ(prompter.Questions(),
              std::vector<std::string>{"ok: Nem sikerült az SQL parancs végrehajtása (QUERY)!"});
    // The failed update is closed with ROLLBACK.
    EXPECT_EQ(session.Statements().back(), "ROLLBACK");
}

TEST_F(RightTemplateEditingTest, ANewTemplateIsFoundByItsOwnInsertsIdAndAudited) {
    // The new id is answered as 8, which the list read again names Könyvelő.
    session.AnswerRows("LAST_INSERT_ID", {{"8"}});
    editing.LoadTemplateList(0);
    const std::size_t sent = session.Statements().size();
    ASSERT_TRUE(editing.CreateTemplate());
    const std::vector<std::string> stored = StatementsAfter(sent);
    ASSERT_GE(stored.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(stored.begin(), stored.begin() + 5),
              (std::vector<std::string>{"START TRANSACTION", BuildTemplateInsert(), "SELECT LAST_INSERT_ID()",
                                        BuildAuditQuery(BuildTemplateInsert()), "COMMIT"}));
    // No statement uses MAX(, so the new id comes only from the insert's own LAST_INSERT_ID.
    for (const std::string& statement : stored)
        EXPECT_EQ(statement.find("MAX("), std::string::npos) << statement;
    EXPECT_EQ(editing.SelectedId(), 8u);
    EXPECT_EQ(editing.Name(), "Könyvelő");
}

TEST_F(RightTemplateEditingTest, ATemplateInUseIsToldAndAFreeOneDeletedWithItsAudit) {
    editing.LoadTemplateList(5);
    // A row returned for the query with `rightTemplateId`=5 makes template 5 in use, while
    // template 8 gets no rows and is free.
    session.AnswerRows("`rightTemplateId`=5", {{"5"}});
    EXPECT_EQ(editing.CheckUsage(), RightTemplateEditing::Usage::kInUse);

    editing.LoadTemplateList(8);
    EXPECT_EQ(editing.CheckUsage(), RightTemplateEditing::Usage::kFree);
    const std::size_t sent = session.Statements().size();
    ASSERT_TRUE(editing.DeleteTemplate());
    const std::vector<std::string> stored = StatementsAfter(sent);
    ASSERT_GE(stored.size(), 4u);
    // The first statement is not checked; the delete and its audit follow at indexes 1 and 2.
    EXPECT_EQ(stored[1], "DELETE FROM `righttemplates` WHERE `id`=8");
    EXPECT_EQ(stored[2], BuildAuditQuery("DELETE FROM `righttemplates` WHERE `id`=8"));
    EXPECT_EQ(editing.SelectedId(), 0u) << "the first template is shown after a deletion";

    // When the query containing FROM `installers` fails, the usage is kUnknown rather than kFree.
    session.FailWhenContains("FROM `installers`");
    EXPECT_EQ(editing.CheckUsage(), RightTemplateEditing::Usage::kUnknown);
}

} // namespace
