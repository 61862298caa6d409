// The four exports against the stand-in server: a small site of two firms, three work-group rules
// and a week of worktime, exported for one firm. The CSV files are compared byte for byte with
// files written by hand (tests/data/exports), the workbooks read back by xlrd cell by cell.
#include "app/exports/CServerExportQueries.h"
#include "app/exports/IExportStatus.h"
#include "app/exports/PayrollExportRun.h"
#include "app/exports/PayrollExports.h"
#include "common/CFilterBarState.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedFileChooser.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/FileContents.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestData.h"
#include "tests/support/XlsReadBack.h"

#include <gtest/gtest.h>

namespace {

class LastMessage final : public IExportStatus {
public:
    std::string text;
    bool isError = false;
    void Show(const std::string& shown, bool error, int /*timeoutMs*/) override {
        text = shown;
        isError = error;
    }
};

// Users (in id order): "Ő-101" of the day group, "ÁRVÍZ2" of the night group, one without an
// identifier, all of firm F; "MÁS-1" of firm G. Days from 2024-03-04 to 2024-03-09; the export
// covers the 4th to the 8th. The day group has rules on the 4th, 5th and 8th, the night group on the
// 4th and 6th: the other days join no rule (NULL fields). The night worker has a day without a work
// group on the 7th.
class PayrollExportsOnTheStandIn : public testing::Test {
protected:
    void SetUp() override {
        m_firm = Insert("INSERT INTO `firms` (`name`) VALUES ('" +
                        DevServerDatabase::UniqueName("bérszámfejtés") + "')");
        m_otherFirm = Insert("INSERT INTO `firms` (`name`) VALUES ('" +
                             DevServerDatabase::UniqueName("másik cég") + "')");
        m_dayGroup = Insert("INSERT INTO `workgroups` (`name`) VALUES ('Délelőttös műszak')");
        m_nightGroup = Insert("INSERT INTO `workgroups` (`name`) VALUES ('Éjszakás')");
        m_dayWorker = User("Ő-101", m_firm, "Könyvelés", m_dayGroup);
        m_nightWorker = User("ÁRVÍZ2", m_firm, "Éjszakai üzem", m_nightGroup);
        m_noIdentifier = User("", m_firm, "Könyvelés", m_dayGroup);
        m_otherWorker = User("MÁS-1", m_otherFirm, "", m_dayGroup);

        // groupId, validFrom, start, end, lunch, on-shift, off-shift, conditional lunch, codes
        Rule(m_dayGroup, "'2024-03-04', 480, 960, 30, 0, 0, 0, '01', ''");
        Rule(m_dayGroup, "'2024-03-05', 480, 960, 30, 0, 0, 0, '01', ''");
        Rule(m_dayGroup, "'2024-03-08', 480, 960, 30, 0, 0, 0, ' 2', ''");
        Rule(m_nightGroup, "'2024-03-04', 1320, 360, 30, 60, 0, 0, 'É1', 'T'");
        Rule(m_nightGroup, "'2024-03-06', 1320, 360, 45, 0, 0, 1, '', ''");

        // date, group, duty on, duty off, balance, worktime, record type
        Day(m_dayWorker, "'2024-03-04', " + m_dayGroup + ", 475, 970, -15, 465, 1");
        Day(m_dayWorker, "'2024-03-05', " + m_dayGroup + ", -1, -1, 0, 0, 4");
        Day(m_dayWorker, "'2024-03-06', " + m_dayGroup + ", 480, -1, 0, 0, -1");
        Day(m_dayWorker, "'2024-03-07', " + m_dayGroup + ", 600, 700, 0, 60, 0");
        Day(m_dayWorker, "'2024-03-08', " + m_dayGroup + ", -1, -1, 0, 0, -2");
        Day(m_dayWorker, "'2024-03-09', " + m_dayGroup + ", 480, 960, 0, 450, 1");
        Day(m_nightWorker, "'2024-03-04', " + m_nightGroup + ", 1315, 365, 30, 470, 1");
        Day(m_nightWorker, "'2024-03-05', " + m_nightGroup + ", 1320, 300, -20, 400, 9");
        Day(m_nightWorker, "'2024-03-06', " + m_nightGroup + ", 1320, 360, 0, 480, 37");
        // A day without a work group: no rule, and no group name for the workbook.
        Day(m_nightWorker, "'2024-03-07', 0, 480, 960, 0, 480, 1");
        Day(m_noIdentifier, "'2024-03-04', " + m_dayGroup + ", 480, 960, 0, 450, 1");
        Day(m_otherWorker, "'2024-03-04', " + m_dayGroup + ", 480, 960, 0, 450, 1");

        m_period.from.wYear = m_period.to.wYear = 2024;
        m_period.from.wMonth = m_period.to.wMonth = 3;
        m_period.from.wDay = 4;
        m_period.to.wDay = 8;
        AimAtStandIn(m_connection, m_info);
    }

