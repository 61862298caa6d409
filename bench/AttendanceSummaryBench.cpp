// The attendance summary for many workers over a month, as the program runs it (the worker
// statement, a day and a total statement per worker, a file per worker), beside the time the mariadb
// command-line client takes for the same statements on the same database.
//
//   bench_attendance_summary --info FILE [--workers N]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes. N (default 1000) workers of a firm
// of their own get a record for every day of January 2030, a month the demo site has no records in.
#include "bench/support/BenchSupport.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/RecordingSession.h"
#include "common/CLanguageTable.h"
#include "net/CServerConnection.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/ScriptedShellOpener.h"
#include "reports/AttendanceSummaryReport.h"
#include "reports/ReportContext.h"
#include "reports/ReportRestrictions.h"
#include "views/frame/CServerSqlSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using bench::Clock;
using bench::Fail;
using bench::SecondsSince;

// Worker ids run from 3,000,001 to 3,000,000 + N, because the sequence starts at 1.
constexpr std::uint32_t kFirstWorkerId = 3'000'000;
constexpr std::uint32_t kBenchFirmId = 3'000'000;

// Workers of the bench's own firm, each with a day of every kind for each day of the month.
std::string SiteStatements(int workers) {
    // This is the count of workers, used as the upper end of MariaDB's seq_1_to_N sequence table.
    const std::string last = std::to_string(workers);
    const std::string first = std::to_string(kFirstWorkerId);
    // 1 January 2030 is a Tuesday, so day offsets 4 and 5 modulo 7 are the Saturdays and Sundays.
    // Those days get -1 duty times, no worktime and absence code 0. The balance w.seq % 41 - 20
    // spans -20..20. It is cast to SIGNED first, because the sequence's unsigned value minus 20
    // would otherwise be out of range.
    return "INSERT INTO `firms` (`id`, `name`) VALUES (" + std::to_string(kBenchFirmId) +
           ", 'Mérés Kft.'); "
           "INSERT INTO `users` (`id`, `name`, `identifier`, `firm`, `costCenter`, `accessMode`) SELECT " +
           first + " + seq, CONCAT('Mérés Dolgozó ', seq), CONCAT('M-', seq), " +
           std::to_string(kBenchFirmId) + ", 'KH-1', 2 FROM seq_1_to_" + last +
           "; "
           "INSERT INTO `worktimelist` (`userId`, `date`, `dutyOnMins`, `dutyOffMins`, `balanceMins`, "
           "`unjustifiedMins`, `absenceMins`, `worktimeMins`, `lunchtimeMins`, `absenceCode`) SELECT " +
           first +
           " + w.seq, '2030-01-01' + INTERVAL d.seq DAY, IF(d.seq % 7 IN (4, 5), -1, 470 + w.seq % 20), "
           "IF(d.seq % 7 IN (4, 5), -1, 990 - w.seq % 30), CAST(w.seq % 41 AS SIGNED) - 20, 0, w.seq % 15, "
           "IF(d.seq % 7 IN (4, 5), 0, 480), 30, IF(d.seq % 7 IN (4, 5), 0, 1) FROM seq_1_to_" +
           last + " w, seq_0_to_30 d";
}

// The own share is the whole time minus the time spent inside the two recording sessions.
void PrintFigures(double total, double inLink, double client) {
    std::printf("  %-44s %8.3f s\n", "the whole report", total);
    std::printf("  %-44s %8.3f s\n", "  in the server link (sending, server, rows)", inLink);
    std::printf("  %-44s %8.3f s\n", "  the report's own share (documents, files)", total - inLink);
    std::printf("  %-44s %8.3f s\n", "mariadb client, same statements", client);
    std::printf("  %-44s %8.2f\n", "own share / mariadb client", (total - inLink) / client);
}

} // namespace

