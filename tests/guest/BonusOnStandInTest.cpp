// Bonus stickers and the bonus terminal against the stand-in server of the `devserver` fixture: a
// sheet printed to an image whose every code an independent reader finds stored, and the terminal's
// grants with the day's limit counted per issuer.
#include "common/OperatorSession.h"
#include "guest/bonus/BonusDayLog.h"
#include "guest/bonus/BonusStickerRun.h"
#include "guest/bonus/BonusStickerSheet.h"
#include "guest/bonus/BonusStickerStatements.h"
#include "guest/bonus/BonusTerminal.h"
#include "guest/bonus/BonusTerminalStatements.h"
#include "guest/printing/CTicketPrinter.h"
#include "net/CServerConnection.h"
#include "tests/guest/BarcodeReader.h"
#include "tests/guest/PrintTestTargets.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementCatalogue.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestData.h"
#include "views/frame/CServerSqlSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using Lines = std::vector<std::string>;

// The statements are those of the catalogue, which the schema tests run on the schema.
TEST(BonusStatementCatalogue, StatementsAreCatalogued) {
    // The order, ticket and issuer values are fixed because every statement built from them is
    // compared whole with a catalogue entry. A change here or in a statement builder needs the
    // same change in the catalogue.
    Lines catalogued;
    for (const StatementCatalogueEntry& entry :
         ReadStatementCatalogue(TestDataPath("statements/guests-and-payments.sql")))
        catalogued.push_back(entry.statement);
    BonusStickerOrder order;
    order.name = "Duna Logisztika Zrt.";
    order.quantity = 20;
    order.units = 2;
    order.expiryText = "2024-06-30 23:59:59";
    order.serverName = "parkolo-srv";
    order.serverDisplayText = "parkolo-srv";
    const std::string ticket = "100200300";
    const std::string issuer = "Duna Logisztika Zrt.";
    for (const std::string& statement : {
             BonusStickerCodeLookup(2147483777u),
             std::string(kBonusServerAccountsStatement),
             BonusStickerInsert(order, "2147483777"),
             BonusStickerReplayableInsert(order, "2147483777"),
             BonusStickerPrintEvent("Kovács Anna", order, 20),
             BonusTicketLookup(ticket),
             BonusGrantsToday(issuer, ticket),
             BonusOverstayUnits(ticket),
             BonusDiscountEnd(2, ticket),
             BonusFreeUnitsUpdate(2.5, ticket),
             BonusGrantEvent(ticket, issuer, 2),
         })
        EXPECT_NE(std::find(catalogued.begin(), catalogued.end(), statement), catalogued.end()) << statement;
}

