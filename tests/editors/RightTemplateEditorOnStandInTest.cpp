// The right template editor against the stand-in: a template made, named, given rights and saved is
// read back from `righttemplates`, every change with its audit row; one that an operator works under
// is not deleted; pending edits keep the editor open; every control is named and reached by Tab.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "editors/righttemplates/CRightTemplateEditorDlg.h"
#include "editors/righttemplates/RightTemplateStatements.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CellTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Rows of the editor's flags list that the first test sets; their choices show up in the stored
// `rights` and `rightsEditor` values.
constexpr int kDepartmentsRow = 8;
constexpr int kModifierRow = 17;

class RightTemplateEditorOnStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        // The editor shows flag states under these keys, so queued chooser answers such as "[2]
        // Szerkeszthető" must use the same words.
        g_languageTable.Clear();
        g_languageTable.Add("rightFlagState_readOnly", "Olvasható");
        g_languageTable.Add("rightFlagState_editable", "Szerkeszthető");
        g_languageTable.Add("rightFlagState_enabled", "Engedélyezett");
        // Any connection left by an earlier test is dropped before the global connection is aimed
        // at the server in m_info, so the editor's statements reach the database that m_database
        // reads.
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info);
        // The audit rows of this test are the ones under its own operator name.
        g_operatorName = DevServerDatabase::UniqueName("rto");
        // Registered before anything can fail, so the audit rows are removed even when setup stops
        // at the assertion below.
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + g_operatorName + "'");
        editor.OnInitDialog();
        editor.show();
        // Focus checks such as hasFocus on the name edit need the window actually shown, so setup
        // stops if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    void TearDown() override {
        // The globals outlive the fixture; clearing them keeps the next test from inheriting this
        // one's connection, operator name or texts.
        g_serverConnection.Disconnect();
        g_operatorName.clear();
        g_languageTable.Clear();
    }

    template <typename Widget>
    Widget* Control(int id) {
        return editor.ItemAs<Widget>(id);
    }
    void Press(int id) { Control<QAbstractButton>(id)->click(); }
    // A new template of the test's, removed when the test ends.
    std::uint32_t NewTemplate() {
        Press(CRightTemplateEditorDlg::kIdNew);
        const std::uint32_t id = editor.Editing().SelectedId();
        // Only ids above the supervisor template are queued for deletion, so if New failed and a
        // built-in template stayed selected, cleanup never removes it.
        if (id > kSupervisorTemplateId)
            m_cleanup.Add("DELETE FROM `righttemplates` WHERE `id`=" + std::to_string(id));
        return id;
    }
    std::vector<std::string> StoredTemplate(std::uint32_t id) {
        // at(0) throws when the id has no row, so a missing template fails the test.
        return m_database
            .Query(
                "SELECT `name`, `eventListCols`, `rights`, `rightsEditor` FROM `righttemplates` WHERE `id`=" +
                std::to_string(id))
            .at(0);
    }
    int AuditRows(const std::string& statement) {
        // The statement is escaped because it may itself hold quotes, as the name Porta O'Brien
        // does.
        return std::stoi(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" +
                                               g_operatorName + "' AND `query`='" +
                                               EscapeSqlString(statement) + "'"));
    }

    // Members are built in this order and destroyed in reverse: the database outlives the cleanup
    // that runs its deletions, and the scripted chooser and message boxes outlive the editor that
    // uses them.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    plat::ScriptedMenuChooser chooser;
    plat::ScriptedMessageBox boxes;
    CRightTemplateEditorDlg editor;
};

