// The course of an export against scripted server answers: what is asked, what is written, what the
// operator is told.
#include "app/exports/PayrollExportRun.h"

#include "app/exports/IExportQueries.h"
#include "app/exports/IExportStatus.h"
#include "app/exports/PayrollExportStatements.h"
#include "app/mainwindow/MainWindowScreens.h"
#include "common/CLanguageTable.h"
#include "platform/qt/ScriptedFileChooser.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Answers statements from a table; a statement not in it fails as a refused query.
class ScriptedExportQueries final : public IExportQueries {
public:
    // Open hands back this value, so a test can set kNoConnection or kNoDatabase before a run to
    // script a server failure.
    Opening opening = Opening::kOpen;
    // Keys must match the statement text exactly. An empty row list still counts as an answer: it
    // is a user with no days, not a failure.
    std::map<std::string, Rows> answers;
    // Every statement asked for, in order, including those that failed.
    std::vector<std::string> sent;
    // Stays false when the export stops before reaching the server, as on a cancelled folder
    // choice.
    bool opened = false;

    Opening Open() override {
        opened = true;
        return opening;
    }
    // The statement is recorded before the lookup, so refused statements appear in `sent` too. On
    // a refusal the caller's rows are left untouched.
    Reading Read(const std::string& statement, Rows& rows) override {
        sent.push_back(statement);
        const auto answer = answers.find(statement);
        if (answer == answers.end())
            return Reading::kQueryFailed;
        rows = answer->second;
        return Reading::kRows;
    }
};

class RecordingStatus final : public IExportStatus {
public:
    // The defaulted equality lets a test compare the whole list of messages, timeouts and error
    // flags included.
    struct Message {
        std::string text;
        bool isError;
        int timeoutMs;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> shown;

    void Show(const std::string& text, bool isError, int timeoutMs) override {
        shown.push_back({text, isError, timeoutMs});
    }
    // Gives an empty string when nothing was shown, so a test can read it even after a run that
    // showed no message.
    std::string Last() const { return shown.empty() ? std::string() : shown.back().text; }
};

class PayrollExportRun : public testing::Test {
protected:
    // These are the texts the export shows for the three server failures. The period runs from 4
    // to 8 March 2024.
    void SetUp() override {
        g_languageTable.Add("message_errorConnect", "Nincs kapcsolat");
        g_languageTable.Add("message_errorSQLConnect", "Nincs adatbázis");
        g_languageTable.Add("message_errorSQLQuery", "Hibás lekérdezés");
        m_period.from.wYear = m_period.to.wYear = 2024;
        m_period.from.wMonth = m_period.to.wMonth = 3;
        m_period.from.wDay = 4;
        m_period.to.wDay = 8;
    }
    // Clearing the texts keeps them from reaching other tests that share the global table.
    void TearDown() override { g_languageTable.Clear(); }