    void TearDown() override {
        m_connection.Disconnect();
        const std::string users =
            m_dayWorker + ", " + m_nightWorker + ", " + m_noIdentifier + ", " + m_otherWorker;
        m_database.Execute("DELETE FROM `worktimelist` WHERE `userId` IN (" + users + ")");
        m_database.Execute("DELETE FROM `users` WHERE `id` IN (" + users + ")");
        m_database.Execute("DELETE FROM `workgrouprules` WHERE `groupId` IN (" + m_dayGroup + ", " +
                           m_nightGroup + ")");
        m_database.Execute("DELETE FROM `workgroups` WHERE `id` IN (" + m_dayGroup + ", " + m_nightGroup +
                           ")");
        m_database.Execute("DELETE FROM `firms` WHERE `id` IN (" + m_firm + ", " + m_otherFirm + ")");
    }

    std::string Insert(const std::string& statement) {
        m_database.Execute(statement);
        return m_database.QueryValue("SELECT LAST_INSERT_ID()");
    }
    std::string User(const std::string& identifier, const std::string& firm, const std::string& costCenter,
                     const std::string& group) {
        return Insert(
            "INSERT INTO `users` (`name`, `identifier`, `firm`, `costCenter`, `workGroupId`) VALUES "
            "('Próba dolgozó', '" +
            identifier + "', " + firm + ", '" + costCenter + "', " + group + ")");
    }
    void Rule(const std::string& group, const std::string& values) {
        m_database.Execute(
            "INSERT INTO `workgrouprules` (`groupId`, `validFrom`, `dutyStartMins`, `dutyEndMins`, "
            "`lunchMins`, `dutyOnShiftMins`, `dutyOffShiftMins`, `conditionalLunch`, `nexonCode`, "
            "`nexonCodeOT`) VALUES (" +
            group + ", " + values + ")");
    }
    void Day(const std::string& user, const std::string& values) {
        m_database.Execute("INSERT INTO `worktimelist` (`userId`, `date`, `workGroupId`, `dutyOnMins`, "
                           "`dutyOffMins`, `balanceMins`, `worktimeMins`, `absenceCode`) VALUES (" +
                           user + ", " + values + ")");
    }
    std::uint32_t FirmId() const { return static_cast<std::uint32_t>(std::stoul(m_firm)); }

    // Runs the export on this test's own connection and returns its last message.
    LastMessage Export(PayrollExportKind kind) {
        m_chooser.QueueChoice(m_folder.Path());
        CServerExportQueries queries(m_connection, 0);
        LastMessage status;
        RunPayrollExportWith(kind, {nullptr, queries, status, m_period, FirmId()});
        return status;
    }