int main(int argc, char** argv) {
    plat::IgnoreSigpipe();
    plat::UseCNumericLocale();
    std::string infoFile;
    int workers = 1000;
    constexpr const char* kUsage = "usage: bench_attendance_summary --info FILE [--workers N]";
    for (bench::CommandLine line(argc, argv); line.Next();) {
        if (line.Option() == "--info")
            infoFile = line.Value();
        else if (line.Option() == "--workers")
            workers = std::atoi(line.Value().c_str());
        else
            Fail(kUsage);
    }
    // atoi gives 0 for text that is not a number, so "--workers abc" also ends in the usage
    // message.
    if (infoFile.empty() || workers <= 0)
        Fail(kUsage);
    const bench::ServerInfo info = bench::ReadInfo(infoFile);
    // The site rows go in through the command-line client before any session of the program is
    // opened.
    bench::TimeCommandLineClient(info, "utf8mb4", SiteStatements(workers));

    CServerConnection connection;
    bench::SetServerParameters(connection, info, bench::InfoPort(info));
    CServerSqlSession mainSlot(connection, 0);
    CServerSqlSession workerSlot(connection, 2);
    // Each wrapper records its own slot's statements and its time inside the link. That way the
    // figures below can add up both slots.
    bench::RecordingSession recordedMain(mainSlot);
    bench::RecordingSession recordedWorkers(workerSlot);
    bench::QuietMessages messages;
    plat::ScriptedShellOpener opener;
    CLanguageTable texts;
    // The process id in the name keeps concurrent runs from sharing a folder.
    const std::string root =
        std::filesystem::temp_directory_path() / ("korvanta-bench-reports-" + std::to_string(getpid()));
    ReportContext context{
        .mainSlot = recordedMain,
        .workerSlot = recordedWorkers,
        .messages = messages,
        .opener = opener,
        .texts = texts,
        .period = {},
        .user = {kNoDepartmentRestrictionRight, kBenchFirmId, 0, "bench", "lang_hun"},
        .filterSql = {},
        .reportRoot = root,
        .temporaryFolder = root,
        .web = {},
        .eventsViewActive = false,
        .setBusy = {},
    };
    // Only year, month and day are set. The period's other fields stay as `.period = {}` left
    // them, which gives 1 to 31 January 2030.
    context.period.from.wYear = context.period.to.wYear = 2030;
    context.period.from.wMonth = context.period.to.wMonth = 1;
    context.period.from.wDay = 1;
    context.period.to.wDay = 31;

    // Seven trues, so every column the summary offers is shown.
    const SummaryColumnsShown allShown{true, true, true, true, true, true, true};
    // The same report runs twice, as HTML and then as CSV. The counters are reset at the start of
    // each pass, so each printout covers that pass alone.
    for (const bool asCsv : {false, true}) {
        recordedMain.statements.clear();
        recordedWorkers.statements.clear();
        recordedMain.secondsInside = recordedWorkers.secondsInside = 0;
        const auto start = Clock::now();
        WriteAttendanceSummaryReportWith(context, allShown, asCsv);
        const double seconds = SecondsSince(start);
        std::vector<std::string> statements = recordedMain.statements;
        statements.insert(statements.end(), recordedWorkers.statements.begin(),
                          recordedWorkers.statements.end());
        // The files are counted after the report and before the folder is removed.
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            files += entry.is_regular_file() ? 1 : 0;
        if (opener.OpenedPaths().empty())
            Fail("the report did not finish");
        // The main slot's statements come first, then the worker slot's, replayed in that order by
        // the command-line client.
        const double client = bench::TimeStatementsInClient(info, statements);
        std::printf("attendance summary as %s: %d workers over 31 days, %zu statements, %zu files\n",
                    asCsv ? "CSV" : "HTML", workers, statements.size(), files);
        PrintFigures(seconds, recordedMain.secondsInside + recordedWorkers.secondsInside, client);
        // Removing the folder after each pass keeps the CSV pass's file count to its own files.
        std::filesystem::remove_all(root);
    }

    // What one statement costs on the server link, for reading the figures above.
    constexpr int kProbes = 200;
    // A separate slot is used for the probe, and it has to be opened before Read is called on it.
    CServerSqlSession probeSlot(connection, 0);
    if (probeSlot.Open() != ISqlSession::OpenResult::kOpen)
        Fail("cannot open the slot");
    const auto start = Clock::now();
    // Two hundred single-row reads. For example, 0.1 s in total prints as 0.1 × 1000 / 200 = 0.5
    // ms per statement.
    for (int probe = 0; probe < kProbes; ++probe)
        probeSlot.Read("SELECT 1", [](const ResultRow&) {});
    const double probeSeconds = SecondsSince(start);
    // The client runs the same 200 statements, so the two per-statement figures compare like with
    // like.
    const double probeClient =
        bench::TimeStatementsInClient(info, std::vector<std::string>(kProbes, "SELECT 1"));
    std::printf("one statement of one row (%d of them)\n", kProbes);
    std::printf("  %-36s %8.3f ms\n", "server link", probeSeconds * 1000 / kProbes);
    std::printf("  %-36s %8.3f ms\n", "mariadb client", probeClient * 1000 / kProbes);
    return 0;
}
