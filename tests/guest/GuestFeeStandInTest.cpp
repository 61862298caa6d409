// A guest ticket read through the server link from the stand-in, and a payment the stand-in's own
// server work books.
#include "common/CLanguageTable.h"
#include "guest/ticket/GuestTicketReading.h"
#include "net/CServerConnection.h"
#include "net/CServerRowSource.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The ticket R -> B -> C of three guests with, around it, what a ticket collects over time: the
// user-less item A removed between R and B (it still links to R, as B does now), the guest X removed
// with the card it carried (linked to B), and a row E older than the root but linked to C. B is a
// discount item, whose group carries the 'KEDVEZMENY' attribute. The rows are the test's own; the
// fixture's database is shared.
class GuestTicketOnTheStandIn : public testing::Test {
protected:
    // Rows are inserted in dependency order. Groups come first because rules, attributes and
    // guests refer to their ids, and users and the program come before the guests. Each guest is
    // inserted before the guests that link to it, because its id is spliced into their linkTo. Ids
    // are kept as text for splicing into SQL.
    void SetUp() override {
        // Unit price 1000 with 2 base units gives a base price of 2000; the ticket test expects
        // the 1710 derived from it.
        m_entryGroup =
            Insert("INSERT INTO `doorgroups` (`name`, `guestUnitPrice`, `guestBaseUnits`, "
                   "`guestMaxUnits`, `guestMinGroupMembers`) VALUES ('Próba belépő', 1000, 2, 5, 1)");
        m_discountGroup = Insert("INSERT INTO `doorgroups` (`name`, `guestUnitPrice`, `guestBaseUnits`, "
                                 "`guestMaxUnits`) VALUES ('Próba kedvezmény', 500, 1, 1)");
        // The ticket test expects a base discount of 10 and a reached one of 20 for a 150-minute
        // stay, which lies between the 60- and 200-minute rules.
        m_database.Execute("INSERT INTO `doorgroupguestrules` (`groupId`, `preferenceAfterMinutes`, "
                           "`preferenceInPercent`) VALUES (" +
                           m_entryGroup + ", 0, 10), (" + m_entryGroup + ", 60, 20), (" + m_entryGroup +
                           ", 200, 30)");
        // The ticket test expects this group's price of 500 to be read as -500.
        m_database.Execute("INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) "
                           "VALUES (" +
                           m_discountGroup + ", 6, 'KEDVEZMENY')");
        m_program = Insert("INSERT INTO `ts_programs` (`name`) VALUES ('Próba program')");
        // The card user is not a ticket, and its card code shows up in the root's display name.
        // The ticket user has isTicket 1, which the discount row reports.
        m_cardUser = Insert("INSERT INTO `users` (`name`, `cardCode`, `guest`, `isTicket`) VALUES "
                            "('Próba kártya', 3912345678, 1, 0)");
        m_ticketUser = Insert("INSERT INTO `users` (`name`, `cardCode`, `guest`, `isTicket`) VALUES "
                              "('Próba jegy', 12345, 1, 1)");
        m_removedUser =
            Insert("INSERT INTO `users` (`name`, `cardCode`, `guest`) VALUES ('Próba levett', 777, 1)");

        // Columns: time, userId, name, doorGroup, arrived, leaved, linkTo, programId, preferenceInPercent
        m_root = Guest("'2024-05-01 09:00:00', " + m_cardUser + ", 'Kovács Anna', " + m_entryGroup +
                       ", '2024-05-01 10:00:00', '2024-05-01 12:30:00', 0, " + m_program + ", 5");
        // A row with user 0 and group 0 linked to the root; the reading places it after the guests
        // on the ticket.
        m_removedItem = Guest(
            "'2024-05-01 09:00:01', 0, 'Levett tétel', 0, '2024-05-01 10:00:00', '0000-00-00 00:00:00', " +
            m_root + ", 0, 0");
        // Its leaving was recorded before its arrival.
        m_discount =
            Guest("'2024-05-01 09:00:02', " + m_ticketUser + ", 'Kedvezmény', " + m_discountGroup +
                  ", '2024-05-01 10:00:00', '2024-05-01 09:30:00', " + m_root + ", " + m_program + ", 0");
        // It has a user but program 0, so the reading leaves it out; the ticket keeps four rows,
        // not five.
        m_removedGuest = Guest("'2024-05-01 09:00:03', " + m_removedUser +
                               ", 'Levett vendég', 0, "
                               "'2024-05-01 10:00:00', '0000-00-00 00:00:00', " +
                               m_discount + ", 0, 0");
        // No arrival, user 0 and program 0. The test expects an empty arrival, no stay, the
        // language table's text as program name and zeros in the display name.
        m_notArrived = Guest("'2024-05-01 09:00:04', 0, 'Később jön', " + m_entryGroup +
                             ", '0000-00-00 00:00:00', '0000-00-00 00:00:00', " + m_discount + ", 0, 0");
        // Its time is before the root's, so it is excluded although it links to a ticket row.
        m_older = Guest("'2024-05-01 08:00:00', 0, 'Régebbi', " + m_entryGroup +
                        ", '2024-05-01 08:00:00', '0000-00-00 00:00:00', " + m_notArrived + ", 0, 0");

        AimAtStandIn(m_connection, m_info);
        // ReadTicket and Write both use this connection, so a failed connect stops the test here.
        ASSERT_TRUE(m_connection.Connect());
        // Supplies the program name text the test expects for a guest without a program; TearDown
        // clears it.
        g_languageTable.Add("common_notDefined", "Nincs megadva");
    }

