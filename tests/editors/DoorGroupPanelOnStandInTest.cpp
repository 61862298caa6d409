// The door group editors against the stand-in: a group's rules and subgroups edited in the panel and
// stored whole, read back from the database with the users of the group (and of the groups that
// include it) asked to be uploaded again; a statement the database refuses in the middle of the save leaves
// the stored rules whole; function codes without a label row, and a guest settings panel opened and
// closed, store what they loaded unchanged; another group copied in, and the subgroup lists' double
// clicks.
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/OperatorSession.h"
#include "editors/doorgroups/CDoorGroupEditDlg.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/doorgroups/DoorGroupRules.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainWindowWithList.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CServerSqlSession.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

namespace {

using Table = std::vector<std::vector<std::string>>;

// Sends every statement on to the server, but the n-th rule INSERT in a form the database refuses.
class RefusingSession final : public ISqlSession {
public:
    // The refusedInsert count starts from 1, so a value of 0 never matches and such a session
    // passes every statement on.
    RefusingSession(ISqlSession& inner, int refusedInsert) : m_inner(inner), m_refused(refusedInsert) {}
    OpenResult Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    bool Execute(std::string_view statement) override {
        // Only rule inserts are counted. The refused one gets a stray closing parenthesis
        // appended, so the database itself rejects the statement and the failure comes from the
        // server.
        if (statement.starts_with("INSERT INTO `doorgrouprules`") && ++m_inserts == m_refused)
            return m_inner.Execute(std::string(statement) + " )");
        return m_inner.Execute(statement);
    }
    // Reads pass straight through, so loads see the real rows.
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        return m_inner.Read(statement, onRow);
    }

private:
    ISqlSession& m_inner;
    int m_refused;
    // Counts the rule inserts seen so far across all Execute calls on this session.
    int m_inserts = 0;
};

class DoorGroupsOnStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        g_languageTable.Clear();
        g_languageTable.Add("common_notDefined", "Nincs megadva");
        m_server.Start();
        // The connection is dropped before it is aimed at the newly started server, so no earlier
        // connection is reused.
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info, m_server.Port());
        // A unique operator name lets this run's audit rows be told apart and deleted by the
        // cleanup registered next.
        g_operatorName = DevServerDatabase::UniqueName("dgo");
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + g_operatorName + "'");
        m_group = NewGroup("dg");
        m_parent = NewGroup("dgp");
        m_member = NewGroup("dgm");
        // The parent group includes the test group as its only subgroup, so a save of the test
        // group also reaches the parent, as the later upload request shows.
        m_database.Execute(
            "INSERT INTO `doorgroupsubgroups` (`groupId`, `subGroupId`, `subGroupOrder`) VALUES (" +
            m_parent + ", " + m_group + ", 0)");
        // These are the six lowest door ids that pass the query's filters. Tests index m_doors
        // from 0 to 5, and the function code test needs all six.
        for (const auto& row :
             m_database.Query("SELECT `id`, `name` FROM `doors` WHERE `type`!=14 AND `id` < "
                              "16777216 ORDER BY `id` LIMIT 6"))
            m_doors.push_back(plat::LeadingUint32(row[0]));
        ASSERT_EQ(m_doors.size(), 6u);
        // The panels are opened with this window as parent, so it is shown and exposed before any
        // test opens one.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        g_serverConnection.Disconnect();
        g_operatorName.clear();
        g_languageTable.Clear();
    }

    // Inserts a group under a unique name and reads its id back by that name. It registers
    // deletions for the group and every table keyed by that id, and records the name under the id.
    std::string NewGroup(const std::string& prefix) {
        const std::string name = DevServerDatabase::UniqueName(prefix);
        m_database.Execute("INSERT INTO `doorgroups` (`name`) VALUES ('" + name + "')");
        const std::string id =
            m_database.QueryValue("SELECT `id` FROM `doorgroups` WHERE `name`='" + name + "'");
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + id);
        m_cleanup.Add("DELETE FROM `doorgrouprules` WHERE `groupId`=" + id);
        m_cleanup.Add("DELETE FROM `doorgroupsubgroups` WHERE `groupId`=" + id);
        m_cleanup.Add("DELETE FROM `doorgroupguestrules` WHERE `groupId`=" + id);
        m_cleanup.Add("DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId`=" + id);
        m_names[id] = name;
        return id;
    }
    // The values string lists timezoneId, accessMaskOr, accessMaskAnd and baseFunctionCode in that
    // order. For example, "0, 0, 2, 257" stores an and-mask of 2 with code 257.
    void StoreRule(std::uint32_t door, const std::string& values) {
        m_database.Execute("INSERT INTO `doorgrouprules` (`groupId`, `doorId`, `timezoneId`, `accessMaskOr`, "
                           "`accessMaskAnd`, `baseFunctionCode`) VALUES (" +
                           m_group + ", " + std::to_string(door) + ", " + values + ")");
    }
    // Returns the test group's rules as text rows ordered by door, so tables compare in a fixed
    // order.
    Table Rules() {
        return m_database.Query("SELECT `doorId`, `accessMaskOr`, `accessMaskAnd`, `baseFunctionCode` FROM "
                                "`doorgrouprules` WHERE `groupId`=" +
                                m_group + " ORDER BY `doorId`");
    }
    Table Subgroups() {
        return m_database.Query(
            "SELECT `subGroupId`, `subGroupOrder` FROM `doorgroupsubgroups` WHERE `groupId`=" + m_group +
            " ORDER BY `subGroupOrder`");
    }
    std::string Door(int index) const { return std::to_string(m_doors[static_cast<std::size_t>(index)]); }
    // Finds a door's row by the address text that its first cell starts with, or returns -1 when
    // the door is not listed.
    int RowOf(const CMyListCtrl& list, std::uint32_t door) const {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemText(row, 0).starts_with(FormatDoorAddress(door)))
                return row;
        }
        return -1;
    }
    void Close(CRecordPanel& panel) { panel.ItemAs<QAbstractButton>(CDockedPanel::kIdClose)->click(); }

    // Members are built in declaration order, so the cleanup is built after the database it uses
    // and destroyed before it.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    DevServerProcess m_server{m_info};
    std::string m_group;
    std::string m_parent;
    std::string m_member;
    std::map<std::string, std::string> m_names;
    std::vector<std::uint32_t> m_doors;
    // Message boxes take their answers from a queue, and each box shown is recorded for the
    // checks.
    plat::ScriptedMessageBox boxes;
    MainWindowWithList window;
};

