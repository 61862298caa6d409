// The frame around the sections: the open editor, the column layout and visible panels stored on the
// operator's row, the editor panels hidden, the mail settings read, the view's section run.
#include "views/frame/SaveFrame.h"

#include "common/CLanguageTable.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CChangeNoticeMailer.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/MailSettings.h"
#include "views/frame/MainListView.h"
#include "views/frame/SaveSection.h"

#include <gtest/gtest.h>

namespace {

// This id appears as `id`='42' in the stored layout statement.
constexpr std::uint32_t kOperatorId = 42;

// Reports a fixed set of visible panels, counts every request to hide the editor panels, and can
// refuse to let the operator go.
class RecordingNeighbours final : public IViewNeighbours {
public:
    std::uint32_t VisibleWindowFlags() const override { return kDoorOpeningPanel | kTicketIssuingPanel; }
    bool HideEditorPanels() override {
        ++hidden;
        // Returning false tells the frame that a panel stays open, and the frame then keeps the
        // operator in the view.
        return !panelKeptOpen;
    }
    int hidden = 0;
    // The operator answers Cancel to a panel's own question.
    bool panelKeptOpen = false;
};

// A section that only notes that it ran and with which mail settings.
class NotingSection final : public SaveSection {
public:
    explicit NotingSection(std::optional<MailSettings>& seen) : m_seen(seen) {}
    std::string Question(const IListRows& /*rows*/) const override { return "save?"; }
    // Returns no statements, so the only statements recorded are the frame's own layout and mail
    // queries.
    RowStatements WriteStatements(const ListRow& /*row*/) override { return {}; }
    // Captures the mail settings the frame handed over, so tests can tell whether the section ran
    // at all and with what. Returning true reports success.
    bool FinishOnSlot(SaveContext& context) override {
        m_seen = context.mailer.Settings();
        return true;
    }

private:
    std::optional<MailSettings>& m_seen;
};

class SaveFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is cleared so that the messages and questions the tests compare are the ones
        // SetUp leaves, not translations left behind by an earlier test.
        g_languageTable.Clear();
        g_reloginPending = false;
    }
    void TearDown() override { g_reloginPending = false; }

    // Wires the fixture members into the frame. The section factory ignores the view id and always
    // returns a NotingSection.
    bool Save(int view = kViewDepartments) {
        SaveFrameInputs inputs{
            view,
            m_rows,
            m_session,
            m_prompter,
            m_messages,
            m_panels,
            m_settings,
            kOperatorId,
            [this](int) -> std::unique_ptr<SaveSection> { return std::make_unique<NotingSection>(m_mail); }};
        return SavePendingEditsFrame(inputs);
    }

    // One changed row and one untouched row, so edits are pending unless a test replaces the rows.
    InMemoryListRows m_rows{{{ROWFLAG_CHANGED, {}}, {0, {}}}};
    FakeSqlSession m_session;
    ScriptedPrompter m_prompter{{IPrompter::Answer::kYes}};
    RecordingMessages m_messages;
    RecordingNeighbours m_panels;
    // The settings after each save show how the i8…I8 block is replaced: SetLayout("60;200;150;",
    // "0;1;2;") turns "i8;5;5;5;I8;2;1;0;" into "i8;60;200;150;I8;0;1;2;" and leaves "i3;1;I3;0;"
    // as it is.
    std::string m_settings = "i3;1;I3;0;i8;5;5;5;I8;2;1;0;";
    std::optional<MailSettings> m_mail;
};

const std::string kLayoutStored =
    "UPDATE `installers` SET `columnWidths`='i3;1;I3;0;i8;60;200;150;I8;0;1;2;', "
    "`visibleWindowFlags`='10' WHERE `id`='42'";

TEST_F(SaveFrameTest, AnOpenEditorKeepsTheOperatorBeforeAnythingIsStored) {
    // The open-editor check comes first: the editor is focused, a notice is shown, and nothing is
    // stored, changed or hidden.
    m_rows.SetEditing(true);
    EXPECT_FALSE(Save());
    EXPECT_EQ(m_prompter.Questions(), std::vector<std::string>{"ok: Egy mező szerkesztés alatt áll!"});
    EXPECT_EQ(m_rows.FocusedEditorCount(), 1);
    EXPECT_TRUE(m_session.Statements().empty());
    EXPECT_EQ(m_settings, "i3;1;I3;0;i8;5;5;5;I8;2;1;0;");
    EXPECT_EQ(m_panels.hidden, 0);
}

TEST_F(SaveFrameTest, NoViewYetLetsTheOperatorGo) {
    // With no view shown the frame lets the operator go without asking or storing anything.
    EXPECT_TRUE(Save(kViewNone));
    EXPECT_TRUE(m_session.Statements().empty());
    EXPECT_TRUE(m_prompter.Questions().empty());
}

