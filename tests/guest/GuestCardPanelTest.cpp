// The visitors' registration panel on the stand-in: a group of the test's own picked through its
// three path levels sets the validity, an issuer door of the test's own is programmed with the visitor
// (plate normalised, note extended, no host) once the typed host is one the panel knows, and the
// door's reset keeps the plate; a group whose path is too long for its field is the field's tooltip.
#include "common/DoorAddress.h"
#include "common/SecureRandom.h"
#include "guest/cards/HostChoice.h"
#include "guest/cards/IssuerDoor.h"
#include "guest/issuing/IssuingLists.h"
#include "guest/registration/CGuestClientDlg.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/ui/ReadOnlyFieldChecks.h"
#include "ui/buttons/CSkinnedButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRect>
#include <QTest>

namespace {

class GuestCardPanel : public testing::Test {
protected:
    void SetUp() override {
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info);
        // The name's three parts, joined by " / ", are the three levels the tests pick. Two valid
        // days make the validity end at 23:59:59 of tomorrow, as the first test expects.
        m_database.Execute("INSERT INTO `doorgroups` (`name`, `guestValidForDays`) VALUES ('" + m_name +
                           " / Iroda / Vendég', 2)");
        // In MySQL, LAST_INSERT_ID belongs to the connection, so it is read through the same
        // m_database that ran the insert.
        m_group = m_database.QueryValue("SELECT LAST_INSERT_ID()");
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + m_group);
        // On a bus of the guest card tests, apart from the demo's doors.
        const std::uint64_t node = m_database.ClaimFree(0, 256, [this](std::uint64_t candidate) {
            return "INSERT INTO `doors` (`id`, `name`, `type`, `guestEntry`) VALUES (" +
                   std::to_string(PackDoorId(static_cast<unsigned>(candidate), 1, 1018, 0)) + ", '" + m_name +
                   "', 26, 1)";
        });
        // Packed with the same arguments as in the lambda, so m_door equals the id of the inserted
        // row.
        m_door = PackDoorId(static_cast<unsigned>(node), 1, 1018, 0);
        m_cleanup.Add("DELETE FROM `doors` WHERE `id`=" + std::to_string(m_door));
        // Programming and resetting the door leave rows in `clientqueries` that hold the statement
        // text. Any such row that mentions `doors` and this door's id is removed along with the
        // door.
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `query` LIKE '%`doors`%' AND `query` LIKE '%" +
                      std::to_string(m_door) + "%'");
    }
    void TearDown() override { g_serverConnection.Disconnect(); }

    // Picks the entry whose whole text matches. A missing entry fails the test, but ASSERT only
    // returns from this helper, so the combo keeps its former choice and the test goes on to fail
    // at later checks.
    static void Choose(QComboBox* combo, const std::string& text) {
        const int index = combo->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }

    // One row of seven columns: group, name, note, plate, host firm, host person and valid-to. The
    // refusal check reads `guestDoorGroup` at (0,0).
    std::vector<std::vector<std::string>> DoorRow() {
        return m_database.Query(
            "SELECT `guestDoorGroup`, `guestName`, `guestNote`, `guestLicensePlate`, "
            "`guestTargetFirm`, `guestTargetPerson`, `guestValidTo` FROM `doors` WHERE `id`=" +
            std::to_string(m_door));
    }

    // Gives the text of the newest message box shown, or an empty string when none has been shown.
    // It is the only view the tests get of the panel's answers.
    std::string LastText() const {
        return m_boxes.Shown().empty() ? std::string() : m_boxes.Shown().back().text;
    }

    // Declaration order matters: m_database is built from m_info, and m_cleanup from m_database.
    // Members are destroyed in reverse order, so m_cleanup goes while m_database still exists.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    plat::ScriptedMessageBox m_boxes;
    // Unique per run, so this test's rows can be told apart from rows of the same kind that other
    // suites write.
    std::string m_name = DevServerDatabase::UniqueName("Regisztráció");
    // The inserted group's id as the text MySQL returned. It is used as is in SQL and through
    // std::stoul as a number.
    std::string m_group;
    std::uint32_t m_door = 0;
};

