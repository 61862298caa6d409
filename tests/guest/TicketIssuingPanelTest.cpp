// The ticket issuing panel on the stand-in: a group of the test's own picked through its three path
// levels shows its price and switches the panel to items by quantity, and the issue button adds the
// items to the ticket being built.
#include "common/OperatorSession.h"
#include "common/SecureRandom.h"
#include "guest/issuing/BarcodeIssuing.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/issuing/IGuestPanelLink.h"
#include "guest/issuing/IIssuingDesk.h"
#include "guest/issuing/IssuingLists.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/ticket/CGuestFeeRow.h"
#include "guest/ticket/GuestTicketReading.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/guest/ScriptedIssuingDesk.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/ui/ReadOnlyFieldChecks.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// The number in a list entry's leading "[...]".
unsigned long BracketedNumber(const QString& entry) {
    const qsizetype close = entry.indexOf(QLatin1Char(']'));
    return entry.startsWith(QLatin1Char('[')) && close > 1 ? entry.mid(1, close - 1).toULong() : 0;
}

class TicketIssuingPanel : public testing::Test {
protected:
    void SetUp() override {
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info);
        // Ready for the tourism data service as the demo's day ticket is: the same program and
        // attributes. Groups other suites add beside this one are not, so the list stays as it is.
        m_group = AddGroup(m_name + " / Bérlés / Napozóágy");
    }
    void TearDown() override {
        g_serverConnection.Disconnect();
        g_guestFeeRows.clear();
        g_guestTicketId = 0;
        for (const plat::MessageRequest& box : m_unexpectedBoxes.Shown())
            ADD_FAILURE() << "a box no case expected: " << box.text;
    }

    // A group of the path with the demo's day ticket's program and attributes and the fee columns given
    // (by default a day ticket's); removed with its guests and their events when the test ends.
    std::string AddGroup(const std::string& path,
                         const std::string& feeColumns = "`guestUnitPrice`, `guestBaseUnits`, "
                                                         "`guestMinGroupMembers`, `guestValidForDays`, "
                                                         "`guestNumAccessRights`",
                         const std::string& feeValues = "1500, 0, 1, 1, 2") {
        m_database.Execute("INSERT INTO `doorgroups` (`name`, " + feeColumns +
                           ", `defaultProgramId`) SELECT '" + path + "', " + feeValues +
                           ", `defaultProgramId` FROM `doorgroups` WHERE `id`=10");
        const std::string group = m_database.QueryValue("SELECT LAST_INSERT_ID()");
        m_database.Execute(
            "INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) SELECT " +
            group + ", `attributeId`, `value` FROM `doorgroup_extraattributes` WHERE `doorGroupId`=10");
        m_cleanup.Add("DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId`=" + group);
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + group);
        m_cleanup.Add("DELETE FROM `guests` WHERE `doorGroup`=" + group);
        m_cleanup.Add("DELETE FROM `eventlist` WHERE `event`=65 AND `guestId` IN (SELECT `id` FROM `guests` "
                      "WHERE `doorGroup`=" +
                      group + ")");
        return group;
    }

    // Picks the test's group (or another of its level 3 entries) through its three levels.
    static void ChooseTheGroup(CBarcodeClientDlg& panel, const std::string& name,
                               const std::string& item = "Napozóágy") {
        Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel1), name);
        Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel2), "Bérlés");
        Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel3), item);
    }

    // Issues one item of the chosen group under the name; how many rows of that name there are then.
    std::string IssueOne(CBarcodeClientDlg& panel, const char* name) {
        panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdFirstNumber)->setText(QStringLiteral("1"));
        panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdGuestName)->setText(QString::fromUtf8(name));
        panel.ItemAs<CSkinnedButton>(CBarcodeClientDlg::kIdIssueBarcodes)->click();
        return m_database.QueryValue("SELECT COUNT(*) FROM `guests` WHERE `doorGroup`=" + m_group +
                                     " AND `name`='" + name + "'");
    }

    // Picks the entry as the operator does, which runs the level's change handler.
    static void Choose(QComboBox* combo, const std::string& text) {
        const int index = combo->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }

    // Takes the boxes a case shows where it holds no box of its own: one is a failure, never a wait.
    plat::ScriptedMessageBox m_unexpectedBoxes;
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    std::string m_name = DevServerDatabase::UniqueName("Panel");
    std::string m_group;
};

