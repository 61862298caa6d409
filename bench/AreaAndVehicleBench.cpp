// The area report for many users over a month and the vehicle traffic statistics over a year, as the
// program runs them, beside the time the mariadb command-line client takes for the same statements on
// the same database; with the number of statements each sends.
//
//   bench_area_and_vehicle --info FILE [--users N] [--days D] [--passages-per-day M]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes. N (default 1000) users of a firm
// of their own pass four doors between two areas of their own on every day of D days (default 31,
// at most 365) from 1 January 2030, days the demo site has no events in; the area report's peak
// resident memory is printed beside its time; M (default 300) vehicle passages a day over 2031, at the
// all-traffic doors and at two parking entrances of the bench's own, in the mix the demo generator draws.
#include "bench/support/BenchSupport.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/RecordingSession.h"
#include "common/CLanguageTable.h"
#include "net/CServerConnection.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/ScriptedShellOpener.h"
#include "reports/AreaReport.h"
#include "reports/ReportContext.h"
#include "reports/ReportRestrictions.h"
#include "reports/VehicleStatistics.h"
#include "views/filter/FilterSql.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/MainListView.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using bench::Clock;
using bench::Fail;
using bench::SecondsSince;

constexpr std::uint32_t kBase = 3'100'000;

// Users of the bench's own firm, two areas and four doors between them, and the month's events: in at
// 8:00, into the second area at 10:00, back at 12:00, out at 16:00.
std::string AreaSite(int users, int days) {
    const std::string base = std::to_string(kBase);
    return "INSERT INTO `firms` (`id`, `name`) VALUES (" + base +
           ", 'Mérés Terület Kft.'); "
           "INSERT INTO `areas` (`id`, `name`) VALUES (" +
           base + ", 'Mérés A'), (" + base +
           " + 1, 'Mérés B'); "
           "INSERT INTO `doors` (`id`, `name`, `areaFrom`, `areaTo`) VALUES (" +
           base + ", 'be', 0, " + base + "), (" + base + " + 1, 'A-B', " + base + ", " + base + " + 1), (" +
           base + " + 2, 'B-A', " + base + " + 1, " + base + "), (" + base + " + 3, 'ki', " + base +
           ", 0); "
           "INSERT INTO `users` (`id`, `name`, `firm`, `accessMode`) SELECT " +
           base + " + seq, CONCAT('Mérés Területi ', seq), " + base + ", 2 FROM seq_1_to_" +
           std::to_string(users) +
           "; INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`) SELECT '2030-01-01 08:00:00' + "
           "INTERVAL d.seq DAY + INTERVAL (s.seq * 2 + IF(s.seq = 3, 2, 0)) HOUR, " +
           base + " + s.seq, 5, " + base + " + u.seq FROM seq_1_to_" + std::to_string(users) +
           " u, seq_0_to_" + std::to_string(days - 1) + " d, seq_0_to_3 s";
}

// A year of passages (event 24), a tenth of them at each entrance, the rest at the all-traffic doors.
std::string VehicleSite(int perDay) {
    const std::string base = std::to_string(kBase + 100);
    return "INSERT INTO `doors` (`id`, `name`, `type`) VALUES (" + base + ", 'Mérés sorompó 1', 17), (" +
           base +
           " + 1, 'Mérés sorompó 2', 17); INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, "
           "`note`) "
           "SELECT '2031-01-01 06:00:00' + INTERVAL d.seq DAY + INTERVAL (p.seq * 50) SECOND, CASE p.seq % "
           "10 "
           "WHEN 0 THEN " +
           base + " WHEN 1 THEN " + base +
           " + 1 ELSE 130561 + p.seq % 8 END, 24, p.seq % 220, "
           "IF(p.seq % 7 = 0, 'ABC-123', '') FROM seq_0_to_364 d, seq_1_to_" +
           std::to_string(perDay) + " p";
}

void PrintFigures(const char* what, std::size_t statements, double total, double inLink, double client) {
    std::printf("%s: %zu statements\n", what, statements);
    std::printf("  %-44s %8.3f s\n", "the whole report", total);
    std::printf("  %-44s %8.3f s\n", "  in the server link (sending, server, rows)", inLink);
    std::printf("  %-44s %8.3f s\n", "  the report's own share (pages, files)", total - inLink);
    std::printf("  %-44s %8.3f s\n", "mariadb client, same statements", client);
}