TEST_F(DoorGroupsOnStandIn, ARuleAndASubgroupSavedInThePanelAreReadBackAndTheUsersMarked) {
    // The first door gets a rule with an and-mask of 2. The second door has no rule, yet the panel
    // still lists it.
    StoreRule(m_doors[0], "0, 0, 2, 257");
    CDoorGroupEditDlg panel(&window);
    ASSERT_TRUE(panel.OpenRecord(m_group, m_names[m_group]));
    panel.show();
    CMyListCtrl& rules = *panel.RuleList();
    const int first = RowOf(rules, m_doors[0]);
    const int second = RowOf(rules, m_doors[1]);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // The access mode cell shows the or-mask and the and-mask as three digits each. A door without
    // a rule shows 000/000.
    EXPECT_EQ(rules.GetItemText(first, 1), "[000/002] Kártya");
    EXPECT_EQ(rules.GetItemText(second, 1), "[000/000] -");

    // Closing without an edit asks nothing.
    EXPECT_TRUE(panel.CloseSettled());
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_TRUE(panel.OpenRecord(m_group, m_names[m_group]));
    panel.show();

    // The second door is edited to an and-mask of 3, and its row is marked changed.
    rules.SetItemText(second, 1, "[000/003] PIN+Kártya");
    rules.SetRowChanged(second);
    int memberRow = -1;
    for (int row = 0; row < panel.AvailableList()->GetItemCount(); ++row) {
        if (panel.AvailableList()->GetItemText(row, 0).find(m_names[m_member]) != std::string::npos)
            memberRow = row;
    }
    ASSERT_GE(memberRow, 0);
    // Activating the member group's row in the available list adds it as a subgroup.
    panel.AvailableRowActivated(memberRow);
    EXPECT_TRUE(panel.AreSubgroupsChanged());

    // Cancel keeps the panel and every edit, the subgroups too; Yes stores them.
    boxes.QueueAnswer(plat::MessageAnswer::Cancel);
    Close(panel);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.AreSubgroupsChanged());
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    Close(panel);
    EXPECT_FALSE(panel.isVisible());
    // Two boxes were shown in all, one answered Cancel and one answered Yes, and the second one's
    // text is checked.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Kívánja menteni a változásokat?");

    // The edited second door is stored with an and-mask of 3 and code 257.
    EXPECT_EQ(Rules(), (Table{{Door(0), "0", "2", "257"}, {Door(1), "0", "3", "257"}}));
    EXPECT_EQ(Subgroups(), (Table{{m_member, "0"}}));
    // Every stand-in server beside this test takes the users' upload requests within a second, so the
    // request is read from the audit log rather than from the users' rows.
    const std::string request = m_database.QueryValue(
        "SELECT `query` FROM `clientqueries` WHERE `user`='" + g_operatorName +
        "' AND `query` LIKE 'UPDATE `users` SET `autoUploadRequest`=1%' ORDER BY `id` DESC LIMIT 1");
    // The request names the edited group and the parent that includes it, but not the new member.
    EXPECT_NE(request.find("'" + m_group + "'"), std::string::npos) << request;
    EXPECT_NE(request.find("'" + m_parent + "'"), std::string::npos)
        << "the parent group inherits the rules: " << request;
    EXPECT_EQ(request.find("'" + m_member + "'"), std::string::npos) << request;
    // At least six statements of this operator reached the audit table.
    EXPECT_GE(std::stoi(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" +
                                              g_operatorName + "'")),
              6);

    // Opened again, the panel shows what was stored.
    ASSERT_TRUE(panel.OpenRecord(m_group, m_names[m_group]));
    EXPECT_EQ(rules.GetItemText(RowOf(rules, m_doors[1]), 1), "[000/003] PIN+Kártya");
    EXPECT_EQ(panel.MemberList()->GetItemCount(), 1);
}