    void ExpectSameBytes(const std::string& name) {
        EXPECT_EQ(ReadFile(m_folder.FilePath(name)), ReadFile(TestDataPath("exports/" + name))) << name;
    }
    void ExpectCells(const std::string& workbook, const std::string& expectedCells) {
        const XlsReadBack read = ReadXlsWithXlrd(m_folder.FilePath(workbook));
        EXPECT_TRUE(read.ok) << read.lines;
        EXPECT_EQ(read.lines, ReadFile(TestDataPath("exports/" + expectedCells)));
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    CServerConnection m_connection;
    plat::ScriptedFileChooser m_chooser;
    TemporaryDirectory m_folder;
    ExportPeriod m_period;
    std::string m_firm, m_otherFirm, m_dayGroup, m_nightGroup;
    std::string m_dayWorker, m_nightWorker, m_noIdentifier, m_otherWorker;
};

// Through the popup's entry point: the period of the filter bar, the operator's firm, the UI
// thread's connection.
TEST_F(PayrollExportsOnTheStandIn, NexonberFiles) {
    FilterBarSnapshot snapshot;
    snapshot.dateFrom = m_period.from;
    snapshot.dateTo = m_period.to;
    g_filterBarState.Write(snapshot);
    g_operatorFirmId = FirmId();
    AimAtStandIn(g_serverConnection, m_info);
    m_chooser.QueueChoice(m_folder.Path());

    ExportToNexonber(nullptr);
    g_serverConnection.Disconnect();

    EXPECT_EQ(m_chooser.ShownFolderDialogs().at(0).title, "Melyik mappába kerüljön a nexONBÉR export?");
    for (const char* name :
         {"KorvantaClient_NBIdoadat.CSV", "KorvantaClient_NBIdoadatOra.CSV", "KorvantaClient_NBKifiz.CSV",
          "KorvantaClient_NBMunkr.CSV", "KorvantaClient_NBMunkrOra.CSV"})
        ExpectSameBytes(name);
}

TEST_F(PayrollExportsOnTheStandIn, NovitaxFile) {
    const LastMessage message = Export(PayrollExportKind::kNovitax);
    EXPECT_EQ(message.text, "Az exportálás befejeződött!");
    ExpectSameBytes("KorvantaNovitaxExport.csv");
}

TEST_F(PayrollExportsOnTheStandIn, TopSoftWorkbook) {
    const LastMessage message = Export(PayrollExportKind::kTopSoft);
    EXPECT_EQ(message.text, "Az exportálás befejeződött!");
    ExpectCells("KorvantaTopSoftExport.xls", "KorvantaTopSoftExport.cells");
}

TEST_F(PayrollExportsOnTheStandIn, KulcsBerWorkbook) {
    const LastMessage message = Export(PayrollExportKind::kKulcsBer);
    EXPECT_EQ(message.text, "Az exportálás befejeződött!");
    ExpectCells("KorvantaKulcsBerExport.xls", "KorvantaKulcsBerExport.cells");
}

// A period without worktime: empty files, a workbook with its header alone, and the completion.
TEST_F(PayrollExportsOnTheStandIn, PeriodWithoutWorktime) {
    m_period.from.wYear = m_period.to.wYear = 2023;
    EXPECT_EQ(Export(PayrollExportKind::kNovitax).text, "Az exportálás befejeződött!");
    EXPECT_EQ(ReadFile(m_folder.FilePath("KorvantaNovitaxExport.csv")), "");
    EXPECT_EQ(Export(PayrollExportKind::kKulcsBer).text, "Az exportálás befejeződött!");
    const XlsReadBack read = ReadXlsWithXlrd(m_folder.FilePath("KorvantaKulcsBerExport.xls"));
    EXPECT_TRUE(read.ok) << read.lines;
    EXPECT_EQ(read.lines, "workbook\tbiff 80\tutf_16_le\n"
                          "sheet\tSheet1\t1\t7\n"
                          "0\t0\tdolgozo\n0\t1\tdatum\n0\t2\tmunkarend\n0\t3\terkezes\n0\t4\ttavozas\n"
                          "0\t5\tmunka\n0\t6\tidoadatkod\n");
}

} // namespace