// Runs the report once and prints its figures beside the client's.
void Measure(const char* what, const bench::ServerInfo& info, bench::RecordingSession& main,
             bench::RecordingSession& worker, const std::function<void()>& report) {
    main.statements.clear();
    worker.statements.clear();
    main.secondsInside = worker.secondsInside = 0;
    const auto start = Clock::now();
    report();
    const double seconds = SecondsSince(start);
    std::vector<std::string> statements = main.statements;
    statements.insert(statements.end(), worker.statements.begin(), worker.statements.end());
    PrintFigures(what, statements.size(), seconds, main.secondsInside + worker.secondsInside,
                 bench::TimeStatementsInClient(info, statements));
}

} // namespace

int main(int argc, char** argv) {
    plat::IgnoreSigpipe();
    plat::UseCNumericLocale();
    std::string infoFile;
    int users = 1000;
    int perDay = 300;
    int days = 31;
    constexpr const char* kUsage =
        "usage: bench_area_and_vehicle --info FILE [--users N] [--days D] [--passages-per-day M]";
    for (bench::CommandLine line(argc, argv); line.Next();) {
        if (line.Option() == "--info")
            infoFile = line.Value();
        else if (line.Option() == "--users")
            users = std::atoi(line.Value().c_str());
        else if (line.Option() == "--days")
            days = std::atoi(line.Value().c_str());
        else if (line.Option() == "--passages-per-day")
            perDay = std::atoi(line.Value().c_str());
        else
            Fail(kUsage);
    }
    if (infoFile.empty() || users <= 0 || perDay <= 0 || days <= 0 || days > 365)
        Fail(kUsage);
    const bench::ServerInfo info = bench::ReadInfo(infoFile);
    bench::TimeCommandLineClient(info, "utf8mb4", AreaSite(users, days) + "; " + VehicleSite(perDay));

    CServerConnection connection;
    bench::SetServerParameters(connection, info, bench::InfoPort(info));
    CServerSqlSession mainSlot(connection, 0);
    CServerSqlSession workerSlot(connection, 2);
    bench::RecordingSession recordedMain(mainSlot);
    bench::RecordingSession recordedWorkers(workerSlot);
    bench::QuietMessages messages;
    plat::ScriptedShellOpener opener;
    CLanguageTable texts;
    const std::string root =
        std::filesystem::temp_directory_path() / ("korvanta-bench-lists-" + std::to_string(getpid()));
    ReportContext context{
        .mainSlot = recordedMain,
        .workerSlot = recordedWorkers,
        .messages = messages,
        .opener = opener,
        .texts = texts,
        .period = {},
        .user = {kNoDepartmentRestrictionRight, kBase, 0, "bench", "lang_hun", ""},
        .filterSql = {},
        .reportRoot = root,
        .temporaryFolder = root,
        .web = {},
        .eventsViewActive = true,
        .setBusy = {},
    };
    context.period.from = {2030, 1, 0, 1, 0, 0, 0, 0};
    const std::chrono::year_month_day last{std::chrono::sys_days{std::chrono::year{2030} / 1 / 1} +
                                           std::chrono::days{days - 1}};
    context.period.to = {static_cast<std::uint16_t>(static_cast<int>(last.year())),
                         static_cast<std::uint16_t>(static_cast<unsigned>(last.month())),
                         0,
                         static_cast<std::uint16_t>(static_cast<unsigned>(last.day())),
                         23,
                         59,
                         59,
                         0};
    const std::string what =
        "area report, " + std::to_string(users) + " users over " + std::to_string(days) + " days";
    const double peakBefore = bench::PeakResidentMiB();
    Measure(what.c_str(), info, recordedMain, recordedWorkers, [&] { WriteAreaReportWith(context); });
    std::printf("  %-44s %8.1f MiB (%.1f MiB before it)\n", "peak resident memory of the program",
                bench::PeakResidentMiB(), peakBefore);
    if (opener.OpenedPaths().size() != 1)
        Fail("the area report did not finish");

    context.period.from = {2031, 1, 0, 1, 0, 0, 0, 0};
    context.period.to = {2031, 12, 0, 31, 23, 59, 59, 0};
    Measure("vehicle statistics over 2031", info, recordedMain, recordedWorkers,
            [&] { WriteVehicleStatisticsWith(context, nullptr); });
    context.filterSql = BuildFilterSql({{8, FilterRule::kModeLike, "ABC"}}, kViewEventList);
    Measure("vehicle statistics over 2031 with a note rule", info, recordedMain, recordedWorkers,
            [&] { WriteVehicleStatisticsWith(context, nullptr); });
    if (opener.OpenedPaths().size() != 3)
        Fail("the vehicle statistics did not finish");
    std::filesystem::remove_all(root);
    return 0;
}