    // The test deletes only its own ids, as the database is shared. Rows that refer to others go
    // first: payments and guests before users, and rules and attributes before their groups.
    void TearDown() override {
        g_languageTable.Clear();
        m_connection.Disconnect();
        // Removes the payment the ticket test inserted and any row left when booking did not
        // finish.
        m_database.Execute("DELETE FROM `ts_payments` WHERE `mainTicketId`=" + m_root);
        m_database.Execute("DELETE FROM `guests` WHERE `id` IN (" + m_root + ", " + m_removedItem + ", " +
                           m_discount + ", " + m_removedGuest + ", " + m_notArrived + ", " + m_older + ")");
        m_database.Execute("DELETE FROM `users` WHERE `id` IN (" + m_cardUser + ", " + m_ticketUser + ", " +
                           m_removedUser + ")");
        m_database.Execute("DELETE FROM `doorgroupguestrules` WHERE `groupId`=" + m_entryGroup);
        m_database.Execute("DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId`=" + m_discountGroup);
        m_database.Execute("DELETE FROM `doorgroups` WHERE `id` IN (" + m_entryGroup + ", " +
                           m_discountGroup + ")");
        m_database.Execute("DELETE FROM `ts_programs` WHERE `id`=" + m_program);
    }

    std::string Insert(const std::string& statement) {
        m_database.Execute(statement);
        return m_database.QueryValue("SELECT LAST_INSERT_ID()");
    }
    // Values follow the column order given in the comment above the root row.
    std::string Guest(const std::string& values) {
        return Insert("INSERT INTO `guests` (`time`, `userId`, `name`, `doorGroup`, `arrived`, `leaved`, "
                      "`linkTo`, `programId`, `preferenceInPercent`) VALUES (" +
                      values + ")");
    }
    static std::uint32_t Id(const std::string& text) { return static_cast<std::uint32_t>(std::stoul(text)); }

    // ReadGuestTicket fills the global g_guestFeeRows; returning a copy gives each call its own
    // snapshot for polling.
    std::vector<CGuestFeeRow> ReadTicket() {
        CServerRowSource rows(m_connection, 0, CServerRowSource::SlotAfterSelect::kClosed);
        ReadGuestTicket(rows, Id(m_root));
        return g_guestFeeRows;
    }

    // The && chain opens slot 0 only after Connect succeeds, and queries only after the slot
    // opens. SqlClose runs in every case, so slot 0 is closed before the next ReadTicket.
    bool Write(const std::string& statement) {
        const bool written =
            m_connection.Connect() && m_connection.SqlConnect(0) && m_connection.SqlQuery(0, statement);
        m_connection.SqlClose(0);
        return written;
    }

    // m_database is built from m_info, so m_info must stay declared first.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    CServerConnection m_connection;
    std::string m_entryGroup, m_discountGroup, m_program, m_cardUser, m_ticketUser, m_removedUser;
    std::string m_root, m_removedItem, m_discount, m_removedGuest, m_notArrived, m_older;
};