TEST_F(RightTemplateEditorOnStandIn, ANewTemplateNamedAndGivenRightsIsStoredWithItsAuditRows) {
    const std::uint32_t id = NewTemplate();
    ASSERT_GT(id, kSupervisorTemplateId);
    EXPECT_EQ(Control<QComboBox>(CRightTemplateEditorDlg::kIdTemplates)->currentText().toStdString(),
              IdReferenceText(id, ""));
    EXPECT_TRUE(Control<QLineEdit>(CRightTemplateEditorDlg::kIdName)->hasFocus());
    // A new template is stored unnamed, with all 32 bits of eventListCols set (4294967295 is
    // 0xFFFFFFFF) and no rights.
    EXPECT_EQ(StoredTemplate(id), (std::vector<std::string>{"", "4294967295", "0", "0"}));
    EXPECT_EQ(AuditRows(BuildTemplateInsert()), 1);

    // The apostrophe makes the stored name and the audit lookup depend on escaping.
    QTest::keyClicks(Control<QLineEdit>(CRightTemplateEditorDlg::kIdName), QStringLiteral("Porta O'Brien"));
    auto* flags = Control<CMyListCtrl>(CRightTemplateEditorDlg::kIdFlags);
    // A choice applies to the selected rows.
    flags->SetRowSelected(kDepartmentsRow, true);
    // Queued before the cell editor opens, which consumes the answer.
    chooser.QueueText("[2] Szerkeszthető");
    flags->OpenCellEditor(kDepartmentsRow, 1);
    // Deselecting keeps the second choice from being applied to the departments row as well.
    flags->DeselectAll();
    flags->SetRowSelected(kModifierRow, true);
    chooser.QueueText("[1] Engedélyezett");
    flags->OpenCellEditor(kModifierRow, 1);
    EXPECT_EQ(flags->GetItemText(kDepartmentsRow, 1), "[2] Szerkeszthető");
    EXPECT_FALSE(Control<QComboBox>(CRightTemplateEditorDlg::kIdTemplates)->isEnabled())
        << "no switching with edits pending";
    EXPECT_FALSE(Control<QAbstractButton>(CRightTemplateEditorDlg::kIdNew)->isEnabled());

    // Closing is refused while edits are pending.
    editor.close();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "message_pleaseSaveOrDiscardRightTemplate");

    // The Yes is queued before OK, which asks to confirm the save.
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    Press(plat::kIdOk);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "message_sureToSaveRightTemplate");
    // 66048 and 512 are the decimal forms of the masks 0x10200 and 0x200 built on the next line.
    EXPECT_EQ(StoredTemplate(id), (std::vector<std::string>{"Porta O'Brien", "4294967295", "66048", "512"}));
    const RightTemplateMasks stored{0xFFFFFFFF, {0x10200, 0x200}};
    EXPECT_EQ(AuditRows(BuildTemplateUpdate(id, "Porta O'Brien", stored)), 1);
    EXPECT_FALSE(editor.Editing().IsPending());
    EXPECT_TRUE(Control<QComboBox>(CRightTemplateEditorDlg::kIdTemplates)->isEnabled());
    EXPECT_EQ(Control<QComboBox>(CRightTemplateEditorDlg::kIdTemplates)->currentText().toStdString(),
              IdReferenceText(id, "Porta O'Brien"));
    EXPECT_EQ(editor.TemplateTexts().back(), IdReferenceText(id, "Porta O'Brien"))
        << "what the operators view offers";

    editor.close();
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(RightTemplateEditorOnStandIn, ATemplateAnOperatorWorksUnderIsNotDeleted) {
    const std::uint32_t id = NewTemplate();
    ASSERT_GT(id, kSupervisorTemplateId);
    const std::string login = DevServerDatabase::UniqueName("rtu");
    m_database.Execute("INSERT INTO `installers` (`name`, `rightTemplateId`) VALUES ('" + login + "', " +
                       std::to_string(id) + ")");
    // Queued for cleanup so the operator is removed even if the test stops before the deletion
    // below.
    m_cleanup.Add(DevServerDatabase::DeleteOperatorStatement(login));

    // Refused with a warning while the operator exists; the template row stays.
    Press(CRightTemplateEditorDlg::kIdDelete);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "message_cannotDeleteActiveRightTemplate");
    EXPECT_EQ(boxes.Shown()[0].icon, plat::MessageIcon::Warning);
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `righttemplates` WHERE `id`=" + std::to_string(id)),
              "1");

    // Without the operator the delete goes through after Yes, and its statement is audited once.
    m_database.DeleteOperator(login);
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    Press(CRightTemplateEditorDlg::kIdDelete);
    EXPECT_EQ(boxes.Shown().back().text, "message_sureToDeleteRightTemplate");
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `righttemplates` WHERE `id`=" + std::to_string(id)),
              "0");
    EXPECT_EQ(AuditRows(BuildTemplateDelete(id)), 1);
    // The selection falls back to the no-rights template, for which Delete is disabled.
    EXPECT_EQ(editor.Editing().SelectedId(), kNoRightsTemplateId);
    EXPECT_FALSE(Control<QAbstractButton>(CRightTemplateEditorDlg::kIdDelete)->isEnabled());
}

// Tab goes round every enabled control, each named for a screen reader.
TEST_F(RightTemplateEditorOnStandIn, EveryControlIsNamedAndReachedByTab) {
    NewTemplate();
    // One typed character makes an edit pending, which disables the template list, so that list is
    // left out of the Tab check and only its name is tested below.
    QTest::keyClicks(Control<QLineEdit>(CRightTemplateEditorDlg::kIdName), QStringLiteral("x"));
    const int ids[] = {CRightTemplateEditorDlg::kIdName, CRightTemplateEditorDlg::kIdFlags, plat::kIdOk,
                       plat::kIdCancel};
    std::set<QWidget*> reached;
    Control<QWidget>(CRightTemplateEditorDlg::kIdName)->setFocus();
    // Twelve Tab presses are more than the four controls, so the focus goes round and every
    // control it reaches is recorded.
    for (int step = 0; step < 12; ++step) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const int id : ids) {
        QWidget* control = Control<QWidget>(id);
        EXPECT_TRUE(reached.contains(control)) << id;
        // A button without an accessible name counts as named by its text property.
        const QString name = control->accessibleName().isEmpty() ? control->property("text").toString()
                                                                 : control->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << id;
    }
    EXPECT_FALSE(Control<QWidget>(CRightTemplateEditorDlg::kIdTemplates)->accessibleName().isEmpty());
    // Escape with edits pending asks to discard; the queued Yes answers it and the pending edit is
    // dropped.
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(boxes.Shown().back().text, "message_sureToDiscardRightTemplate");
    EXPECT_FALSE(editor.Editing().IsPending());
}

} // namespace