    // The folder comes from the chooser's queued choice, so each run needs one choice queued or
    // one cancel.
    void Run(PayrollExportKind kind, std::uint32_t firmId = 0) {
        RunPayrollExportWith(kind, {nullptr, m_queries, m_status, m_period, firmId});
    }
    // Each run takes one queued choice, so a test that runs more than once queues one choice per
    // run.
    void ChooseTheFolder() { m_chooser.QueueChoice(m_folder.Path()); }
    // Two users with identifiers; the count is what the count statement gives.
    void TwoUsers(PayrollExportKind kind, std::uint32_t firmId = 0) {
        // The count statement answers "2". The user list gives ids 7 and 9 with their identifiers,
        // and these ids key the day statements.
        m_queries.answers[ExportUserCountStatement(kind, firmId)] = {{"2"}};
        m_queries.answers[ExportUserStatement(kind, firmId)] = {{"7", "Ő-7"}, {"9", "B9"}};
    }
    std::string Day(PayrollExportKind kind, std::uint32_t userId) const {
        return ExportDayStatement(kind, m_period, userId);
    }
    // The names are sorted so that comparisons do not depend on the order the directory gives them
    // in.
    std::vector<std::string> FolderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    plat::ScriptedFileChooser m_chooser;
    TemporaryDirectory m_folder;
    ScriptedExportQueries m_queries;
    RecordingStatus m_status;
    ExportPeriod m_period;
};

// A cancel ends the run after the folder dialog, which is folder-only. The server is never opened
// and the operator is told nothing.
TEST_F(PayrollExportRun, CancelledFolderChoiceDoesNothing) {
    m_chooser.QueueCancel();
    Run(PayrollExportKind::kNovitax);
    ASSERT_EQ(m_chooser.ShownFolderDialogs().size(), 1u);
    EXPECT_EQ(m_chooser.ShownFolderDialogs()[0].title, "Melyik mappába kerüljön a Novitax export?");
    EXPECT_FALSE(m_chooser.ShownFolderDialogs()[0].includeFiles);
    EXPECT_FALSE(m_queries.opened);
    EXPECT_TRUE(m_status.shown.empty());
}

// The popup's four items reach their own export: each asks for its folder first.
TEST_F(PayrollExportRun, EachPopupItemStartsItsExport) {
    struct Case {
        PayrollExportKind item;
        const char* question;
    };
    const Case cases[] = {
        {PayrollExportKind::kNexonber, "Melyik mappába kerüljön a nexONBÉR export?"},
        {PayrollExportKind::kNovitax, "Melyik mappába kerüljön a Novitax export?"},
        {PayrollExportKind::kTopSoft, "Melyik mappába kerüljön a TopSoft export?"},
        {PayrollExportKind::kKulcsBer, "Melyik mappába kerüljön a Kulcs-Bér export?"},
    };
    // Each run is cancelled at its dialog, so the test checks only which question each item asks.
    // Each run adds one dialog to the chooser, four in all.
    for (const Case& c : cases) {
        m_chooser.QueueCancel();
        RunPayrollExport(nullptr, c.item);
        EXPECT_EQ(m_chooser.ShownFolderDialogs().back().title, c.question);
    }
    EXPECT_EQ(m_chooser.ShownFolderDialogs().size(), 4u);
}

TEST_F(PayrollExportRun, ServerFailuresEndTheExportWithTheirMessage) {
    struct Case {
        IExportQueries::Opening opening;
        const char* message;
    };
    // Each failure to open shows only its own text, as an error lasting 3000 ms. No statement is
    // sent and no file is created.
    for (const Case c : {Case{IExportQueries::Opening::kNoConnection, "Nincs kapcsolat"},
                         Case{IExportQueries::Opening::kNoDatabase, "Nincs adatbázis"}}) {
        ChooseTheFolder();
        m_queries.opening = c.opening;
        // Only the messages are cleared between cases. `sent` is expected to stay empty through
        // both runs.
        m_status.shown.clear();
        Run(PayrollExportKind::kNexonber);
        EXPECT_EQ(m_status.shown, (std::vector<RecordingStatus::Message>{{c.message, true, 3000}}));
        EXPECT_TRUE(m_queries.sent.empty());
        EXPECT_TRUE(FolderContents().empty());
    }
}

// A count that cannot be read must not pass for "no users": the previous export stays as it was.
TEST_F(PayrollExportRun, FailedCountLeavesThePreviousFilesAlone) {
    // No answer is scripted, so the count statement, the only one sent, is refused.
    std::ofstream(m_folder.FilePath("KorvantaNovitaxExport.csv")) << "previous\r\n";
    ChooseTheFolder();
    Run(PayrollExportKind::kNovitax);
    EXPECT_EQ(m_status.shown.back(), (RecordingStatus::Message{"Hibás lekérdezés", true, 3000}));
    EXPECT_EQ(m_queries.sent.size(), 1u);
    EXPECT_EQ(ReadFile(m_folder.FilePath("KorvantaNovitaxExport.csv")), "previous\r\n");
}

// With a count of 0 the user list is never asked for. All five nexONBÉR files are still created,
// empty. Progress messages last 60000 ms and the final one 3000 ms.
TEST_F(PayrollExportRun, NoUsersGiveEmptyFilesAndTheCompletion) {
    ChooseTheFolder();
    m_queries.answers[ExportUserCountStatement(PayrollExportKind::kNexonber, 5)] = {{"0"}};
    Run(PayrollExportKind::kNexonber, 5);
    EXPECT_EQ(m_queries.sent,
              std::vector<std::string>{ExportUserCountStatement(PayrollExportKind::kNexonber, 5)});
    EXPECT_EQ(FolderContents(),
              (std::vector<std::string>{"KorvantaClient_NBIdoadat.CSV", "KorvantaClient_NBIdoadatOra.CSV",
                                        "KorvantaClient_NBKifiz.CSV", "KorvantaClient_NBMunkr.CSV",
                                        "KorvantaClient_NBMunkrOra.CSV"}));
    for (const std::string& name : FolderContents())
        EXPECT_EQ(ReadFile(m_folder.FilePath(name)), "") << name;
    EXPECT_EQ(m_status.shown,
              (std::vector<RecordingStatus::Message>{{"Exportálás előkészítése...", false, 60000},
                                                     {"Az exportálás befejeződött!", false, 3000}}));
}

// User 7's first day has type 1 with on and off at 480 and 960, giving 08:00 to 16:00 and no
// pause. The second day has no stamps and no schedule, so its time fields stay empty. User 9's
// absence day takes its schedule, 480 to 960. One progress message is shown per user.
TEST_F(PayrollExportRun, EachUsersDaysInUserOrderWithProgress) {
    ChooseTheFolder();
    TwoUsers(PayrollExportKind::kNovitax, 3);
    m_queries.answers[Day(PayrollExportKind::kNovitax, 7)] = {
        {"1", "2024-03-04", "1", "480", "960", "450", "", ""},
        {"1", "2024-03-05", "0", "-1", "-1", "0", "", ""}};
    m_queries.answers[Day(PayrollExportKind::kNovitax, 9)] = {
        {"1", "2024-03-04", "4", "-1", "-1", "0", "480", "960"}};
    Run(PayrollExportKind::kNovitax, 3);
    EXPECT_EQ(ReadFile(m_folder.FilePath("KorvantaNovitaxExport.csv")),
              "\xD5-7;1;2024.03.04;1;08:00;16:00;;;;;;\r\n"
              "\xD5-7;1;2024.03.05;5;;;;;;;;\r\n"
              "B9;1;2024.03.04;31;08:00;16:00;;;;;;\r\n");
    EXPECT_EQ(m_status.shown,
              (std::vector<RecordingStatus::Message>{{"Exportálás előkészítése...", false, 60000},
                                                     {"Exportálás... 1/2 felhasználó", false, 60000},
                                                     {"Exportálás... 2/2 felhasználó", false, 60000},
                                                     {"Az exportálás befejeződött!", false, 3000}}));
}

// A user whose days cannot be read is left out, and the export says it is incomplete.
TEST_F(PayrollExportRun, UnreadableDaysMakeTheExportIncomplete) {
    // User 7's day statement is not scripted, so it is refused. Only user 9's line is written, and
    // the run ends with an error counting one user.
    ChooseTheFolder();
    TwoUsers(PayrollExportKind::kNovitax);
    m_queries.answers[Day(PayrollExportKind::kNovitax, 9)] = {
        {"1", "2024-03-04", "1", "480", "960", "450", "", ""}};
    Run(PayrollExportKind::kNovitax);
    EXPECT_EQ(ReadFile(m_folder.FilePath("KorvantaNovitaxExport.csv")),
              "B9;1;2024.03.04;1;08:00;16:00;;;;;;\r\n");
    EXPECT_EQ(m_status.shown.back(),
              (RecordingStatus::Message{"Az exportálás hiányos: 1 felhasználó adatai nem kérdezhetők le!",
                                        true, 3000}));
}

// The count caps the users taken; the user list decides who they are.
TEST_F(PayrollExportRun, UsersBeyondTheCountWaitForTheNextExport) {
    // The count of 1 cuts the two-user list after user 7, so user 9's days are never asked for.
    // User 7's empty answer still ends in completion.
    ChooseTheFolder();
    TwoUsers(PayrollExportKind::kNovitax);
    m_queries.answers[ExportUserCountStatement(PayrollExportKind::kNovitax, 0)] = {{"1"}};
    m_queries.answers[Day(PayrollExportKind::kNovitax, 7)] = {};
    Run(PayrollExportKind::kNovitax);
    EXPECT_EQ(m_queries.sent.back(), Day(PayrollExportKind::kNovitax, 7));
    EXPECT_EQ(m_status.Last(), "Az exportálás befejeződött!");
}

// A file that cannot be created stops the export there, named; the files created before stay empty.
TEST_F(PayrollExportRun, FileThatCannotBeCreatedIsNamed) {
    // A directory stands where the Kifiz file would go, so creating it fails. Of the other files,
    // only the two created before it exist.
    std::filesystem::create_directory(m_folder.FilePath("KorvantaClient_NBKifiz.CSV"));
    ChooseTheFolder();
    TwoUsers(PayrollExportKind::kNexonber);
    Run(PayrollExportKind::kNexonber);
    EXPECT_EQ(m_status.Last(),
              "Nem sikerült létrehozni a fájlt: " + m_folder.FilePath("KorvantaClient_NBKifiz.CSV"));
    EXPECT_TRUE(m_status.shown.back().isError);
    EXPECT_EQ(FolderContents(),
              (std::vector<std::string>{"KorvantaClient_NBIdoadat.CSV", "KorvantaClient_NBIdoadatOra.CSV",
                                        "KorvantaClient_NBKifiz.CSV"}));
    EXPECT_EQ(ReadFile(m_folder.FilePath("KorvantaClient_NBIdoadat.CSV")), "");
    // No day was asked for.
    EXPECT_EQ(m_queries.sent.size(), 2u);
}

TEST_F(PayrollExportRun, WorkbookThatCannotBeSavedIsNamed) {
    // A directory at the workbook's path makes the save fail at the end, even with no users. The
    // message names that full path.
    std::filesystem::create_directory(m_folder.FilePath("KorvantaKulcsBerExport.xls"));
    ChooseTheFolder();
    m_queries.answers[ExportUserCountStatement(PayrollExportKind::kKulcsBer, 0)] = {{"0"}};
    Run(PayrollExportKind::kKulcsBer);
    EXPECT_EQ(
        m_status.shown.back(),
        (RecordingStatus::Message{
            "Nem sikerült a fájl írása: " + m_folder.FilePath("KorvantaKulcsBerExport.xls"), true, 3000}));
}

// More days than a sheet has rows: no workbook rather than a cut one.
TEST_F(PayrollExportRun, DaysBeyondTheSheetLeaveNoWorkbook) {
    // The 65536 day rows are one more than the limit named in the message, so the folder stays
    // empty.
    ChooseTheFolder();
    m_queries.answers[ExportUserCountStatement(PayrollExportKind::kTopSoft, 0)] = {{"1"}};
    m_queries.answers[ExportUserStatement(PayrollExportKind::kTopSoft, 0)] = {{"7"}};
    m_queries.answers[Day(PayrollExportKind::kTopSoft, 7)] =
        Rows(65536, {"A", "2024", "3", "4", "8.0000", "", "8", "0", "16", "0", "", "", "1", "480", "960"});
    Run(PayrollExportKind::kTopSoft);
    EXPECT_EQ(m_status.Last(), "Az exportált adatok nem férnek el egy munkalapon (legfeljebb 65535 sor)!");
    EXPECT_TRUE(FolderContents().empty());
}

} // namespace