TEST_F(TicketIssuingPanel, AGroupPickedByItsLevelsIsIssuedByQuantity) {
    CBarcodeClientDlg panel;
    ScriptedIssuingDesk desk;
    panel.SetIssuingDesk(&desk);
    panel.ReloadLists(false);
    auto* groupText = panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdGroupText);
    Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel1), m_name);
    Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel2), "Bérlés");
    Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel3), "Napozóágy");
    ASSERT_NE(panel.SelectedGroup(), nullptr);
    EXPECT_EQ(groupText->text().toStdString(), "[" + std::string(10 - m_group.size(), '0') + m_group + "] " +
                                                   m_name + " / Bérlés / Napozóágy");
    EXPECT_TRUE(panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdPrice)
                    ->text()
                    .endsWith(QStringLiteral(" (2 alkalom)")));
    EXPECT_TRUE(panel.Item(CBarcodeClientDlg::kIdSecondNumber)->isHidden()) << "items go by quantity";
    EXPECT_EQ(panel.ItemAs<QGroupBox>(CBarcodeClientDlg::kIdBarcodeBox)->title(),
              QString::fromUtf8("Kiadandó mennyiség"));
    EXPECT_FALSE(panel.Item(CBarcodeClientDlg::kIdIssueType)->isEnabled());
    EXPECT_TRUE(panel.Item(CBarcodeClientDlg::kIdIssueBarcodes)->isEnabled());

    panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdFirstNumber)->setText(QStringLiteral("2"));
    panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdGuestName)->setText(QString::fromUtf8("Napozó Nóra"));
    panel.ItemAs<CSkinnedButton>(CBarcodeClientDlg::kIdIssueBarcodes)->click();
    EXPECT_TRUE(desk.told.empty());
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `guests` WHERE `doorGroup`=" + m_group +
                                    " AND `name`='Napozó Nóra' AND `numAccessRights`=2"),
              "2");
    EXPECT_TRUE(panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdFirstNumber)->text().isEmpty());
    // The group stays chosen after the click's own reload.
    EXPECT_EQ(panel.SelectedGroup()->id, static_cast<std::uint32_t>(std::stoul(m_group)));
}

// The issued items carry the program the operator chose, not the group's default; and a ticket
// whose base fee is paid takes no new item, whichever button issues it.
TEST_F(TicketIssuingPanel, ItemsCarryTheChosenProgramAndAPaidTicketTakesNone) {
    CBarcodeClientDlg panel;
    ScriptedIssuingDesk desk;
    panel.SetIssuingDesk(&desk);
    panel.ReloadLists(false);
    Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel1), m_name);
    Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel2), "Bérlés");
    Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel3), "Napozóágy");
    ASSERT_NE(panel.SelectedGroup(), nullptr);
    auto* program = panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdProgram);
    ASSERT_GE(program->count(), 2) << "the demo site offers more than one program";
    const std::string defaultProgram =
        m_database.QueryValue("SELECT `defaultProgramId` FROM `doorgroups` WHERE `id`=" + m_group);
    int other = 0;
    while (other < program->count() &&
           std::to_string(BracketedNumber(program->itemText(other))) == defaultProgram)
        ++other;
    ASSERT_LT(other, program->count());
    program->setCurrentIndex(other);
    const std::string chosen = std::to_string(BracketedNumber(program->itemText(other)));

    const auto issue = [&](const char* name) {
        panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdFirstNumber)->setText(QStringLiteral("1"));
        panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdGuestName)->setText(QString::fromUtf8(name));
        panel.ItemAs<CSkinnedButton>(CBarcodeClientDlg::kIdIssueBarcodes)->click();
        return m_database.QueryValue("SELECT COUNT(*) FROM `guests` WHERE `doorGroup`=" + m_group +
                                     " AND `name`='" + name + "' AND `programId`=" + chosen);
    };
    EXPECT_EQ(issue("Program Péter"), "1");

    CGuestFeeRow paid;
    paid.guestId = 1;
    paid.basePaid = true;
    g_guestFeeRows = {paid};
    plat::ScriptedMessageBox box;
    EXPECT_EQ(issue("Fizetett Ferenc"), "0");
    panel.OnClickedIssueCard();
    g_guestFeeRows.clear();
    ASSERT_EQ(box.Shown().size(), 2U);
    for (const plat::MessageRequest& shown : box.Shown())
        EXPECT_EQ(shown.text, "Fizetett alapdíjú csoporthoz nem adható új tétel!");
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `guests` WHERE `doorGroup`=" + m_group +
                                    " AND `name` LIKE 'Fizetett%'"),
              "0");
}