TEST_F(GuestCardPanel, AVisitorIsRegisteredAtTheChosenIssuerDoor) {
    CGuestClientDlg panel;
    // Called directly, rather than through show(), which the second test uses to read its lists.
    panel.ReloadDoorGroups();
    panel.LoadHostFirmsAndPersons();
    Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel1), m_name);
    Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel2), "Iroda");
    Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel3), "Vendég");
    // The field holds the chosen group's id together with its whole path, not only the last level.
    const std::string groupText =
        BracketedIdText(static_cast<std::uint32_t>(std::stoul(m_group)), m_name + " / Iroda / Vendég");
    EXPECT_EQ(panel.ItemAs<QLineEdit>(CGuestClientDlg::kIdGroupText)->text().toStdString(), groupText);
    // guestValidForDays 2 counts today as the first day: from a current date of 2030-03-04, the
    // last day is 2030-03-05 23:59:59.
    const QString lastDay =
        QDate::currentDate().addDays(1).toString(Qt::ISODate) + QStringLiteral(" 23:59:59");
    EXPECT_EQ(panel.ItemAs<QDateTimeEdit>(CGuestClientDlg::kIdValidTo)->text(), lastDay);

    // A random plate with a dash and lower-case letters, e.g. "zq-417", so that the normalisation
    // shows. value_or(7) keeps the test running when no random number is returned.
    const std::string plate = "zq-" + std::to_string(SecureRandomUint32().value_or(7) % 10000);
    auto* person = panel.ItemAs<QComboBox>(CGuestClientDlg::kIdHostPerson);
    // Suites beside this one add and remove groups: a click that finds the list changed is refused
    // and the choice made again, as the operator would.
    const auto registerWithHost = [&](const QString& host) {
        // Up to ten tries. If every try meets the changed-list message, the lambda returns anyway
        // and the checks below fail on that message.
        for (int attempt = 0; attempt < 10; ++attempt) {
            Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel1), m_name);
            Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel2), "Iroda");
            Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel3), "Vendég");
            Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdIssuer), BracketedIdText(m_door, m_name));
            panel.ItemAs<QLineEdit>(CGuestClientDlg::kIdLicensePlate)->setText(QString::fromStdString(plate));
            panel.ItemAs<QLineEdit>(CGuestClientDlg::kIdNote)->setText(QString::fromUtf8("Tárgyalás"));
            panel.ItemAs<QLineEdit>(CGuestClientDlg::kIdName)->setText(QString::fromUtf8("Vendég Vilma"));
            // Entry 0 is "-". The host is then typed as the combo's edit text, which the panel has
            // to match against its list.
            person->setCurrentIndex(0);
            person->setEditText(host);
            panel.ItemAs<CSkinnedButton>(CGuestClientDlg::kIdRegisterAtIssuer)->click();
            // Any other message, or none at all, ends the retries; the caller checks which one it
            // was.
            if (LastText() != "A választható csoportok listája megváltozott!")
                return;
        }
    };

    // A host typed that the panel does not list is refused before anything is written.
    registerWithHost(QString::fromUtf8("Senki Sándor"));
    // The refusal comes before the door is written, so its group still reads "0".
    EXPECT_EQ(LastText(), kHostPersonNotFoundMessage);
    EXPECT_EQ(DoorRow().at(0).at(0), "0");

    // "-" is the no-host entry, so the host firm and person are written as 0.
    registerWithHost(QStringLiteral("-"));
    EXPECT_EQ(LastText(), kHoldCardMessage);
    std::string normalised;
    // The expected plate drops the dashes and upper-cases the letters, so "zq-417" becomes
    // "ZQ417". The note keeps the plate as it was typed.
    for (const char c : plate)
        if (c != '-')
            normalised += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(DoorRow(), (std::vector<std::vector<std::string>>{{m_group, "Vendég Vilma",
                                                                 "Tárgyalás; Rendszám: " + plate, normalised,
                                                                 "0", "0", lastDay.toStdString()}}));
    // The panel shows the normalised plate back in its own field.
    EXPECT_EQ(panel.ItemAs<QLineEdit>(CGuestClientDlg::kIdLicensePlate)->text().toStdString(), normalised);

    // The reset clears group, name, note and validity but keeps plate, firm and person, while the
    // panel empties its plate field.
    panel.ItemAs<CSkinnedButton>(CGuestClientDlg::kIdResetIssuer)->click();
    EXPECT_EQ(LastText(), kIssuerResetMessage);
    EXPECT_EQ(DoorRow(), (std::vector<std::vector<std::string>>{
                             {"0", "", "", normalised, "0", "0", "0000-00-00 00:00:00"}}));
    EXPECT_TRUE(panel.ItemAs<QLineEdit>(CGuestClientDlg::kIdLicensePlate)->text().isEmpty());
}

