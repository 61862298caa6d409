// The ticket issuing panel on the stand-in: a group of the test's own picked through its three path
// levels shows its price and switches the panel to items by quantity, and the issue button adds the
// items to the ticket being built.
#include "common/OperatorSession.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/issuing/IIssuingDesk.h"
#include "guest/ticket/CGuestFeeRow.h"
#include "guest/ticket/GuestTicketReading.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/guest/ScriptedIssuingDesk.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "ui/buttons/CSkinnedButton.h"

#include <gtest/gtest.h>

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
        m_database.Execute(
            "INSERT INTO `doorgroups` (`name`, `guestUnitPrice`, `guestBaseUnits`, "
            "`guestMinGroupMembers`, `guestValidForDays`, `guestNumAccessRights`, `defaultProgramId`) "
            "SELECT '" +
            m_name +
            " / Bérlés / Napozóágy', 1500, 0, 1, 1, 2, `defaultProgramId` FROM `doorgroups` "
            "WHERE `id`=10");
        m_group = m_database.QueryValue("SELECT LAST_INSERT_ID()");
        m_database.Execute(
            "INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) SELECT " +
            m_group + ", `attributeId`, `value` FROM `doorgroup_extraattributes` WHERE `doorGroupId`=10");
        m_cleanup.Add("DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId`=" + m_group);
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + m_group);
        m_cleanup.Add("DELETE FROM `guests` WHERE `doorGroup`=" + m_group);
        m_cleanup.Add(
            "DELETE FROM `eventlist` WHERE `event`=65 AND `guestId` IN (SELECT `id` FROM `guests` WHERE "
            "`doorGroup`=" +
            m_group + ")");
    }
    void TearDown() override { g_serverConnection.Disconnect(); }

    // Picks the entry as the operator does, which runs the level's change handler.
    static void Choose(QComboBox* combo, const std::string& text) {
        const int index = combo->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }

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

} // namespace