// The chosen group's field shows a path too long for it from its id, not its end, and whole in its
// tooltip and accessible description, which a group that fits clears.
TEST_F(TicketIssuingPanel, AGroupPathTooLongForItsFieldIsItsTooltipUntilAShortOneIsChosen) {
    const std::string item = "Iskolai csoportok délutáni turnusa";
    const std::string group = AddGroup(m_name + " / Bérlés / " + item);
    const std::string shortName = DevServerDatabase::UniqueName("Rövid");
    const std::string shortGroup = AddGroup(shortName);
    CBarcodeClientDlg panel;
    panel.ReloadLists(false);
    ChooseTheGroup(panel, m_name, item);
    auto* field = panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdGroupText);
    const QString text = QString::fromStdString(
        BracketedIdText(static_cast<std::uint32_t>(std::stoul(group)), m_name + " / Bérlés / " + item));
    ASSERT_EQ(field->text(), text);
    EXPECT_FALSE(ShowsWholeText(*field)) << "the panel has no room for it";
    EXPECT_EQ(field->cursorPosition(), 0) << "the id shows, not the end";
    EXPECT_EQ(field->toolTip(), text);
    EXPECT_EQ(field->accessibleDescription(), text);
    EXPECT_EQ(field->accessibleName(), QString::fromUtf8("Választott csoport"));
    EXPECT_EQ(FieldOutOfPlace(*field), std::vector<std::string>{});

    Choose(panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdGroupLevel1), shortName);
    ASSERT_EQ(field->text().toStdString(),
              BracketedIdText(static_cast<std::uint32_t>(std::stoul(shortGroup)), shortName));
    EXPECT_TRUE(ShowsWholeText(*field));
    EXPECT_TRUE(field->toolTip().isEmpty()) << "no earlier path stays";
    EXPECT_TRUE(field->accessibleDescription().isEmpty());
}

// Every reload lists the programs just read, also when the groups stayed as they were: a program
// added on the server moves the others down, and the chosen group's program is still the one shown,
// chosen by its id, not by a place that now holds another program.
TEST_F(TicketIssuingPanel, ProgramsAreRefilledOnEveryReloadAndTheChoiceKeptByItsId) {
    CBarcodeClientDlg panel;
    panel.ReloadLists(false);
    ChooseTheGroup(panel, m_name);
    auto* program = panel.ItemAs<QComboBox>(CBarcodeClientDlg::kIdProgram);
    const std::string defaultProgram =
        m_database.QueryValue("SELECT `defaultProgramId` FROM `doorgroups` WHERE `id`=" + m_group);
    const QString chosen = program->currentText();
    ASSERT_EQ(std::to_string(BracketedNumber(chosen)), defaultProgram) << "the group shows its own program";
    const int count = program->count();
    // Ready as the group's program is, and listed before it: programs go by activity, then by name.
    const std::string name = DevServerDatabase::UniqueName("0 Új program");
    m_database.Execute(
        "INSERT INTO `ts_programs` (`name`, `type`, `category`, `frequency`, `active`) SELECT '" + name +
        "', `type`, `category`, `frequency`, `active` FROM `ts_programs` WHERE `id`=" + defaultProgram);
    m_cleanup.Add("DELETE FROM `ts_programs` WHERE `id`=" + m_database.QueryValue("SELECT LAST_INSERT_ID()"));

    ASSERT_FALSE(panel.ReloadLists(false)) << "the groups are the same";
    EXPECT_EQ(program->count(), count + 1);
    const int addedAt = program->findText(QString::fromStdString(name), Qt::MatchContains);
    ASSERT_GE(addedAt, 0) << "the new program is offered";
    EXPECT_LT(addedAt, program->currentIndex());
    EXPECT_EQ(program->currentText(), chosen);
}