// The unbooked base payment row makes the base fee pending; there is no over-base row.
TEST_F(GuestTicketOnTheStandIn, TicketReadsTheChainWithItsPricesAndStay) {
    // A base payment that the server has not booked yet.
    m_database.Execute("INSERT INTO `ts_payments` (`mainTicketId`, `isOverPay`, `receivedAt`) VALUES (" +
                       m_root + ", 0, NOW() + INTERVAL 1 HOUR)");
    const std::vector<CGuestFeeRow> ticket = ReadTicket();
    // The four rows are the root, the discount, the guest not yet arrived and the removed item.
    // The removed guest and the older row are absent.
    ASSERT_EQ(ticket.size(), 4U);
    EXPECT_EQ(ticket[0].guestId, Id(m_root));
    EXPECT_EQ(ticket[1].guestId, Id(m_discount)) << "the guest after the removed item is not lost";
    EXPECT_EQ(ticket[2].guestId, Id(m_notArrived));
    EXPECT_EQ(ticket[3].guestId, Id(m_removedItem)) << "the removed item comes last";

    const CGuestFeeRow& root = ticket[0];
    EXPECT_EQ(root.displayName, "Kovács Anna (3912345678)");
    EXPECT_EQ(root.doorGroupName, "Próba belépő");
    EXPECT_EQ(root.arrived, "2024-05-01 10:00:00");
    EXPECT_EQ(root.leaved, "2024-05-01 12:30:00");
    // From arrival to leaving is 150 minutes.
    EXPECT_EQ(root.elapsedMinutes, 150);
    EXPECT_EQ(root.baseDiscountPercent, 10);
    EXPECT_EQ(root.reachedDiscountPercent, 20);
    EXPECT_EQ(root.extraDiscountPercent, 5);
    EXPECT_EQ(root.programName, "Próba program");
    EXPECT_FALSE(root.isTicket);
    // The reference data: 60-minute units and a 15-minute leaving delay.
    EXPECT_EQ(root.timeUnitMinutes, 60);
    EXPECT_EQ(root.leavingDelayMinutes, 15);
    // 2000 x 90 / 100 = 1800, then x 95 / 100 = 1710.
    EXPECT_EQ(root.BaseFee(), 1710);
    EXPECT_EQ(root.OverBaseUnits(), 1); // 30 minutes over, past the leaving delay
    // 1000 x 90 / 100 = 900, then x 95 / 100 = 855; the reached 20 is not used.
    EXPECT_EQ(root.OverBaseFee(), 855);
    EXPECT_EQ(root.BasePaymentStateText(), "Folyamatban...");
    // A due over-base fee, neither pending nor paid, gives an empty text.
    EXPECT_EQ(root.OverBasePaymentStateText(), "");

    const CGuestFeeRow& discount = ticket[1];
    EXPECT_EQ(discount.unitPrice, -500);
    EXPECT_EQ(discount.BaseFee(), -500);
    EXPECT_EQ(discount.elapsedMinutes, 0) << "left before arriving: no stay, not the longest one";
    EXPECT_EQ(discount.OverBaseUnits(), 0);
    EXPECT_TRUE(discount.isTicket);

    const CGuestFeeRow& notArrived = ticket[2];
    EXPECT_EQ(notArrived.arrived, "");
    EXPECT_EQ(notArrived.elapsedMinutes, 0);
    EXPECT_EQ(notArrived.programName, "Nincs megadva");
    EXPECT_EQ(notArrived.displayName, "Később jön (0000000000)");

    const CGuestFeeRow& removed = ticket[3];
    EXPECT_EQ(removed.doorGroupId, 0U);
    EXPECT_EQ(removed.doorGroupName, "");
    EXPECT_EQ(removed.BasePaymentStateText(), "-");
    // It has the latest time among the four rows read.
    EXPECT_EQ(NewestGuestId(ticket), Id(m_notArrived));
}

// The payment goes through the server link, not the database. It names the root at 1710 and the
// discount at -500, but not the guest yet to arrive. In the C++ literal, \\\" gives the two
// characters \" in the SQL text, keeping the JSON quotes escaped inside the quoted value.
TEST_F(GuestTicketOnTheStandIn, ServerWorkBooksAPaymentHandedOver) {
    ASSERT_TRUE(
        Write("insert into ts_payments (`mainTicketId`, `payMethod`, `payChannelId`, `paidForCoupon`, "
              "`userName`, `isOverPay`, `tickedData`, `otherItems`, `location`, `foreign`) values (" +
              m_root +
              ", '[{\\\"id\\\": \\\"1\\\", \\\"paid\\\": \\\"1210\\\"}]', 3, 0, 'penztar', 0, "
              "'[{\\\"id\\\": \\\"" +
              m_root +
              "\\\", \\\"price\\\": \\\"1710\\\"}]', "
              "'[{\\\"id\\\": \\\"" +
              m_discount + "\\\", \\\"price\\\": \\\"-500\\\"}]', '1117', 0);"));
    // The stand-in books a payment a few seconds after it arrived; the wait is bounded.
    std::vector<CGuestFeeRow> ticket;
    // Polls until the root's base is no longer pending, the ticket reads empty, or 30 seconds
    // pass. The assertions below run either way, so a timeout fails on them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        // Sleeping before each read gives the server time to book before the first read.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ticket = ReadTicket();
    } while (!ticket.empty() && ticket.front().basePaymentPending &&
             std::chrono::steady_clock::now() < deadline);

    ASSERT_EQ(ticket.size(), 4U);
    EXPECT_FALSE(ticket[0].basePaymentPending);
    EXPECT_EQ(ticket[0].BasePaymentStateText(), "Fizetve");
    EXPECT_TRUE(ticket[1].basePaid);
    EXPECT_FALSE(ticket[2].basePaid) << "a guest the payment does not name stays unpaid";
    EXPECT_EQ(ticket[2].BasePaymentStateText(), "");
    EXPECT_FALSE(ticket[0].overPaid);
    // Once booked, the payment row is gone from `ts_payments`.
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`=" + m_root),
              "0");
}

} // namespace