class BonusOnStandIn : public testing::Test {
protected:
    void SetUp() override {
        // g_operatorName is set to the login, so the audit rows written later carry that user, as
        // the sticker test checks.
        AimAtStandIn(m_connection, m_info);
        ASSERT_TRUE(m_connection.Connect());
        g_operatorName = m_info.login;
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    CServerConnection m_connection;
    // m_database is built from m_info, so m_info must stay declared above it.
    DevServerDatabase m_database{m_info};
};

TEST_F(BonusOnStandIn, EveryPrintedCodeReadsBackAsAStoredSticker) {
    BonusStickerOrder order;
    // A unique name lets this run's rows be found by creator and deleted without touching other
    // rows.
    order.name = DevServerDatabase::UniqueName("Előfizető");
    order.quantity = 48;
    order.units = 3;
    order.expiryText = "2030-05-29 23:59:59";
    order.serverDisplayText = "[Összes szerver]";
    StatementsAtExit cleanup(m_database);
    // The cleanup statements are added before anything is printed, and each one matches by the
    // order's name.
    cleanup.Add("DELETE FROM `bonustickets` WHERE `creator`='" + order.name + "'");
    cleanup.Add("DELETE FROM `eventlist` WHERE `event`=38 AND `note` LIKE '%" + order.name + ";%'");
    cleanup.Add("DELETE FROM `clientqueries` WHERE `query` LIKE '%" + order.name + "%'");

    // A4 at 12 pixels a millimetre, about 300 dots an inch.
    ImagePrintTarget page(210, 297, 12);
    CServerSqlSession session(m_connection, 0);
    CTicketPrinter printer;
    const BonusStickerRunResult result = PrintBonusStickerRun(session, printer, BonusStickerSheet{}, order,
                                                              "Teszt Elek", DrawBonusStickerCode);
    ASSERT_EQ(result.printed, 48u);

    // The picture is read only after the run, so it holds the whole sheet of 48 stickers.
    const Lines read = ReadBarcodes(page.Image());
    const std::set<std::string> decoded(read.begin(), read.end());
    // The count and the set equality together show that every code is read once and matches
    // exactly one stored row, with no extra rows stored.
    EXPECT_EQ(read.size(), 48u);
    std::set<std::string> stored;
    for (const auto& row : m_database.Query("SELECT `barcode`, `unitsToGive`, `validTo`, `server` FROM "
                                            "`bonustickets` WHERE `creator`='" +
                                            order.name + "'")) {
        stored.insert(row.at(0));
        EXPECT_EQ(row.at(1), "3");
        EXPECT_EQ(row.at(2), "2030-05-29 23:59:59");
        // An order whose server display text names all servers stores an empty server.
        EXPECT_EQ(row.at(3), "");
        // Every stored code is at least 2^31.
        EXPECT_GE(std::stoull(row.at(0)), 2147483648ull);
    }
    EXPECT_EQ(decoded, stored);

    // Each row's audit is the replayable form, byte for byte, in the operator's name.
    const Lines audits = [&] {
        Lines texts;
        for (const auto& row : m_database.Query(
                 "SELECT `query`, `user` FROM `clientqueries` WHERE `query` LIKE '%" + order.name + "%'")) {
            texts.push_back(row.at(0));
            EXPECT_EQ(row.at(1), m_info.login);
        }
        return texts;
    }();
    // One audit row per sticker. Each audit must equal the replayable insert rebuilt from its
    // code.
    ASSERT_EQ(audits.size(), 48u);
    for (const std::string& code : stored)
        EXPECT_NE(std::find(audits.begin(), audits.end(), BonusStickerReplayableInsert(order, code)),
                  audits.end());

    // The ';' after the name in the pattern keeps a longer name that begins the same way from
    // matching.
    EXPECT_EQ(
        m_database.QueryValue("SELECT `note` FROM `eventlist` WHERE `event`=38 AND `note` LIKE '%" +
                              order.name + ";%'"),
        "Nyomtatta: Teszt Elek; Előfizető neve: " + order.name +
            "; Mennyiség: 48 db; Egységek: 3; Érvényesség: 2030-05-29 23:59:59; Szerver: [Összes szerver];");
}

// A parking ticket of the test's own, claimed by its number.
class BonusTerminalOnStandIn : public BonusOnStandIn {
protected:
    void SetUp() override {
        BonusOnStandIn::SetUp();
        // ClaimFree finds a ticket number starting from 7700000000, using the given insert. The
        // ticket began 121 minutes ago with 1.5 free units, which the grant tests below count on.
        const std::uint64_t number =
            m_database.ClaimFree(7700000000ull, 1000000ull, [](std::uint64_t candidate) {
                return "INSERT INTO `parkingtickets` (`barcode`, `startTime`, `freeUnits`) VALUES ('" +
                       std::to_string(candidate) + "', NOW() - INTERVAL 121 MINUTE, 1.5)";
            });
        m_ticket = std::to_string(number);
        m_cleanup.Add("DELETE FROM `parkingtickets` WHERE `barcode`='" + m_ticket + "'");
        // The event note begins with the ticket number, so the prefix match removes only this
        // ticket's events.
        m_cleanup.Add("DELETE FROM `eventlist` WHERE `event`=36 AND `note` LIKE 'Jegy száma: " + m_ticket +
                      ";%'");
    }