// An item issued right after an event of another guest was double-clicked joins the ticket now
// shown, not the one shown before it; and a ticket whose base fee is paid, once shown, takes no item
// from the issuing panel at once, before any refresh of the guest payment panel.
TEST_F(TicketIssuingPanel, AnItemIssuedAfterADoubleClickJoinsTheTicketShown) {
    // Two tickets of one guest each, the guest's card of the test's group.
    const auto ticketOf = [&](const std::string& guestName) {
        m_database.Execute("INSERT INTO `users` (`name`, `guest`, `doorGroupId`) VALUES ('" + guestName +
                           "', 1, " + m_group + ")");
        const std::string user = m_database.QueryValue("SELECT LAST_INSERT_ID()");
        m_cleanup.Add("DELETE FROM `users` WHERE `id`=" + user);
        m_database.Execute(
            "INSERT INTO `guests` (`time`, `userId`, `name`, `doorGroup`, `arrived`, `linkTo`, "
            "`programId`) VALUES (NOW(), " +
            user + ", '" + guestName + "', " + m_group + ", NOW(), 0, 1)");
        return std::pair{user, m_database.QueryValue("SELECT LAST_INSERT_ID()")};
    };
    const auto [previousUser, previousTicket] = ticketOf("Előző Elek");
    const auto [shownUser, shownTicket] = ticketOf("Mostani Mária");

    // The events view's rows of the two guests, as the view marks guests' events.
    CMyListCtrl events;
    int column = 0;
    for (const int id :
         {EVENTLIST_COL_DATETIME, EVENTLIST_COL_EVENT, EVENTLIST_COL_USER, EVENTLIST_COL_DOORGROUP})
        events.InsertColumnWithId(column++, {std::to_string(id)}, 80, id);
    const auto eventOf = [&](const std::string& user) {
        const int row = events.InsertItem(events.GetItemCount(), "");
        events.SetItemTextById(row, EVENTLIST_COL_DATETIME, "2099-12-31 23:59:59");
        events.SetItemTextById(row, EVENTLIST_COL_EVENT, "[065] Vendég tétel kiadva");
        events.SetItemTextById(row, EVENTLIST_COL_USER, "[" + user + ", 12345] ");
        events.SetItemTextById(row, EVENTLIST_COL_DOORGROUP, "[" + m_group + "] " + m_name);
        events.SetRowFlags(row, ROWFLAG_CHANGED);
        return row;
    };
    const int previousEvent = eventOf(previousUser);
    const int shownEvent = eventOf(shownUser);

    CGuestInfoDlg guestPanel;
    CBarcodeClientDlg panel;
    ScriptedIssuingDesk desk;
    panel.SetIssuingDesk(&desk);
    panel.SetGuestPanel([&guestPanel]() -> IGuestPanelLink* { return &guestPanel; });
    panel.ReloadLists(false);
    ChooseTheGroup(panel, m_name);
    ASSERT_NE(panel.SelectedGroup(), nullptr);

    // The previous ticket has been shown long enough for the timer's refresh.
    ASSERT_TRUE(guestPanel.ShowTicketForEventRow(events, previousEvent));
    guestPanel.Refresh();
    ASSERT_EQ(std::to_string(guestPanel.LastGuestId()), previousTicket);
    ASSERT_TRUE(guestPanel.ShowTicketForEventRow(events, shownEvent));
    ASSERT_EQ(IssueOne(panel, "Hozzáadott Hanna"), "1");
    EXPECT_EQ(m_database.QueryValue("SELECT `linkTo` FROM `guests` WHERE `doorGroup`=" + m_group +
                                    " AND `name`='Hozzáadott Hanna'"),
              shownTicket);

    m_database.Execute("UPDATE `guests` SET `basePayed`=1 WHERE `id`=" + shownTicket);
    ASSERT_TRUE(guestPanel.ShowTicketForEventRow(events, previousEvent));
    guestPanel.Refresh();
    plat::ScriptedMessageBox box;
    ASSERT_TRUE(guestPanel.ShowTicketForEventRow(events, shownEvent));
    EXPECT_EQ(IssueOne(panel, "Fizetett Ferenc"), "0");
    ASSERT_EQ(box.Shown().size(), 1U);
    EXPECT_EQ(box.Shown()[0].text, "Fizetett alapdíjú csoporthoz nem adható új tétel!");
}

