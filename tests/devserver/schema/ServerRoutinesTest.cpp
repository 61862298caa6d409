/*
 * Tests the schema's stored functions and procedures through SchemaDatabase, mostly by checking
 * the rows and values they leave behind. ServerRoutinesTest opens a session and starts a
 * transaction in SetUp, then rolls it back in TearDown. The derived fixtures add their rows after
 * the base SetUp, so those rows fall inside the same transaction. Tests that need committed rows,
 * such as the full-text test, or two sessions step out of the transaction and delete their rows
 * from a destructor. Statements are built by string concatenation, so quotes and backslashes are
 * escaped twice: once for C++ and once for SQL.
 */
#include "tests/devserver/schema/SchemaDatabase.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// True only for exactly length characters drawn from 0-9 and a-f, so uppercase hex fails. 64
// characters is a 256-bit digest and 32 is 128 bits.
bool IsLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// Every test works inside one transaction that it rolls back, on rows of its own (ids from 900000 on),
// so the demo site stays as it was for the tests running beside it.
class ServerRoutinesTest : public testing::Test {
protected:
    void SetUp() override {
        m_database = SchemaDatabase::Open();
        // SchemaDatabase::Open reports a failed connection but still returns a session, so this
        // Execute is where a missing server stops the test.
        ASSERT_TRUE(m_database->Execute("START TRANSACTION")) << m_database->LastError();
    }
    // Runs whatever the test's outcome; its result is ignored, because nothing else can be done if
    // it fails.
    void TearDown() override { m_database->Execute("ROLLBACK"); }

    void Run(const std::string& statement) {
        // In gtest an ASSERT inside a helper returns only from the helper, so the test body keeps
        // running after a failed Run.
        ASSERT_TRUE(m_database->Execute(statement)) << m_database->LastError() << "\n" << statement;
    }
    std::string Value(const std::string& statement) { return m_database->QueryValue(statement); }
    // Used where no rows are expected, since Value fails the test when it finds none.
    std::size_t RowCount(const std::string& statement) { return m_database->Query(statement).size(); }

    std::unique_ptr<SchemaDatabase> m_database;
};

TEST_F(ServerRoutinesTest, PersonalDataHashIsKeyedOneWayAndIgnoresCaseAndBlanks) {
    const std::string hash = Value("SELECT SRVHashPersonalData('Kovacs.Anna')");
    EXPECT_TRUE(IsLowerHex(hash, 64)) << hash;
    // Leading and trailing blanks and a different case must give the same hash.
    EXPECT_EQ(Value("SELECT SRVHashPersonalData('  kovacs.anna ')"), hash);
    EXPECT_NE(Value("SELECT SRVHashPersonalData('kovacs.anita')"), hash);
    // A plain hash of the name would let anyone who guesses a name find its row.
    EXPECT_NE(hash, Value("SELECT LOWER(SHA2('kovacs.anna', 256))"));
    // Empty means "no LDAP name" and must stay empty.
    EXPECT_EQ(Value("SELECT SRVHashPersonalData('')"), "");
}

// The login matches an operator by login name or by LDAP name through the hash.
TEST_F(ServerRoutinesTest, OperatorIsFoundByLdapNameThroughTheHash) {
    // Only the hash of the LDAP name is stored, so the mixed-case name written here is later found
    // through a lowercase one.
    Run("INSERT INTO `installers` (`id`, `name`, `ldapUserName`, `rightTemplateId`) "
        "VALUES (900001, 'ldap.operator', SRVHashPersonalData('Minta.Bela'), 3)");
    // DISTINCT, because one row could satisfy both branches of the OR.
    const std::string byLdap = "SELECT DISTINCT i.id FROM `installers` i WHERE i.ldapUserName = "
                               "SRVHashPersonalData('minta.bela') OR i.name = 'minta.bela'";
    EXPECT_EQ(Value(byLdap), "900001");
    EXPECT_EQ(RowCount("SELECT i.id FROM `installers` i WHERE i.ldapUserName = SRVHashPersonalData('nobody') "
                       "OR i.name = 'nobody'"),
              0U);
}

