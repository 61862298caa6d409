// The invoicing program's import file, written under a Hungarian desktop locale: every number must
// still carry a decimal point. The suite runs with LC_ALL=hu_HU.UTF-8.
#include "guest/invoice/InvoiceImportFile.h"
#include "guest/invoice/InvoiceImportXml.h"
#include "tests/guest/ScriptedStatementReader.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestData.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Checked by an independent reader against what the invoicing program takes.
bool IsValidImportFile(const std::string& path) {
    const std::string schema = TestDataPath("invoice/incash-import.xsd");
    return std::system(("xmllint --noout --schema '" + schema + "' '" + path + "'").c_str()) == 0;
}

// A firm's row as the statement reads it, with the settings after the firm's fields.
struct FirmRow {
    std::string name;
    std::string vatNumber;
    std::string postalCode;
    std::string town;
    std::string address;
    std::string phone;
    std::string email;
    std::string articleName = "Fürdőbelépő";
    std::string vatPercent = "27";
    std::string importPath = {};
    std::string productId = "FURDO-01";
    std::string couponProductId = "2";

    std::vector<std::string> Fields() const {
        return {name,  vatNumber,   postalCode, town,       address,   phone,
                email, articleName, vatPercent, importPath, productId, couponProductId};
    }
};

class InvoiceFileTest : public testing::Test {
protected:
    // The program runs with the desktop's locale, as the Qt application object adopts it.
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
        char number[32];
        std::snprintf(number, sizeof number, "%f", 0.5);
        ASSERT_STREQ(number, "0,500000") << "the Hungarian locale must be in effect, or this proves nothing";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    static CPaymentChoice Invoiced(std::uint32_t firmId, int payMode) {
        CPaymentChoice choice;
        choice.firmIndex = 1;
        choice.firmId = firmId;
        choice.invoicePayMode = payMode;
        return choice;
    }

    std::string FilePath() const { return m_folder.FilePath("korvanta_incash_import.xml"); }

    TemporaryDirectory m_folder;
    ScriptedStatementReader m_reader;
};

struct SaleCase {
    const char* expectedFile;
    std::uint32_t firmId;
    int payMode;
    FirmRow firm;
    std::int32_t gross;
    std::int32_t voucher;
};

TEST_F(InvoiceFileTest, WritesTheExpectedFileForEachSale) {
    const std::vector<SaleCase> sales = {
        // Texts cut in characters; the phone keeps its plus sign and digits.
        {"hungarian-letters.xml", 12, 7,
         FirmRow{"Árvíztűrő Tükörfúrógép Kft.", "12345678-2-43", "6800", "Hódmezővásárhely-Kútvölgy",
                 "Kossuth Lajos utca 123. II. emelet 4. ajtó", "+36 (30) 123-4567",
                 "szamla@arvizturo.example"},
         1270, 0},
        // Markup characters become entities, '%' stays, the bell character is left out; the voucher line
        // follows the sale line.
        {"ampersand-and-control-character.xml", 3, 0,
         FirmRow{"Kovács & Társa 100%\a Bt.", "", "1117", "Budapest", "Fő út 1. <hátsó bejárat>", "",
                 "iroda@kovacs.example", "Belépő <felnőtt>", "27.5", "", "BELEPO & SZAUNA", "2"},
         1000, 5000},
        // The name is cut to 40 characters before its '&' is written as an entity; no sale and a coupon
        // article of "0": no article line at all.
        {"long-firm-name.xml", 4000000000U, 2,
         FirmRow{"Dél-alföldi Ökoturisztikai Egyesület & Partnerei Nonprofit Kft.", "18765432-1-06", "6720",
                 "Szeged", "Dóm tér 1.", "06301234567890123456", "info@okoturizmus.example", "Fürdőbelépő",
                 "27", "", "FURDO-01", "0"},
         0, 3000},
    };
    for (const SaleCase& sale : sales) {
        SCOPED_TRACE(sale.expectedFile);
        FirmRow firm = sale.firm;
        // Written as a Windows folder would be: the backslash separates folders too.
        firm.importPath = m_folder.Path() + "\\";
        m_reader.Answer(InvoiceImportStatement(sale.firmId), {firm.Fields()});

        ASSERT_TRUE(
            WriteInvoiceImportXml(m_reader, Invoiced(sale.firmId, sale.payMode), sale.gross, sale.voucher)
                .written);
        EXPECT_EQ(ReadFile(FilePath()), ReadFile(TestDataPath(std::string("invoice/") + sale.expectedFile)));
        EXPECT_TRUE(IsValidImportFile(FilePath()));
    }
}

TEST_F(InvoiceFileTest, NetPriceAndRateFollowTheConfiguredRate) {
    struct RateCase {
        std::int32_t gross;
        const char* setting;
        const char* netPrice;
        const char* rate;
    };
    const std::vector<RateCase> cases = {
        {1270, "27", "1000.000005", "27.000000"},  {1000, "27", "787.401579", "27.000000"},
        {1000, "27.5", "784.313729", "27.500000"}, {1000, "-3", "1000.000000", "0.000000"},
        {1000, "150", "500.000006", "100.000000"}, {2540, "27", "2000.000010", "27.000000"},
        {1000, "", "1000.000000", "0.000000"},     {1000, "nan", "1000.000000", "0.000000"},
    };
    for (const RateCase& sale : cases) {
        InvoiceImportData data;
        data.vatPercent = sale.setting;
        const std::string xml = BuildInvoiceImportXml(1, 0, data, sale.gross, 0);
        EXPECT_NE(xml.find("<nettoeladar>" + std::string(sale.netPrice) + "</nettoeladar>\n"),
                  std::string::npos)
            << sale.gross << " at " << sale.setting << ":\n"
            << xml;
        EXPECT_NE(xml.find("<afakulcs>" + std::string(sale.rate) + "</afakulcs>\n"), std::string::npos)
            << sale.setting;
    }
}