// A barcode run in which the operator chose to show an already activated code's ticket leaves that
// ticket in the guest payment panel, and the item issued next joins it, not the run's own chain; a
// run that showed none, the question declined or the ticket not found, hands its chain to the panel.
TEST_F(TicketIssuingPanel, AnItemIssuedAfterARunThatShowedATicketJoinsTheTicketShown) {
    // Pre-printed codes are activated into a group with a base fee, beside the test's item group.
    AddGroup(m_name + " / Bérlés / Karszalag",
             "`guestUnitPrice`, `guestBaseUnits`, `guestMaxUnits`, `guestMinGroupMembers`, "
             "`guestValidForDays`",
             "1500, 1, 1, 1, 1");

    // Three pre-printed tickets of consecutive codes: the first and the third not yet activated, the
    // second activated into a ticket of its own.
    // Codes of no card yet, drawn from the whole ten-digit range so that runs beside this one (and
    // rows a killed run left) hold others.
    std::uint32_t first = 0;
    for (int draw = 0; draw < 100 && first == 0; ++draw) {
        const std::uint32_t candidate = 1000000000u + SecureRandomUint32().value_or(0) % 3000000000u;
        const std::string codes = std::to_string(candidate) + ", " + std::to_string(candidate + 1) + ", " +
                                  std::to_string(candidate + 2);
        if (m_database.QueryValue("SELECT COUNT(*) FROM `users` WHERE `cardCode` IN (" + codes +
                                  ") OR `cardCode2` IN (" + codes + ")") == "0")
            first = candidate;
    }
    ASSERT_NE(first, 0u) << "no free card codes";
    const auto holderOf = [&](std::uint32_t code) {
        m_database.Execute("INSERT INTO `users` (`name`, `cardCode`, `guest`, `isTicket`) VALUES "
                           "('Előnyomott jegy', " +
                           std::to_string(code) + ", 1, 1)");
        const std::string user = m_database.QueryValue("SELECT LAST_INSERT_ID()");
        m_cleanup.Add("DELETE FROM `users` WHERE `id`=" + user);
        return user;
    };
    const std::string freshUser = holderOf(first);
    const std::string activatedUser = holderOf(first + 1);
    const std::string laterUser = holderOf(first + 2);
    m_database.Execute("INSERT INTO `guests` (`time`, `userId`, `name`, `doorGroup`, `arrived`, `linkTo`, "
                       "`programId`) VALUES (NOW(), " +
                       activatedUser + ", 'Aktivált Anna', " + m_group + ", NOW(), 0, 1)");
    const std::string shownTicket = m_database.QueryValue("SELECT LAST_INSERT_ID()");

    // The program's own desk: its question goes to the guest payment panel's ticket.
    CGuestInfoDlg guestPanel;
    CBarcodeClientDlg panel;
    panel.SetGuestPanel([&guestPanel]() -> IGuestPanelLink* { return &guestPanel; });
    panel.ReloadLists(false);
    plat::ScriptedMessageBox box;
    const auto activate = [&](std::uint32_t code, const char* count, plat::MessageAnswer answer) {
        ChooseTheGroup(panel, m_name, "Karszalag");
        ASSERT_FALSE(panel.Item(CBarcodeClientDlg::kIdSecondNumber)->isHidden()) << "pre-printed codes";
        box.QueueAnswer(answer);
        panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdFirstNumber)->setText(QString::number(code));
        panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdSecondNumber)->setText(QString::fromUtf8(count));
        panel.ItemAs<CSkinnedButton>(CBarcodeClientDlg::kIdIssueBarcodes)->click();
    };

    activate(first, "2", plat::MessageAnswer::No);
    const std::string runRow = m_database.QueryValue("SELECT `id` FROM `guests` WHERE `userId`=" + freshUser);
    EXPECT_EQ(std::to_string(guestPanel.LastGuestId()), runRow) << "declined: the run's chain";
    EXPECT_EQ(g_guestTicketId, 0U);

    activate(first + 1, "1", plat::MessageAnswer::Yes);
    ASSERT_EQ(std::to_string(g_guestTicketId), shownTicket);
    EXPECT_EQ(std::to_string(guestPanel.LastGuestId()), shownTicket);
    ChooseTheGroup(panel, m_name);
    ASSERT_EQ(IssueOne(panel, "Hozzáadott Hanna"), "1");
    EXPECT_EQ(m_database.QueryValue("SELECT `linkTo` FROM `guests` WHERE `doorGroup`=" + m_group +
                                    " AND `name`='Hozzáadott Hanna'"),
              shownTicket);
    ASSERT_EQ(box.Shown().size(), 2U);
    for (const plat::MessageRequest& shown : box.Shown())
        EXPECT_EQ(shown.text, kAlreadyActivatedQuestion);

    // Yes, but the guest payment panel found no ticket for the code: the run's chain, as after a No.
    ScriptedIssuingDesk desk;
    desk.showTicket = false;
    panel.SetIssuingDesk(&desk);
    ChooseTheGroup(panel, m_name, "Karszalag");
    panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdFirstNumber)->setText(QString::number(first + 1));
    panel.ItemAs<QLineEdit>(CBarcodeClientDlg::kIdSecondNumber)->setText(QStringLiteral("2"));
    panel.ItemAs<CSkinnedButton>(CBarcodeClientDlg::kIdIssueBarcodes)->click();
    EXPECT_EQ(desk.shownCodes, std::vector<std::uint32_t>{first + 1});
    EXPECT_EQ(std::to_string(guestPanel.LastGuestId()),
              m_database.QueryValue("SELECT `id` FROM `guests` WHERE `userId`=" + laterUser))
        << "no ticket shown: the run's chain";
}

} // namespace