TEST_F(ServerRoutinesTest, LoginIdIsAFreshTokenThatExpires) {
    // The C++ text \\' becomes \' in SQL, an escaped quote, so the name passed is O'Brien; two
    // calls with the same name must give different tokens.
    const std::string first = Value("SELECT SRVHashLoginId('O\\'Brien')");
    const std::string second = Value("SELECT SRVHashLoginId('O\\'Brien')");
    EXPECT_TRUE(IsLowerHex(first, 32)) << first;
    EXPECT_NE(first, second);
    // The token must not carry the name's tail, so it is not merely an encoding of the name.
    EXPECT_EQ(first.find("rien"), std::string::npos);
    EXPECT_EQ(Value("SELECT SRVCheckLoginId('" + first + "')"), "O'Brien");
    // A well-formed token that was never issued gives an empty answer.
    EXPECT_EQ(Value("SELECT SRVCheckLoginId('0123456789abcdef0123456789abcdef')"), "");
    // Only the first token is backdated, so the checks after it show that each token expires on
    // its own.
    Run("UPDATE `srv_loginids` SET `expiresAt` = NOW() - INTERVAL 1 SECOND WHERE `token`='" + first + "'");
    EXPECT_EQ(Value("SELECT SRVCheckLoginId('" + first + "')"), "");
    EXPECT_EQ(Value("SELECT SRVCheckLoginId('" + second + "')"), "O'Brien");
}

TEST_F(ServerRoutinesTest, ValidatorLevelGrowsWithTheHighestLevelOfTheDepartment) {
    Run("INSERT INTO `departments` (`id`, `name`) VALUES (900001, 'Próba osztály'), (900002, 'Másik "
        "osztály')");
    Run("INSERT INTO `users` (`id`, `name`, `department`) VALUES (900001, 'Dolgozó', 900001), "
        "(900002, 'Megtekintő', 0), (900003, 'Ellenőrző', 0), (900004, 'Kívülálló', 0), "
        "(900005, 'Osztály nélküli', 0)");
    // User 900003 has two rows in department 900001, and user 900004 is a validator only of
    // department 900002.
    Run("INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (900001, 900002, 0), "
        "(900001, 900003, 1), (900001, 900003, 2), (900002, 900004, 2)");
    // The expected values are one above the highest validatorLevel the user holds in the
    // department: level 0 gives 1, and levels 1 and 2 give 3. This leaves 0 for a user with no row
    // there.
    const struct {
        const char* validator;
        const char* department;
        const char* expected;
    } byDepartment[] = {
        {"900002", "900001", "1"}, // a viewer still sees the department
        {"900003", "900001", "3"}, // the highest of the user's rows counts
        {"900004", "900001", "0"}, // a validator of another department
        {"0", "900001", "0"},      // an operator without a linked user
    };
    for (const auto& row : byDepartment) {
        EXPECT_EQ(Value(std::string("SELECT SRVCheckValidatorLevelByDepartment(") + row.validator + ", " +
                        row.department + ")"),
                  row.expected)
            << row.validator << " over " << row.department;
    }
    EXPECT_EQ(Value("SELECT SRVCheckValidatorLevelByUser(900002, 900001)"), "1");
    EXPECT_EQ(Value("SELECT SRVCheckValidatorLevelByUser(900004, 900001)"), "0");
    EXPECT_EQ(Value("SELECT SRVCheckValidatorLevelByUser(0, 900001)"), "0");
    // User 900005 has department 0 and user 999999 has no row, so both give 0.
    EXPECT_EQ(Value("SELECT SRVCheckValidatorLevelByUser(900003, 900005)"), "0");
    EXPECT_EQ(Value("SELECT SRVCheckValidatorLevelByUser(900003, 999999)"), "0");
}

TEST_F(ServerRoutinesTest, UserIsActiveWhileItsAccessAllowsEntry) {
    // Rows cover access mode 1 inside, before and after its validity window; modes 2 and 3; and
    // mode 0 inside its window.
    Run("INSERT INTO `users` (`id`, `accessMode`, `validFrom`, `validTo`) VALUES "
        "(900001, 0, NOW() - INTERVAL 1 DAY, NOW() + INTERVAL 1 DAY), "
        "(900002, 2, '0000-00-00 00:00:00', '0000-00-00 00:00:00'), "
        "(900003, 1, NOW() - INTERVAL 1 DAY, NOW() + INTERVAL 1 DAY), "
        "(900004, 1, NOW() - INTERVAL 2 DAY, NOW() - INTERVAL 1 DAY), "
        "(900005, 1, NOW() + INTERVAL 1 DAY, NOW() + INTERVAL 2 DAY), "
        "(900006, 3, NOW() - INTERVAL 1 DAY, NOW() + INTERVAL 1 DAY)");
    // Expected: mode 1 is active only inside its window, modes 2 and 3 are active with the dates
    // given, mode 0 is inactive even inside its window, and an unknown id gives 0.
    const std::pair<const char*, const char*> cases[] = {
        {"900001", "0"}, {"900002", "1"}, {"900003", "1"}, {"900004", "0"},
        {"900005", "0"}, {"900006", "1"}, {"999999", "0"},
    };
    for (const auto& [user, expected] : cases) {
        EXPECT_EQ(Value(std::string("SELECT SRVIsUserActive(") + user + ", 0)"), expected) << user;
    }
}

