// The statements of the pay modes, the cash register and the invoice file against the stand-in
// server of the `devserver` fixture and its demo site, whose cash register is the stand-in that
// scripts/demo-server starts beside it.
#include "guest/CServerStatementReader.h"
#include "guest/invoice/InvoiceImportFile.h"
#include "guest/invoice/InvoiceImportXml.h"
#include "guest/payments/GuestPaymentStatements.h"
#include "guest/paymodes/PaymodeLists.h"
#include "guest/register/CCashRegisterSale.h"
#include "guest/register/CashRegisterSettings.h"
#include "net/CServerConnection.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/FileContents.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementCatalogue.h"
#include "tests/support/TestData.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class PaymentStatementsTest : public testing::Test {
protected:
    void SetUp() override {
        AimAtStandIn(m_connection, m_info);
        ASSERT_TRUE(m_connection.Connect());
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    CServerConnection m_connection;
    CServerStatementReader m_reader{m_connection, 0};
};

// The statements are those of the catalogue, which the schema tests run on the schema.
TEST(PaymentStatementCatalogue, StatementsAreCatalogued) {
    std::vector<std::string> catalogued;
    for (const StatementCatalogueEntry& entry :
         ReadStatementCatalogue(TestDataPath("statements/guests-and-payments.sql")))
        catalogued.push_back(entry.statement);
    for (const std::string& statement :
         {std::string(kPayMethodsStatement), std::string(kInvoiceFirmsStatement),
          std::string(kCashRegisterSettingsStatement), InvoiceImportStatement(2),
          PaidGuestCountStatement({251, 252}, false), PaidGuestCountStatement({251}, true)})
        EXPECT_NE(std::find(catalogued.begin(), catalogued.end(), statement), catalogued.end()) << statement;
}

TEST_F(PaymentStatementsTest, OffersTheSitesChoosableMethodsAndItsFirms) {
    std::vector<std::string> methods;
    ASSERT_EQ(LoadPayMethodEntries(m_reader, methods), StatementRead::kRows);
    // Not offered: 2 and 6 (not choosable), 5 (another currency), 7 and 8 (not for this client).
    EXPECT_EQ(methods, (std::vector<std::string>{"[01] KESZPENZHUF", "[03] ATUTALAS", "[04] SZEPKARTYA"}));

    // Tests running beside this one add firms and remove them: the list is compared with the table
    // as it stood both before and after the load.
    DevServerDatabase database(m_info);
    const auto firmRows = [&database] {
        return database.Query(
            "SELECT CONCAT(`name`, ' [', LPAD(`id`, 10, '0'), ']') FROM `firms` ORDER BY `name`");
    };
    std::vector<std::string> firms;
    std::vector<std::vector<std::string>> before;
    std::vector<std::vector<std::string>> after;
    for (int attempt = 0; attempt < 10 && (attempt == 0 || before != after); ++attempt) {
        before = firmRows();
        ASSERT_EQ(LoadInvoiceFirmEntries(m_reader, firms), StatementRead::kRows);
        after = firmRows();
    }
    ASSERT_EQ(before, after) << "the firms never held still";
    std::vector<std::string> expected{kInvoiceFirmPlaceholder};
    for (const auto& row : after)
        expected.push_back(row.at(0));
    ASSERT_GT(firms.size(), 2U);
    EXPECT_EQ(firms, expected);
}

TEST_F(PaymentStatementsTest, ReadsTheInvoicedFirmWithTheSettings) {
    std::vector<std::vector<std::string>> rows;
    ASSERT_EQ(m_reader.Read(InvoiceImportStatement(1), rows), StatementRead::kRows);
    ASSERT_EQ(rows.size(), 1U);
    const InvoiceImportData data = InvoiceImportDataFromRow(rows[0]);
    DevServerDatabase database(m_info);
    EXPECT_EQ(data.name, database.QueryValue("SELECT LEFT(`name`, 40) FROM `firms` WHERE `id`=1"));
    EXPECT_EQ(data.articleName, "Fürdőbelépő");
    EXPECT_EQ(data.productId, "FURDO-01");
    EXPECT_EQ(data.couponProductId, "2");
    EXPECT_EQ(data.vatPercent, "27");

    ASSERT_EQ(m_reader.Read(InvoiceImportStatement(999999), rows), StatementRead::kRows);
    EXPECT_TRUE(rows.empty());
}

// The demo site has an invoicing folder of its own: an order for a firm of the site lands there, and
// one for a firm the server does not know is told to the cashier.
TEST_F(PaymentStatementsTest, DemoInvoiceOrdersGoIntoTheSitesFolder) {
    const std::string folder = m_info.values["invoice_orders"];
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/korvanta_incash_import.xml";
    CPaymentChoice choice;
    choice.firmIndex = 1;
    choice.firmId = 999999;
    const InvoiceFileResult unknown = WriteInvoiceImportXml(m_reader, choice, 1270, 0);
    EXPECT_FALSE(unknown.written);
    EXPECT_NE(unknown.problem.find("999999"), std::string::npos) << unknown.problem;

    choice.firmId = 1;
    ASSERT_TRUE(WriteInvoiceImportXml(m_reader, choice, 1270, 0).written);
    const std::string order = ReadFile(path);
    EXPECT_NE(order.find("<webazon>1</webazon>"), std::string::npos) << order;
    EXPECT_NE(order.find("<nettoeladar>1000.000005</nettoeladar>"), std::string::npos) << order;
}

// The demo's cash register takes the sale: its stand-in logs each record it was sent.
TEST_F(PaymentStatementsTest, DemoCashRegisterTakesTheSale) {
    const std::optional<CashRegisterSettings> settings = ReadCashRegisterSettings(m_reader);
    ASSERT_TRUE(settings.has_value());
    ASSERT_TRUE(settings->IsPortValid()) << "the demo's register listens on " << settings->port;
    EXPECT_EQ(settings->description, "Fürdőbelépő");

    plat::ScriptedMessageBox cashier;
    cashier.QueueAnswer(plat::MessageAnswer::Ok);
    ASSERT_TRUE(CCashRegisterSale(m_reader, nullptr).Send({4321, 0, 0, false, false}));

    const std::string logPath = m_info.values["cash_register_log"];
    ASSERT_FALSE(logPath.empty());
    const std::string sale = "closed: PLU 1, amount 4321, type C, \"Fürdőbelépő\"";
    const std::string clearing = "closed: PLU 1, amount 0, type C, \"-\"";
    std::string log;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        log = ReadFile(logPath);
        const std::size_t saleAt = log.rfind(sale);
        if (saleAt != std::string::npos && log.find(clearing, saleAt) != std::string::npos)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the register's log shows no sale and clearing:\n" << log;
}

} // namespace