TEST_F(SaveFrameTest, LeavingWithNothingPendingStoresTheLayoutAndHidesThePanels) {
    // Only an untouched row, so nothing is pending. The layout is stored once, the panels are
    // hidden once, no question is asked and the session is closed afterwards.
    m_rows.Rows() = {{0, {}}};
    m_rows.SetLayout("60;200;150;", "0;1;2;");
    EXPECT_TRUE(Save());
    EXPECT_EQ(m_session.Statements(), std::vector<std::string>{kLayoutStored});
    EXPECT_EQ(m_settings, "i3;1;I3;0;i8;60;200;150;I8;0;1;2;");
    EXPECT_EQ(m_panels.hidden, 1);
    EXPECT_TRUE(m_prompter.Questions().empty());
    EXPECT_FALSE(m_session.IsOpen());
}

TEST_F(SaveFrameTest, APanelKeptOpenWithItsEditsKeepsTheOperatorInTheViewBeforeTheViewsQuestion) {
    // The layout is already stored when the panel refuses. The save returns false before the
    // view's question and leaves the row flags as they were.
    m_panels.panelKeptOpen = true;
    m_rows.SetLayout("60;200;150;", "0;1;2;");
    EXPECT_FALSE(Save());
    EXPECT_EQ(m_panels.hidden, 1);
    EXPECT_EQ(m_session.Statements(), std::vector<std::string>{kLayoutStored});
    EXPECT_TRUE(m_prompter.Questions().empty());
    EXPECT_EQ(m_rows.AllFlags(), (std::vector<std::uint32_t>{ROWFLAG_CHANGED, 0}));
}

TEST_F(SaveFrameTest, AnUnreachableServerKeepsTheLayoutForTheNextSave) {
    m_rows.Rows() = {{0, {}}};
    m_rows.SetLayout("60;200;150;", "0;1;2;");
    // The connection fails, yet the save still returns true. The layout is kept in m_settings for
    // the next save, and no message is shown.
    m_session.ScriptOpens({ISqlSession::OpenResult::kNoConnection});
    EXPECT_TRUE(Save());
    EXPECT_TRUE(m_session.Statements().empty());
    EXPECT_EQ(m_settings, "i3;1;I3;0;i8;60;200;150;I8;0;1;2;");
    EXPECT_TRUE(m_messages.Shown().empty());
}

TEST_F(SaveFrameTest, ALogoutUnderWayStoresTheLayoutAndGoesOn) {
    // During a pending logout the layout is stored, but the panels are not hidden and the section
    // does not run, even though a changed row is pending.
    g_reloginPending = true;
    m_rows.SetLayout("60;200;150;", "0;1;2;");
    EXPECT_TRUE(Save());
    EXPECT_EQ(m_session.Statements(), std::vector<std::string>{kLayoutStored});
    EXPECT_EQ(m_panels.hidden, 0);
    EXPECT_FALSE(m_mail.has_value());
}

TEST_F(SaveFrameTest, PendingEditsReadTheMailSettingsAndRunTheViewsSection) {
    m_rows.SetLayout("60;200;150;", "0;1;2;");
    // Setting names are matched case-sensitively, so SMTPLOGINNAME is ignored, and the later of
    // two serverName rows wins.
    m_session.AnswerRows("FROM `config`", {{"smtpHost", "mail.example"},
                                           {"smtpPort", "587"},
                                           {"SMTPLOGINNAME", "ignored"},
                                           {"smtpLoginName", "mailer"},
                                           {"serverName", "first"},
                                           {"serverName", "Telephely"}});
    EXPECT_TRUE(Save());
    EXPECT_EQ(m_session.Statements(), (std::vector<std::string>{kLayoutStored, MailSettingsStatement()}));
    EXPECT_EQ(m_prompter.Questions(), std::vector<std::string>{"yes/no/cancel: save?"});
    ASSERT_TRUE(m_mail.has_value());
    EXPECT_EQ(m_mail->smtpHost, "mail.example");
    EXPECT_EQ(m_mail->smtpPort, 587);
    EXPECT_EQ(m_mail->smtpLoginName, "mailer");
    EXPECT_EQ(m_mail->serverName, "Telephely");
    EXPECT_EQ(m_messages.Shown(), std::vector<std::string>{"notice: A változások mentésre kerültek!"});
}

TEST_F(SaveFrameTest, WithoutMailRowsTheMailerTakesTheDefaults) {
    // With no config rows the mailer gets an empty host, port 25, no login name and the built-in
    // server name. An empty host means HasServer is false.
    EXPECT_TRUE(Save());
    ASSERT_TRUE(m_mail.has_value());
    EXPECT_EQ(m_mail->smtpHost, "");
    EXPECT_EQ(m_mail->smtpPort, 25);
    EXPECT_EQ(m_mail->smtpLoginName, "");
    EXPECT_EQ(m_mail->serverName, "Korvanta Server");
    EXPECT_FALSE(CChangeNoticeMailer(*m_mail).HasServer());
}

TEST(MailSettings, PortsThatAreNoPortReadAsZero) {
    // Text that is not a number, a value above the 16-bit port range, or an empty string all read
    // as port 0.
    const std::pair<const char*, std::uint16_t> cases[] = {{"587", 587}, {"abc", 0}, {"70000", 0}, {"", 0}};
    for (const auto& [text, port] : cases) {
        MailSettings settings;
        ApplyMailSettingRow(settings, ResultRow({"smtpPort", text}));
        EXPECT_EQ(settings.smtpPort, port) << text;
    }
}

} // namespace