// The plate-only guest registration frees a plate held only by inactive users without asking. The
// full-text index sees committed rows only, so these rows are committed and removed again.
TEST_F(ServerRoutinesTest, PlateIsReleasedOnlyByInactiveUsers) {
    // Ends the fixture's transaction so the inserts below commit at once; TearDown's ROLLBACK then
    // has nothing to undo.
    Run("ROLLBACK");
    // A destructor runs even when an ASSERT returns early, so the committed rows do not stay
    // behind for the tests running beside this one.
    struct RemoveRows {
        SchemaDatabase& database;
        ~RemoveRows() { database.Execute("DELETE FROM `users` WHERE `id` BETWEEN 900101 AND 900103"); }
    } removeRows{*m_database};
    // 900101 has expired mode 1 and holds QX1 next to another word. 900102 is active with mode 2.
    // 900103 has mode 0, which SRVIsUserActive counts as inactive, but its plate is QX12.
    Run("INSERT INTO `users` (`id`, `accessMode`, `validFrom`, `validTo`, `licensePlate`) VALUES "
        "(900101, 1, NOW() - INTERVAL 2 DAY, NOW() - INTERVAL 1 DAY, 'QX1 WW900'), "
        "(900102, 2, '0000-00-00 00:00:00', '0000-00-00 00:00:00', 'QX1'), "
        "(900103, 0, '0000-00-00 00:00:00', '0000-00-00 00:00:00', 'QX12')");
    // With boolean full-text mode, 'QX1' matches the whole word, so QX12 is not selected. For
    // 900101, replace leaves ' WW900' and trim gives 'WW900'.
    Run("update users set licensePlate=trim(replace(licensePlate, 'QX1', '')) where match(licensePlate) "
        "against('QX1' in boolean mode) and !SRVIsUserActive(id, 0)");
    EXPECT_EQ(Value("SELECT `licensePlate` FROM `users` WHERE `id`=900101"), "WW900");
    EXPECT_EQ(Value("SELECT `licensePlate` FROM `users` WHERE `id`=900102"), "QX1");
    EXPECT_EQ(Value("SELECT `licensePlate` FROM `users` WHERE `id`=900103"), "QX12");
    // After the update only the active holder still matches the word.
    EXPECT_EQ(Value("select GROUP_CONCAT(id ORDER BY id) from users where match(licensePlate) "
                    "against('QX1' in boolean mode)"),
              "900102");
}

