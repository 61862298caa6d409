// Plate-only guests against the stand-in server: two-character plates are found by the full-text
// match, inactive holders lose a plate silently and without harm to their other plates, an active
// holder is listed and asked about first, the free plate guest whose validity ended first is reused
// and parked, and a parking ticket fills the plate and is deleted after use.
#include "common/SqlText.h"
#include "guest/plates/LicensePlate.h"
#include "guest/plates/PlateRegistration.h"
#include "net/CServerConnection.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/PrivateStandInDatabase.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StandInConnection.h"
#include "views/frame/CServerSqlSession.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class PlatesOnTheStandIn : public testing::Test {
protected:
    void SetUp() override {
        AimAtStandIn(m_connection, m_info);
        ASSERT_TRUE(m_connection.Connect());
    }

    // The event and guest rows of each user go before the user row itself.
    void TearDown() override {
        m_connection.Disconnect();
        for (const std::string& user : m_users) {
            m_database.Execute("DELETE FROM `eventlist` WHERE `userId`=" + user);
            m_database.Execute("DELETE FROM `guests` WHERE `userId`=" + user);
            m_database.Execute("DELETE FROM `users` WHERE `id`=" + user);
        }
    }

    std::string AddUser(const std::string& columns, const std::string& values) {
        m_database.Execute("INSERT INTO `users` (`name`, " + columns + ") VALUES ('Rendszám próba', " +
                           values + ")");
        // LAST_INSERT_ID is read on the same database handle as the insert, so it names the user
        // just added.
        m_users.push_back(m_database.QueryValue("SELECT LAST_INSERT_ID()"));
        return m_users.back();
    }

    std::string PlatesOf(const std::string& user) {
        return m_database.QueryValue("SELECT `licensePlate` FROM `users` WHERE `id`=" + user);
    }

    bool Release(const std::string& plate) {
        // Each call builds a new session on the fixture's connection.
        CServerSqlSession session(m_connection, 3);
        return ReleasePlateFromOtherUsers(nullptr, session, plate);
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    CServerConnection m_connection;
    plat::ScriptedMessageBox m_boxes;
    std::vector<std::string> m_users;
};

TEST_F(PlatesOnTheStandIn, InactiveHoldersLoseTheWholePlateSilently) {
    // The first holder has accessMode 0 and two plates, one of which contains "Q7"; only the whole
    // token may go.
    const std::string several = AddUser("`accessMode`, `licensePlate`", "0, 'Q7 KQ7W12'");
    const std::string one = AddUser("`accessMode`, `licensePlate`", "1, 'Q7'"); // validity over
    ASSERT_TRUE(Release("Q7"));
    // Neither holder counts as active, so no question is asked.
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(PlatesOf(several), "KQ7W12");
    EXPECT_EQ(PlatesOf(one), "");
}

TEST_F(PlatesOnTheStandIn, AnActiveHolderIsAskedAboutFirst) {
    const std::string active = AddUser("`accessMode`, `validFrom`, `validTo`, `licensePlate`",
                                       "1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', 'W8 JW8K34'");
    m_boxes.QueueAnswer(plat::MessageAnswer::No);
    EXPECT_FALSE(Release("W8"));
    EXPECT_EQ(PlatesOf(active), "W8 JW8K34");
    ASSERT_EQ(m_boxes.Shown().size(), 1U);
    // The message shows the holder's id zero-padded to ten digits inside brackets, so the expected
    // text is built the same way.
    char id[16];
    std::snprintf(id, sizeof id, "%010u", static_cast<unsigned>(std::stoul(active)));
    EXPECT_EQ(m_boxes.Shown()[0].text, "A megadott rendszám (W8) használatban van:\n\n[" + std::string(id) +
                                           "] 2020-01-01 00:00:00 .. 2099-12-31 23:59:59\n\n"
                                           "Kívánja folytatni a rendszámok törlésével?");
    EXPECT_EQ(m_boxes.Shown()[0].defaultButton, 1); // No

    // Answering Yes on a second release removes only the token "W8" and keeps "JW8K34".
    m_boxes.QueueAnswer(plat::MessageAnswer::Yes);
    EXPECT_TRUE(Release("W8"));
    EXPECT_EQ(PlatesOf(active), "JW8K34");
}