TEST_F(InvoiceFileTest, FileGoesIntoTheConfiguredFolder) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/srv/incash/import", "/srv/incash/import/korvanta_incash_import.xml"},
        {"/srv/incash/import/", "/srv/incash/import/korvanta_incash_import.xml"},
        {"\\\\szamlazo\\import\\", "//szamlazo/import/korvanta_incash_import.xml"},
        {"import/inCash", "import/inCash/korvanta_incash_import.xml"},
        {"", ""},
    };
    for (const auto& [setting, path] : cases)
        EXPECT_EQ(InvoiceImportFilePath(setting), path) << setting;
}

TEST_F(InvoiceFileTest, ReplacesTheWholeFileForEverySale) {
    FirmRow firm{"Zöld Kert Kft.", "", "", "", "", "", ""};
    firm.importPath = m_folder.Path();
    m_reader.Answer(InvoiceImportStatement(7), {firm.Fields()});
    ASSERT_TRUE(WriteInvoiceImportXml(m_reader, Invoiced(7, 0), 2540, 5000).written);
    const std::string longer = ReadFile(FilePath());
    ASSERT_TRUE(WriteInvoiceImportXml(m_reader, Invoiced(7, 0), 1270, 0).written);
    const std::string shorter = ReadFile(FilePath());
    EXPECT_LT(shorter.size(), longer.size());
    EXPECT_EQ(shorter.find("Utalvány"), std::string::npos) << "nothing of the earlier file is left";
    EXPECT_TRUE(IsValidImportFile(FilePath()));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        ++files;
    EXPECT_EQ(files, 1U) << "no temporary file stays behind";
}

TEST_F(InvoiceFileTest, WritesNothingWhenNoInvoicingIsAskedFor) {
    FirmRow firm{"Zöld Kert Kft.", "", "", "", "", "", ""};
    firm.importPath = m_folder.Path();

    // Nothing asked for, or nothing to tell the cashier about: no invoicing is set up here.
    CPaymentChoice noFirm = Invoiced(7, 0);
    noFirm.firmIndex = 0;
    InvoiceFileResult result = WriteInvoiceImportXml(m_reader, noFirm, 1270, 0);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.problem, "");
    EXPECT_TRUE(m_reader.Statements().empty()) << "without a firm the server is not asked";

    firm.importPath.clear();
    m_reader.Answer(InvoiceImportStatement(7), {firm.Fields()});
    result = WriteInvoiceImportXml(m_reader, Invoiced(7, 0), 1270, 0);
    EXPECT_FALSE(result.written) << "no import folder";
    EXPECT_EQ(result.problem, "");
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

// An order asked for that cannot reach the invoicing program is told to the cashier: the firm's
// invoice data that cannot be read (the order is written after the register took the money), a folder
// that is no absolute path (where a relative one leads depends on where the program runs), or a file
// that cannot be written.
TEST_F(InvoiceFileTest, TellsTheCashierWhenTheOrderIsLost) {
    const struct {
        const char* why;
        StatementRead read;
        std::string problem;
    } unread[] = {
        {"no server", StatementRead::kNoLink, "a cég számlázási adatai nem olvashatók a szerverről."},
        {"statement failed", StatementRead::kNoResult,
         "a cég számlázási adatai nem olvashatók a szerverről."},
        {"no such firm", StatementRead::kRows, "a választott cég (7) nem szerepel az adatbázisban."},
    };
    for (const auto& c : unread) {
        SCOPED_TRACE(c.why);
        if (c.read == StatementRead::kRows)
            m_reader.Answer(InvoiceImportStatement(7), {});
        else
            m_reader.Fail(InvoiceImportStatement(7), c.read);
        const InvoiceFileResult result = WriteInvoiceImportXml(m_reader, Invoiced(7, 0), 1270, 0);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.problem, "A számla adatai nem jutottak el a számlázó programhoz: " + c.problem);
        EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
    }

    std::filesystem::create_directory(m_folder.FilePath("import"));
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_folder.Path());
    const struct {
        std::string setting;
        std::string problem;
    } cases[] = {
        {"import", "az importmappa (import) nem abszolút útvonal."},
        {"C:\\inCash\\import", "az importmappa (C:\\inCash\\import) nem abszolút útvonal."},
        {m_folder.FilePath("nincs-ilyen-mappa"),
         "a(z) " + m_folder.FilePath("nincs-ilyen-mappa") + "/korvanta_incash_import.xml fájl nem írható."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        FirmRow firm{"Zöld Kert Kft.", "", "", "", "", "", ""};
        firm.importPath = c.setting;
        m_reader.Answer(InvoiceImportStatement(7), {firm.Fields()});
        const InvoiceFileResult result = WriteInvoiceImportXml(m_reader, Invoiced(7, 0), 1270, 0);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.problem, "A számla adatai nem jutottak el a számlázó programhoz: " + c.problem);
    }
    std::filesystem::current_path(workingFolder);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.FilePath("import"))) << "nothing beside the program";
}

} // namespace