    BonusTicketOutcome Grant(const std::string& issuer, BonusTerminalSettings settings = {}) {
        // A fresh terminal is built for each grant, with its day log in the fixture's temporary
        // folder.
        BonusTerminal terminal(m_session, std::move(settings), issuer, BonusDayLog(m_logs.Path(), ""));
        return terminal.ProcessTicket(m_ticket).value();
    }

    std::string FreeUnits() {
        return m_database.QueryValue("SELECT `freeUnits` FROM `parkingtickets` WHERE `barcode`='" + m_ticket +
                                     "'");
    }

    std::string m_ticket;
    StatementsAtExit m_cleanup{m_database};
    CServerSqlSession m_session{m_connection, 3};
    TemporaryDirectory m_logs;
};

TEST_F(BonusTerminalOnStandIn, AGrantAddsTheUnitsAndRecordsTheEvent) {
    const BonusTicketOutcome first = Grant("Duna Bolt");
    // rfind at position 0 checks that the status starts with the given text; the remaining time
    // after it varies.
    EXPECT_EQ(first.status.rfind("Bónusz megadva (Hátralévő idő: ", 0), 0u) << first.status;
    ASSERT_TRUE(first.row.has_value());
    EXPECT_EQ(first.row->at(2), "1 egység bónusz megadva");
    EXPECT_EQ(first.row->at(4), "1"); // 1.5 existing units, truncated
    // 1.5 + 1 granted unit.
    EXPECT_EQ(FreeUnits(), "2.5");
    EXPECT_EQ(m_database.QueryValue(
                  "SELECT `note` FROM `eventlist` WHERE `event`=36 AND `note` LIKE 'Jegy száma: " + m_ticket +
                  ";%'"),
              "Jegy száma: " + m_ticket + "; Kiállító: Duna Bolt; Egységek: 1");

    // Calculated: started 121 minutes ago with 2.5 free hours now, the car is within its time; with
    // one free hour back it is 61 minutes over, two units.
    BonusTerminalSettings calculated;
    calculated.calculateUnits = true;
    // 2.5 free hours are 150 minutes, more than the 121 spent, so nothing is owed and no units are
    // given.
    EXPECT_EQ(Grant("Duna Bolt", calculated).row->at(5), "0");
    m_database.Execute("UPDATE `parkingtickets` SET `freeUnits`=1 WHERE `barcode`='" + m_ticket + "'");
    // With 1 free hour the car is 61 minutes over, which the terminal counts as 2 units, so the
    // free units become 1 + 2 = 3.
    EXPECT_EQ(Grant("Duna Bolt", calculated).row->at(5), "2");
    EXPECT_EQ(FreeUnits(), "3");
}

// Issuer "A" is not "AX", and an issuer without a name counts only its own grants.
TEST_F(BonusTerminalOnStandIn, TheDaysLimitCountsEachIssuerApart) {
    const std::string a = DevServerDatabase::UniqueName("Bolt");
    const std::string ax = a + "X";
    for (int grant = 1; grant <= 10; ++grant)
        ASSERT_EQ(Grant(ax).row.value().at(2), "1 egység bónusz megadva") << "grant " << grant;
    // Ten grants are allowed per issuer for the day; the eleventh is refused.
    EXPECT_EQ(Grant(ax).status, kBonusNotEntitled);
    for (int grant = 1; grant <= 10; ++grant)
        ASSERT_EQ(Grant(a).row.value().at(2), "1 egység bónusz megadva") << "grant " << grant;
    const BonusTicketOutcome eleventh = Grant(a);
    EXPECT_EQ(eleventh.status, kBonusNotEntitled);
    // A refused grant adds no units.
    EXPECT_EQ(eleventh.row->at(5), "0");
    EXPECT_EQ(Grant("").row->at(2), "1 egység bónusz megadva");
    // 1.5 at the start, plus 10 for ax, 10 for a and 1 for the unnamed issuer.
    EXPECT_EQ(FreeUnits(), "22.5");
}

} // namespace