TEST_F(ServerRoutinesTest, TourismReadinessNeedsAKnownProgramAndEveryRequiredAttribute) {
    // Compared with 900001, 900002 changes the category (and is active), 900003 has an empty name,
    // and 900004 has an unknown type. Since the inactive 900001 is ready, the active flag is not
    // what the others fail on.
    Run("INSERT INTO `ts_programs` (`id`, `name`, `type`, `category`, `frequency`, `active`) VALUES "
        "(900001, 'Kész program', 1, 31, 2, 0), (900002, 'Főkategóriás program', 1, 3, 2, 1), "
        "(900003, '', 1, 31, 2, 1), (900004, 'Ismeretlen típus', 99, 31, 2, 1)");
    EXPECT_EQ(Value("SELECT TSIsTicketProgramNtakReady(900001)"), "1"); // inactive programs may be sold too
    EXPECT_EQ(Value("SELECT TSIsTicketProgramNtakReady(900002)"), "0");
    EXPECT_EQ(Value("SELECT TSIsTicketProgramNtakReady(900003)"), "0");
    EXPECT_EQ(Value("SELECT TSIsTicketProgramNtakReady(900004)"), "0");
    EXPECT_EQ(Value("SELECT TSIsTicketProgramNtakReady(999999)"), "0");

    // 900001 has a ready program and both attributes. 900002 has attribute 5 set to NULL. 900003
    // has no program and no attributes. 900004 has both attributes, but its program 900002 is not
    // ready.
    Run("INSERT INTO `doorgroups` (`id`, `name`, `defaultProgramId`) VALUES (900001, 'Kész', 900001), "
        "(900002, 'Hiányos', 900001), (900003, 'Program nélkül', 0), (900004, 'Rossz program', 900002)");
    Run("INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) VALUES "
        "(900001, 1, 'TELJES_ARU'), (900001, 5, 'AFA5'), (900002, 1, 'TELJES_ARU'), (900002, 5, NULL), "
        "(900004, 1, 'TELJES_ARU'), (900004, 5, 'AFA5')");
    EXPECT_EQ(Value("SELECT TSIsTicketTypeNtakReady(900001)"), "1");
    EXPECT_EQ(Value("SELECT TSIsTicketTypeNtakReady(900002)"), "0");
    EXPECT_EQ(Value("SELECT TSIsTicketTypeNtakReady(900003)"), "0");
    EXPECT_EQ(Value("SELECT TSIsTicketTypeNtakReady(900004)"), "0");
}

class PlateDecisionTest : public ServerRoutinesTest {
protected:
    void SetUp() override {
        ServerRoutinesTest::SetUp();
        // A camera door, a barrier, and a two-channel controller (node 3 of bus 900, channels 0 and 1).
        Run("INSERT INTO `doors` (`id`, `name`, `type`) VALUES (460801, 'Próba kamera', 24), "
            "(460802, 'Próba sorompó', 25), (460803, 'Kétcsatornás', 16)");
        // Camera 900001 starts with popup 1, reading QWE123 at door 460801 for barrier 460802.
        Run("INSERT INTO `lastlicenseplates` (`camId`, `licensePlate`, `time`, `doorId`, `openDoorId`, "
            "`popup`) "
            "VALUES (900001, 'QWE123', NOW(), 460801, 460802, 1)");
        Run("INSERT INTO `lprblacklist` (`licensePlate`, `note`) VALUES ('TILOS1', 'Próba')");
    }
    // CONCAT gives NULL if result is NULL, and Value fails on NULL, so the expected "2|" also
    // requires an empty, non-NULL result.
    std::string Decision() {
        return Value("SELECT CONCAT(`popup`, '|', `result`) FROM `lastlicenseplates` WHERE `camId`=900001");
    }
};

// The client waits at most 3 s for popup 2; the decision is made inside the call.
TEST_F(PlateDecisionTest, LettingAPlateInOpensTheBarrierAndAnswersAtOnce) {
    Run("call LPRProcessingData(900001, 460801, 460802, 'QWE123', '.\\\\lpr\\\\cam.jpg', 'Beszállító, előre "
        "jelezte')");
    EXPECT_EQ(Decision(), "2|");
    EXPECT_EQ(Value("SELECT `openRequest` FROM `doors` WHERE `id`=460802"), "1");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `eventlist` WHERE `event`=28 AND `doorId`=460802 AND "
                    "`note` LIKE 'Rendszám: QWE123;%Megjegyzés: Beszállító, előre jelezte;%'"),
              "1");
}

TEST_F(PlateDecisionTest, SecondChannelOfATwoChannelControllerIsOpenedWithRequestTwo) {
    // Door 461059 has no doors row; the test expects the request to go to controller door 460803
    // with openRequest 2.
    Run("call LPRProcessingData(900001, 460801, 461059, 'QWE123', '', 'Második csatorna')");
    EXPECT_EQ(Decision(), "2|");
    EXPECT_EQ(Value("SELECT `openRequest` FROM `doors` WHERE `id`=460803"), "2");
}