// Where each control of a panel stands.
std::vector<QRect> PlacesOf(const QWidget& panel) {
    std::vector<QRect> places;
    // Direct children only, in findChildren order. The comparison below holds because the same
    // panel is measured both times.
    for (const QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.push_back(control->geometry());
    return places;
}

TEST_F(GuestCardPanel, AGroupPathTooLongForItsFieldIsItsTooltipAndThePanelOpenedAgainKeepsItsPlaces) {
    // Three levels again, with a last level long enough that the group field cannot show the
    // bracketed id together with the path.
    const std::string path = m_name + " / Csoportos / Iskolai csoportok délutáni turnusa";
    const std::string shortName = DevServerDatabase::UniqueName("Rövid");
    std::vector<std::string> groups;
    // Both groups are written before the panel is shown, because showing it is what reads the
    // lists.
    for (const std::string& name : {path, shortName}) {
        m_database.Execute("INSERT INTO `doorgroups` (`name`, `guestValidForDays`) VALUES ('" + name +
                           "', 1)");
        groups.push_back(m_database.QueryValue("SELECT LAST_INSERT_ID()"));
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + groups.back());
    }
    CGuestClientDlg panel;
    panel.show(); // reads its lists
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel1), m_name);
    Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel2), "Csoportos");
    Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel3), "Iskolai csoportok délutáni turnusa");
    auto* field = panel.ItemAs<QLineEdit>(CGuestClientDlg::kIdGroupText);
    const QString text =
        QString::fromStdString(BracketedIdText(static_cast<std::uint32_t>(std::stoul(groups[0])), path));
    ASSERT_EQ(field->text(), text);
    // The tooltip and the accessible description carry the whole text while it is cut off; after
    // the short group is chosen, both are empty.
    EXPECT_FALSE(ShowsWholeText(*field)) << "the panel has no room for it";
    EXPECT_EQ(field->toolTip(), text);
    EXPECT_EQ(field->accessibleDescription(), text);
    EXPECT_EQ(field->accessibleName(), QString::fromUtf8("Választott csoport"));
    // Cursor position 0 keeps the field scrolled to its start, so the id is what stays visible.
    EXPECT_EQ(field->cursorPosition(), 0) << "the id shows, not the end";
    EXPECT_EQ(FieldOutOfPlace(*field), std::vector<std::string>{});

    // Taken while the long path is shown; after hide and show, both the size and the places must
    // be equal.
    const QSize size = panel.size();
    const std::vector<QRect> places = PlacesOf(panel);
    panel.hide();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.size(), size);
    EXPECT_EQ(PlacesOf(panel), places);

    // Choosing the short group at level 1 alone puts it in the field, as the next check asserts.
    Choose(panel.ItemAs<QComboBox>(CGuestClientDlg::kIdGroupLevel1), shortName);
    ASSERT_EQ(field->text().toStdString(),
              BracketedIdText(static_cast<std::uint32_t>(std::stoul(groups[1])), shortName));
    EXPECT_TRUE(ShowsWholeText(*field));
    EXPECT_TRUE(field->toolTip().isEmpty()) << "no earlier path stays";
    EXPECT_TRUE(field->accessibleDescription().isEmpty());
}

} // namespace