TEST_F(DoorGroupsOnStandIn, AStatementRefusedOnTheFifthInsertLeavesTheStoredRulesWhole) {
    // Three doors start with an and-mask of 3, and this table is compared with the rules after the
    // failed save.
    for (int door = 0; door < 3; ++door)
        StoreRule(m_doors[static_cast<std::size_t>(door)], "0, 3, 0, 257");
    const Table stored = Rules();
    CServerSqlSession session(g_serverConnection, 0);
    ScriptedPrompter prompter;
    DoorGroupRules::Loaded loaded = DoorGroupRules::Load(session, prompter, plat::LeadingUint32(m_group), 0);
    ASSERT_TRUE(loaded.complete);
    // Six rules to write: every chosen door gets card access.
    for (std::size_t row = 0; row < loaded.rows.size(); ++row) {
        if (std::find(m_doors.begin(), m_doors.end(), loaded.doorIds[row]) != m_doors.end())
            loaded.rows[row][kRuleAccessMode] = "[000/002] Kártya";
    }
    const SetReplacement replacement =
        DoorGroupRules::Replacement(plat::LeadingUint32(m_group), loaded.doorIds, loaded.rows, {}, {});
    // The fifth rule insert is refused after four inserts have already gone through.
    RefusingSession refusing(session, 5);
    EditorSaveContext context{refusing, prompter};
    // ReplaceSet reports the set as not stored and tells the prompter the group's save error. The
    // table still holds the three rules read before, so neither the deletion nor the four inserts
    // remain.
    EXPECT_FALSE(ReplaceSet(context, replacement).stored);
    EXPECT_EQ(prompter.Questions().back(),
              "ok: " + DoorGroupRules::SaveErrorText(plat::LeadingUint32(m_group)));
    EXPECT_EQ(Rules(), stored);

    // Saved again, every rule goes in once.
    RefusingSession passing(session, 0);
    EditorSaveContext again{passing, prompter};
    EXPECT_TRUE(ReplaceSet(again, replacement).stored);
    // Six rules are stored, one per chosen door, with nothing doubled from the failed attempt.
    EXPECT_EQ(Rules().size(), 6u);
}