TEST_F(PlateDecisionTest, BlackListedPlateIsRefusedWithALanguageKey) {
    Run("call LPRProcessingData(900001, 460801, 460802, 'TILOS1', '', 'Próbálkozás')");
    EXPECT_EQ(Decision(), "2|message_lprPlateBlackListed");
    // The barrier stays closed, and the language key the result carries must exist so the client
    // can show it.
    EXPECT_EQ(Value("SELECT `openRequest` FROM `doors` WHERE `id`=460802"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `lang_hun` WHERE `id`='message_lprPlateBlackListed'"), "1");
}

TEST_F(PlateDecisionTest, UnknownDoorIsReportedNotOpened) {
    Run("call LPRProcessingData(900001, 460801, 999999, 'QWE123', '', 'Ismeretlen ajtó')");
    EXPECT_EQ(Decision(), "2|message_lprDoorNotFound");
}

TEST_F(PlateDecisionTest, CameraReadingAnUnknownPlateWaitsForTheOperator) {
    // Popup is reset first, so the 1 read back below can only have been set by the procedure;
    // openDoorId keeps the barrier from SetUp.
    Run("UPDATE `lastlicenseplates` SET `popup`=0 WHERE `camId`=900001");
    Run("CALL SRVReportUnknownPlate(900001, 'NEW001')");
    EXPECT_EQ(Value("SELECT CONCAT(`popup`, '|', `licensePlate`, '|', `openDoorId`) FROM `lastlicenseplates` "
                    "WHERE `camId`=900001"),
              "1|NEW001|460802");
}

// Ticket 900001 heads a chain through linkTo: 900002 links to 900001 and 900003 to 900002, while
// 900004 starts a ticket of its own.
class PaymentBookingTest : public ServerRoutinesTest {
protected:
    void SetUp() override {
        ServerRoutinesTest::SetUp();
        // Ticket 900001 with two further guests; guest 900004 belongs to another ticket.
        Run("INSERT INTO `guests` (`id`, `time`, `doorGroup`, `linkTo`) VALUES "
            "(900001, NOW() - INTERVAL 1 HOUR, 10, 0), (900002, NOW() - INTERVAL 1 HOUR, 10, 900001), "
            "(900003, NOW() - INTERVAL 1 HOUR, 17, 900002), (900004, NOW() - INTERVAL 1 HOUR, 10, 0)");
    }
    // The C++ text \\\" becomes \" in SQL and " in the stored value. isOverPay is spliced in
    // unquoted as a number, and receivedAt is then backdated by age seconds.
    void Pay(const std::string& isOverPay, const std::string& ticketItems, const std::string& otherItems,
             const std::string& age = "0") {
        Run("insert into ts_payments (`mainTicketId`, `payMethod`, `payChannelId`, `paidForCoupon`, "
            "`userName`, "
            "`isOverPay`, `tickedData`, `otherItems`, `location`, `foreign`) values (900001, "
            "'[{\\\"id\\\": \\\"1\\\", \\\"paid\\\": \\\"3600\\\"}]', 3, 0, 'penztar', " +
            isOverPay + ", '" + ticketItems + "', '" + otherItems + "', '1117', 0);");
        Run("UPDATE `ts_payments` SET `receivedAt` = NOW() - INTERVAL " + age +
            " SECOND WHERE `mainTicketId`=900001");
    }
    // Gives each guest as offset:basePayed and payed, so "2:01" means guest 900002 with basePayed
    // 0 and payed 1; this reading relies on both flags being single digits.
    std::string Flags() {
        return Value("SELECT GROUP_CONCAT(CONCAT(`id` - 900000, ':', `basePayed`, `payed`) ORDER BY `id`) "
                     "FROM `guests` WHERE `id` BETWEEN 900001 AND 900004");
    }
    std::string Pending(const std::string& isOverPay) {
        return Value("SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`='900001' AND `isOverPay`=" +
                     isOverPay);
    }
};

TEST_F(PaymentBookingTest, BasePaymentBooksTheGuestsItNamesAndEndsThePendingState) {
    Pay("0", "[{\\\"id\\\": \\\"900001\\\", \\\"price\\\": \\\"3600\\\"}, {\\\"id\\\": \\\"900002\\\"}]",
        "[{\\\"id\\\": \\\"900003\\\", \\\"discount\\\": \\\"0\\\"}]", "5");
    EXPECT_EQ(Pending("0"), "1");
    // The payment is 5 seconds old: the call with 10 leaves it pending, while the call with 2
    // books it.
    Run("CALL SRVBookPendingPayments(10)"); // not due yet: still pending
    EXPECT_EQ(Pending("0"), "1");
    EXPECT_EQ(Flags(), "1:00,2:00,3:00,4:00");
    Run("CALL SRVBookPendingPayments(2)");
    EXPECT_EQ(Pending("0"), "0");
    // Guest 900003 is booked through the other items, and 900004, which is on another ticket, is
    // untouched.
    EXPECT_EQ(Flags(), "1:10,2:10,3:10,4:00");
}

TEST_F(PaymentBookingTest, OverBasePaymentBooksOnlyItsGuestsOfItsOwnTicket) {
    // Guest 900004 is named but belongs to another ticket: a payment never books another ticket.
    Pay("1", "[{\\\"id\\\": \\\"900002\\\"}, {\\\"id\\\": \\\"900004\\\"}]", "[]");
    Run("CALL SRVBookPendingPayments(0)");
    EXPECT_EQ(Pending("1"), "0");
    // Only payed is set, and only for 900002; 900004 stays unbooked even though the payment names
    // it.
    EXPECT_EQ(Flags(), "1:00,2:01,3:00,4:00");
}

TEST_F(PaymentBookingTest, PaymentWithoutReadableItemsBooksEveryGuestStillOnTheTicket) {
    // A guest removed from the ticket (door group 0) behind the last guest.
    Run("INSERT INTO `guests` (`id`, `time`, `doorGroup`, `linkTo`) VALUES (900005, NOW(), 0, 900003)");
    Pay("0", "nem JSON", "");
    // Run through SRVRunServerWork, so booking pending payments is part of that procedure's work.
    Run("CALL SRVRunServerWork(0)");
    EXPECT_EQ(Pending("0"), "0");
    EXPECT_EQ(Flags(), "1:10,2:10,3:10,4:00");
    // Items that cannot be read book the whole chain except the removed guest.
    EXPECT_EQ(Value("SELECT `basePayed` FROM `guests` WHERE `id`=900005"), "0");
}

// Two bookers on one database (two servers, or a server and a hand-run pass) reach one payment at
// once: the one that holds the row books it, the other finds it gone. The rows are committed so that
// both sessions see them; the payment is dated far ahead so that no running server's pass takes it.
TEST(PaymentBookedOnce, ABookerWaitingForAPaymentAnotherIsBookingBooksNothing) {
    const std::unique_ptr<SchemaDatabase> first = SchemaDatabase::Open();
    const std::unique_ptr<SchemaDatabase> second = SchemaDatabase::Open();
    // Both sessions are in autocommit here, so the rows are committed and the second session can
    // see them.
    ASSERT_TRUE(first->Execute("INSERT INTO `guests` (`time`, `doorGroup`, `linkTo`) VALUES (NOW(), 10, 0)"));
    const std::string guest = first->QueryValue("SELECT LAST_INSERT_ID()");
    ASSERT_TRUE(first->Execute(
        "INSERT INTO `ts_payments` (`mainTicketId`, `payMethod`, `userName`, `isOverPay`, `tickedData`, "
        "`otherItems`, `receivedAt`) VALUES (" +
        guest + ", '[{\"id\": \"1\", \"paid\": \"3600\"}]', 'penztar', 0, '[]', '[]', '2099-01-01')"));
    const std::string payment = first->QueryValue("SELECT LAST_INSERT_ID()");
    // Rolls back first, so that if an ASSERT left early the first session's lock is released and
    // the deletes commit on their own. The booking's event rows are removed along with the guest
    // and the payment.
    struct Cleanup {
        SchemaDatabase& database;
        std::string guest;
        ~Cleanup() {
            database.Execute("ROLLBACK");
            database.Execute("DELETE FROM `ts_payments` WHERE `mainTicketId`=" + guest);
            database.Execute("DELETE FROM `eventlist` WHERE `guestId`=" + guest);
            database.Execute("DELETE FROM `guests` WHERE `id`=" + guest);
        }
    } cleanup{*first, guest};

    ASSERT_TRUE(first->Execute("START TRANSACTION"));
    // FOR UPDATE holds the payment row inside the first session's transaction until COMMIT.
    ASSERT_EQ(first->QueryValue("SELECT COUNT(*) FROM `ts_payments` WHERE `id`=" + payment + " FOR UPDATE"),
              "1");
    // Read before the thread starts, so the second session is used by only one thread at a time.
    const std::string secondThread = second->QueryValue("SELECT CONNECTION_ID()");
    bool secondBooked = false;
    // secondBooked is read only after join, so the reference capture is not shared while the
    // thread runs.
    std::thread booker([&] { secondBooked = second->Execute("CALL SRVBookPayment(" + payment + ")"); });
    // The second booker waits for the row the first holds (bounded well inside the lock wait timeout).
    // The server refreshes its view of transactions only when it was last read over 0.1 s ago.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    // Polls until the second session's transaction is seen in LOCK WAIT. Sleeping 200 ms keeps
    // each read more than 0.1 s after the last, and after 40 s the test goes on regardless.
    while (
        first->QueryValue("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE `trx_state`='LOCK WAIT' "
                          "AND `trx_mysql_thread_id`=" +
                          secondThread) == "0" &&
        std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Books while still holding the lock. The COMMIT then releases the second CALL, which must
    // succeed yet find the payment already gone.
    const bool firstBooked = first->Execute("CALL SRVBookPayment(" + payment + ")");
    EXPECT_TRUE(first->Execute("COMMIT"));
    booker.join();

    EXPECT_TRUE(firstBooked) << first->LastError();
    EXPECT_TRUE(secondBooked) << second->LastError();
    // A single event and a deleted payment show that only one of the two bookers booked it.
    EXPECT_EQ(first->QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `event`=67 AND `guestId`=" + guest),
              "1");
    EXPECT_EQ(first->QueryValue("SELECT `basePayed` FROM `guests` WHERE `id`=" + guest), "1");
    EXPECT_EQ(first->QueryValue("SELECT COUNT(*) FROM `ts_payments` WHERE `id`=" + payment), "0");
}

class IssuerDoorTest : public ServerRoutinesTest {
protected:
    // Door 460801 is an issuer with guest entry, the door group grants 2 access rights, and card
    // 3900000001 already belongs to guest user 900001.
    void SetUp() override {
        ServerRoutinesTest::SetUp();
        Run("INSERT INTO `doorgroups` (`id`, `name`, `guestNumAccessRights`) VALUES (900001, 'Vendég', 2)");
        Run("INSERT INTO `doors` (`id`, `name`, `type`, `guestEntry`) VALUES (460801, 'Próba kiadó', 26, 1)");
        Run("INSERT INTO `users` (`id`, `cardCode`, `guest`) VALUES (900001, 3900000001, 1)");
    }
};

TEST_F(IssuerDoorTest, UnprogrammedDoorRegistersNothing) {
    // The procedure answers with a result set, so Value reads its first field; "0" means no guest
    // was registered.
    EXPECT_EQ(Value("CALL SRVPresentCardAtIssuer(460801, 3900000001)"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `guests` WHERE `entryDoorId`=460801"), "0");
}

// The client programs the door, then the server registers the next cards presented there as guests of
// those settings, each linked behind the previous one.
TEST_F(IssuerDoorTest, CardsPresentedAfterProgrammingBecomeOneTicket) {
    Run("UPDATE `doors` SET `guestDoorGroup`='900001', `guestName`='Tóth Béla', `guestNote`='Megbeszélés', "
        "`guestLicensePlate`='QX900', `guestTargetFirm`='2', `guestTargetPerson`='12', "
        "`guestValidFrom`='2030-01-01 00:00:00', `guestValidTo`='2030-01-01 23:59:59', `guestLinkTo`=0 "
        "WHERE `id`='460801'");
    const std::string first = Value("CALL SRVPresentCardAtIssuer(460801, 3900000001)");
    const std::string second = Value("CALL SRVPresentCardAtIssuer(460801, 3900000002)");
    ASSERT_NE(first, "0");
    ASSERT_NE(second, "0");
    // CONCAT_WS skips NULL fields, so a NULL column would shift the ones after it and the
    // comparison would fail.
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', `userId`, `doorGroup`, `name`, `linkTo`, `numAccessRights`, "
                    "`licensePlate`, `targetFirm`, `targetPerson`, `userValidTo`) FROM `guests` WHERE `id`=" +
                    first),
              "900001|900001|Tóth Béla|0|2|QX900|2|12|2030-01-01 23:59:59");
    EXPECT_EQ(Value("SELECT `linkTo` FROM `guests` WHERE `id`=" + second), first);
    // The known card's user takes the door group, mode 3, the group's 2 rights and the programmed
    // validity, and is marked for upload.
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', `doorGroupId`, `accessMode`, `numAccessRightsLeft`, `validFrom`, "
                    "`autoUploadRequest`) FROM `users` WHERE `id`=900001"),
              "900001|3|2|2030-01-01 00:00:00|1");
    // A card the system has never seen gets a guest user of its own.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `users` WHERE `cardCode`=3900000002 AND `guest`=1"), "1");
    // Event 65 is expected once for each registered guest.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `eventlist` WHERE `event`=65 AND `guestId` IN (" + first + ", " +
                    second + ")"),
              "2");
}