// The free plate guest is sought over the whole `users` table, where other suites leave guests without
// a card or a group, of the default (zero) validity, and where another registration would take this
// case's: the case has a database and a stand-in of its own. Its older guests that hold a card or a
// group without an end are not free.
TEST_F(PlatesOnTheStandIn, TheFreePlateGuestWhoseValidityEndedFirstIsReusedAndParked) {
    PrivateStandInDatabase own(m_info);
    own.Execute("INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`) VALUES ('" +
                EscapeSqlString(m_info.login) + "', '" + EscapeSqlString(m_info.password) +
                "', 1); "
                "INSERT INTO `doorgroups` (`id`, `name`, `parkingArea`) VALUES (7, 'Rendszám', 3); "
                "INSERT INTO `users` (`id`, `name`, `guest`, `accessMode`, `doorGroupId`, `cardCode`, "
                "`validTo`) VALUES "
                "(1, 'Kártyás', 1, 1, 0, 4711, '0000-00-00 00:00:00'), "
                "(2, 'Határozatlan', 1, 2, 7, 0, '0000-00-00 00:00:00'), "
                "(3, 'Régebbi', 1, 1, 0, 0, '1971-01-01 00:00:00'), "
                "(4, 'Újabb', 1, 0, 0, 0, '1972-01-01 00:00:00')");
    DevServerProcess::Options options;
    options.extraArguments = {"--database", own.Name()};
    DevServerProcess server(m_info, options);
    server.Start();
    CServerConnection connection;
    AimAtStandIn(connection, m_info, server.Port());
    ASSERT_TRUE(connection.Connect());
    // A copy of the environment's settings that points at the private database, for checking rows
    // directly.
    DevServerInfo ownInfo = m_info;
    ownInfo.database = own.Name();
    DevServerDatabase database(ownInfo);
    const std::string plate = "Q7X123";

    PlateGuest guest;
    guest.groupId = 7;
    guest.validFrom = "2026-05-04 00:00:00";
    guest.validTo = "2026-05-04 23:59:59";
    guest.name = "Szőke Őrs";
    guest.plate = plate;
    guest.note = "; Rendszám: " + plate;
    CServerSqlSession session(connection, 3);
    ASSERT_TRUE(RegisterGuestByPlate(nullptr, session, guest));
    EXPECT_TRUE(m_boxes.Shown().empty());
    // Only user 3 changes. It gets the plate, group 7 and the guest's end of validity. Its
    // enteredToArea and stayInArea become 3, the parkingArea of door group 7.
    EXPECT_EQ(database.Query("SELECT `id`, `licensePlate`, `doorGroupId`, `accessMode`, `validTo`, "
                             "`enteredToArea`, `stayInArea` FROM `users` ORDER BY `id`"),
              (std::vector<std::vector<std::string>>{{"1", "", "0", "1", "0000-00-00 00:00:00", "0", "0"},
                                                     {"2", "", "7", "2", "0000-00-00 00:00:00", "0", "0"},
                                                     {"3", plate, "7", "1", "2026-05-04 23:59:59", "3", "3"},
                                                     {"4", "", "0", "0", "1972-01-01 00:00:00", "0", "0"}}));
    // Exactly one guest row is written, for user 3, unlinked and marked as arrived.
    EXPECT_EQ(database.Query("SELECT `userId`, `doorGroup`, `name`, `licensePlate`, `linkTo`, `arrived`>0 "
                             "FROM `guests`"),
              (std::vector<std::vector<std::string>>{{"3", "7", "Szőke Őrs", plate, "0", "1"}}));
    // Exactly one event 65 ties user 3 to the guest row just written.
    EXPECT_EQ(database.QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `event`=65 AND `userId`=3 AND "
                                  "`guestId`=(SELECT `id` FROM `guests` WHERE `userId`=3)"),
              "1");
    connection.Disconnect();
}

TEST_F(PlatesOnTheStandIn, ParkingTicketFillsThePlateAndIsDeletedAfterUse) {
    // The process id keeps the barcode apart from those of other runs. The trailing 0 is the digit
    // that the scan below types as 'ö'.
    const std::string barcode = "9" + std::to_string(getpid()) + "0";
    // Two tickets share the barcode: an older one with "old-1" and a newer one with "ab-12".
    m_database.Execute(
        "INSERT INTO `parkingtickets` (`barcode`, `server`, `licensePlate`, `startTime`) VALUES ('" +
        barcode + "', 'A', 'old-1', NOW() - INTERVAL 1 DAY), ('" + barcode + "', 'B', 'ab-12', NOW())");
    // Scanned on a Hungarian layout: the last digit arrives as 'ö'.
    const std::string typed = " " + barcode.substr(0, barcode.size() - 1) + "ö ";
    CServerSqlSession session(m_connection, 3);
    // The result is the newer ticket's plate in normal form.
    EXPECT_EQ(LookUpParkingTicketPlate(session, ParkingTicketBarcode(typed)),
              std::optional<std::string>("AB12"));
    // A barcode with no ticket gives no plate rather than an empty one.
    EXPECT_EQ(LookUpParkingTicketPlate(session, barcode + "1"), std::nullopt);
    DeleteParkingTicket(nullptr, session, ParkingTicketBarcode(typed));
    // Deleting by barcode removes both tickets that shared it.
    EXPECT_EQ(
        m_database.QueryValue("SELECT COUNT(*) FROM `parkingtickets` WHERE `barcode`='" + barcode + "'"),
        "0");
    EXPECT_TRUE(m_boxes.Shown().empty());
}

} // namespace