TEST_F(DoorGroupsOnStandIn, FunctionCodesWithoutALabelRowAreSavedBackUnchanged) {
    // A label of this test's own, and codes on either side of it with no label row: a gap.
    const std::uint64_t code = m_database.ClaimFree(3000000000ull, 100000, [](std::uint64_t candidate) {
        return "INSERT INTO `functionlabels` (`functionCode`, `text`) VALUES (" + std::to_string(candidate) +
               ", 'Saját')";
    });
    m_cleanup.Add("DELETE FROM `functionlabels` WHERE `functionCode`=" + std::to_string(code));
    // Six codes for six doors: the unlabelled code on each side of the label, the labelled code,
    // and 0, 256 and 257.
    const std::vector<std::uint64_t> codes = {code - 1, code, code + 1, 0, 256, 257};
    for (std::size_t door = 0; door < codes.size(); ++door)
        StoreRule(m_doors[door], "0, 1, 0, " + std::to_string(codes[door]));
    const Table stored = Rules();

    CDoorGroupEditDlg panel(&window);
    ASSERT_TRUE(panel.OpenRecord(m_group, m_names[m_group]));
    // A code without a label row shows as the code padded to ten digits with a question mark; a
    // nine-digit code would get one leading 0.
    EXPECT_EQ(panel.RuleList()->GetItemText(RowOf(*panel.RuleList(), m_doors[0]), 3),
              "[" + std::string(10 - std::to_string(code - 1).size(), '0') + std::to_string(code - 1) +
                  "] ?");
    // A save with no edit must write each code back as it was, the unlabelled ones included.
    EXPECT_TRUE(panel.SaveGroup());
    EXPECT_EQ(Rules(), stored);
}

TEST_F(DoorGroupsOnStandIn, TheGuestSettingsPanelStoresItsStepsAndTextOnClosing) {
    // One step of 30 minutes at 10 percent, plus a ticket text, are set directly in the database.
    m_database.Execute("INSERT INTO `doorgroupguestrules` (`groupId`, `preferenceAfterMinutes`, "
                       "`preferenceInPercent`) VALUES (" +
                       m_group + ", 30, 10)");
    m_database.Execute("UPDATE `doorgroups` SET `customTicketInfo`='Jó utat!' WHERE `id`=" + m_group);
    CDoorGroupGuestEditDlg panel(&window);
    ASSERT_TRUE(panel.OpenRecord(m_group, m_names[m_group]));
    panel.show();
    CMyListCtrl& steps = *panel.Discounts();
    ASSERT_EQ(steps.GetItemCount(), 1);
    // Column 3 holds the minutes part and column 0 the total in minutes.
    EXPECT_EQ(steps.GetItemText(0, 3), "30");
    // Setting two days in column 1 and reporting the edit recomputes the total: 2×1440+30 gives
    // 2910.
    steps.SetItemText(0, 1, "2");
    steps.NotifyCellEdited(0, 1);
    EXPECT_EQ(steps.GetItemText(0, 0), "2910");
    // The percent column clamps 150 to 100 as soon as the edit is reported.
    steps.SetItemText(0, 4, "150");
    steps.NotifyCellEdited(0, 4);
    EXPECT_EQ(steps.GetItemText(0, 4), "100");
    // Closing stores the edited step, and the untouched ticket text keeps its loaded value.
    Close(panel);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(
        m_database.Query("SELECT `preferenceAfterMinutes`, `preferenceInPercent` FROM `doorgroupguestrules` "
                         "WHERE `groupId`=" +
                         m_group),
        (Table{{"2910", "100"}}));
    EXPECT_EQ(m_database.QueryValue("SELECT `customTicketInfo` FROM `doorgroups` WHERE `id`=" + m_group),
              "Jó utat!");
}