TEST_F(ServerRoutinesTest, UploadRequestsAreTakenAndSimulatedControllersKeepSignalling) {
    Run("INSERT INTO `users` (`id`, `autoUploadRequest`) VALUES (900001, 1)");
    Run("INSERT INTO `lifesignals` (`doorId`, `lastLifeSignal`, `simulatedOnline`) VALUES "
        "(460801, NOW() - INTERVAL 1 HOUR, 1), (460802, NOW() - INTERVAL 1 HOUR, 0)");
    Run("CALL SRVRunServerWork(0)");
    EXPECT_EQ(Value("SELECT `autoUploadRequest` FROM `users` WHERE `id`=900001"), "0");
    // Only the controller flagged simulatedOnline gets a fresh life signal; the other stays an
    // hour old.
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(IF(`lastLifeSignal` < (NOW() - INTERVAL 30 SECOND), 0, 1) ORDER BY "
                    "`doorId`) "
                    "FROM `lifesignals` WHERE `doorId` IN (460801, 460802)"),
              "1,0");
}

// The supervisor prompt checks a typed password against the stored hash (the stored value is never the
// password), and answers with the template's edit mask.
TEST_F(ServerRoutinesTest, SupervisorPromptChecksThePasswordAgainstTheStoredHash) {
    Run("INSERT INTO `righttemplates` (`id`, `name`, `rights`, `rightsEditor`) VALUES (900001, 'Próba', 4, "
        "0)");
    Run("INSERT INTO `installers` (`id`, `name`, `pass`, `rightTemplateId`) VALUES "
        "(900001, 'felugyelo', 'Helyes-Jelszo', 900001)");
    // The plain password goes in through an INSERT, yet a different value is read back.
    EXPECT_NE(Value("SELECT `pass` FROM `installers` WHERE `id`=900001"), "Helyes-Jelszo");
    const std::string prompt =
        "SELECT rt.rightsEditor FROM righttemplates rt WHERE rt.id=(SELECT i.rightTemplateId "
        "FROM installers i WHERE i.name='felugyelo' AND SRVCheckPassword(i.pass, '%s') "
        "LIMIT 1) LIMIT 1";
    const auto promptWith = [&](const std::string& password) {
        std::string statement = prompt;
        // Replaces only the first %s; the password is placed inside the quotes as it is.
        return statement.replace(statement.find("%s"), 2, password);
    };
    EXPECT_EQ(Value(promptWith("Helyes-Jelszo")), "0");
    EXPECT_EQ(RowCount(promptWith("Rossz-Jelszo")), 0U);
    // The operators view writes the stored value back with every update: it must stay the same hash.
    const std::string stored = Value("SELECT `pass` FROM `installers` WHERE `id`=900001");
    // Writes the stored hash back unchanged; if it were hashed again, the prompt below would
    // reject the correct password.
    Run("UPDATE `installers` SET `pass`='" + stored + "', `note`='módosítva' WHERE `id`=900001");
    EXPECT_EQ(Value("SELECT `pass` FROM `installers` WHERE `id`=900001"), stored);
    EXPECT_EQ(Value(promptWith("Helyes-Jelszo")), "0");
}

// A bonus event whose parking ticket was deleted meanwhile computes a NULL note; the event is kept.
TEST_F(ServerRoutinesTest, EventWithAComputedNullNoteIsKept) {
    // No parkingtickets row has this barcode, so the subquery gives NULL, and the whole CONCAT and
    // the note become NULL.
    Run("INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '36', CONCAT('Jegy száma: "
        "999900001; "
        "Kiállító: admin; Egységek: ', 3 - (SELECT `freeUnits` FROM `parkingtickets` WHERE "
        "`barcode`='999900001' "
        "LIMIT 1), ';'))");
    // LAST_INSERT_ID belongs to this session, so it names the event just inserted, whose note is
    // expected to be stored as an empty string.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `eventlist` WHERE `id`=LAST_INSERT_ID() AND `note`=''"), "1");
}

} // namespace