// Another group's settings loaded as a copy: asked first, then every rule row and the subgroups are
// pending as the group's own edits and stored on closing with Yes.
TEST_F(DoorGroupsOnStandIn, AnotherGroupsSettingsCopiedAfterTheQuestionAreStoredAsTheGroupsOwn) {
    m_database.Execute("INSERT INTO `doorgrouprules` (`groupId`, `doorId`, `timezoneId`, `accessMaskOr`, "
                       "`accessMaskAnd`, `baseFunctionCode`) VALUES (" +
                       m_parent + ", " + Door(2) + ", 0, 0, 2, 257)");
    CDoorGroupEditDlg panel(&window);
    ASSERT_TRUE(panel.OpenRecord(m_member, m_names[m_member]));
    panel.show();
    QComboBox* source = panel.LoadFromBox();
    // The source box lists groups by texts that end in their names. Index 0 is no group, so the
    // parent must be found above it.
    const int parent = source->findText(QString::fromStdString(m_names[m_parent]), Qt::MatchEndsWith);
    ASSERT_GT(parent, 0);
    // Emitting activated after setting the index acts as the operator's pick, which is what brings
    // up the question.
    const auto choose = [source, parent] {
        source->setCurrentIndex(parent);
        Q_EMIT source->activated(parent);
    };

    // Answered No, the question is recorded, the box returns to index 0 and nothing is copied.
    boxes.QueueAnswer(plat::MessageAnswer::No);
    choose();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Biztosan betölti az alábbi ajtócsoport beállításait?\n\n" +
                                         source->itemText(parent).toStdString());
    EXPECT_EQ(source->currentIndex(), 0);
    EXPECT_EQ(panel.RuleList()->GetChangedRowCount(), 0);
    EXPECT_FALSE(panel.AreSubgroupsChanged());
    EXPECT_EQ(panel.MemberList()->GetItemCount(), 0);

    // Answered Yes, every row of the parent's rules becomes a pending edit of the member group,
    // and the parent's subgroup list is copied too.
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    choose();
    CMyListCtrl& rules = *panel.RuleList();
    EXPECT_EQ(rules.GetChangedRowCount(), rules.GetItemCount()) << "every rule row is pending";
    EXPECT_EQ(rules.GetItemText(RowOf(rules, m_doors[2]), 1), "[000/002] Kártya");
    EXPECT_TRUE(panel.AreSubgroupsChanged());
    ASSERT_EQ(panel.MemberList()->GetItemCount(), 1);
    EXPECT_NE(panel.MemberList()->GetItemText(0, 2).find(m_names[m_group]), std::string::npos);

    // The final Yes stores the copy under the member group's id.
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    Close(panel);
    // The filter on a nonzero and-mask leaves only the copied card rule for door 2.
    EXPECT_EQ(m_database.Query("SELECT `doorId`, `accessMaskAnd` FROM `doorgrouprules` WHERE `groupId`=" +
                               m_member + " AND `accessMaskAnd`!=0"),
              (Table{{Door(2), "2"}}));
    EXPECT_EQ(m_database.Query("SELECT `subGroupId` FROM `doorgroupsubgroups` WHERE `groupId`=" + m_member),
              (Table{{m_group}}));
}

// The operator's double clicks on the two subgroup lists: a group of the available list is added, and
// the third cell of a member removes it.
TEST_F(DoorGroupsOnStandIn, DoubleClicksOnTheSubgroupListsAddAndRemoveAMember) {
    CDoorGroupEditDlg panel(&window);
    ASSERT_TRUE(panel.OpenRecord(m_group, m_names[m_group]));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    CMyListCtrl& available = *panel.AvailableList();
    int memberRow = -1;
    for (int row = 0; row < available.GetItemCount(); ++row) {
        if (available.GetItemText(row, 0).find(m_names[m_member]) != std::string::npos)
            memberRow = row;
    }
    ASSERT_GE(memberRow, 0);
    // GetCellRect is asked again after scrolling, because scrolling moves the cell within the
    // viewport.
    const auto doubleClick = [](CMyListCtrl& list, int row, int column) {
        QRect cell;
        ASSERT_TRUE(list.GetCellRect(row, column, cell));
        list.scrollTo(list.model()->index(row, column));
        ASSERT_TRUE(list.GetCellRect(row, column, cell));
        // Near the cell's left edge: a wide cell reaches beyond the viewport.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 8, cell.center().y()));
    };
    // A double click on the first cell of the available row adds that group as a member.
    doubleClick(available, memberRow, 0);
    CMyListCtrl& members = *panel.MemberList();
    ASSERT_EQ(members.GetItemCount(), 1);
    EXPECT_NE(members.GetItemText(0, 2).find(m_names[m_member]), std::string::npos);
    EXPECT_TRUE(panel.AreSubgroupsChanged());
    // A double click on the member's third cell, column 2, removes it.
    doubleClick(members, 0, 2);
    EXPECT_EQ(members.GetItemCount(), 0);
    // Answering No to the closing question drops the change, so no subgroup is stored.
    boxes.QueueAnswer(plat::MessageAnswer::No);
    Close(panel);
    EXPECT_TRUE(Subgroups().empty());
}

} // namespace
