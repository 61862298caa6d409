// The guest statistics over a year of guests, as the program runs them, beside the time the mariadb
// command-line client takes for the same statements on the same database; and what one count per
// day, door group and hour would send instead.
//
//   bench_guest_statistics --info FILE
//
// FILE is what `scripts/demo-server start --info-file FILE` writes. The demo site's last 30 days of
// guests are copied twelve times into 2032, a year the demo site has no guests in, so the year holds
// the demo generator's mix of door groups and hours.
#include "bench/support/BenchSupport.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/RecordingSession.h"
#include "common/CLanguageTable.h"
#include "net/CServerConnection.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/ScriptedShellOpener.h"
#include "reports/GuestStatistics.h"
#include "reports/ReportContext.h"
#include "views/frame/CServerSqlSession.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using bench::Clock;
using bench::Fail;
using bench::SecondsSince;

constexpr const char* kYearOfGuests =
    "INSERT INTO `guests` (`time`, `userId`, `name`, `doorGroup`, `arrived`, `leaved`) SELECT g.time + "
    "INTERVAL (DATEDIFF('2032-01-01', CURDATE() - INTERVAL 30 DAY) + 30 * m.seq) DAY, g.userId, g.name, "
    "g.doorGroup, '0000-00-00 00:00:00', '0000-00-00 00:00:00' FROM `guests` g, seq_0_to_11 m WHERE "
    "g.time >= CURDATE() - INTERVAL 30 DAY AND g.time < CURDATE()";

} // namespace

int main(int argc, char** argv) {
    plat::IgnoreSigpipe();
    plat::UseCNumericLocale();
    std::string infoFile;
    for (bench::CommandLine line(argc, argv); line.Next();) {
        if (line.Option() == "--info")
            infoFile = line.Value();
        else
            Fail("usage: bench_guest_statistics --info FILE");
    }
    if (infoFile.empty())
        Fail("usage: bench_guest_statistics --info FILE");
    const bench::ServerInfo info = bench::ReadInfo(infoFile);
    bench::TimeCommandLineClient(info, "utf8mb4", kYearOfGuests);

    CServerConnection connection;
    bench::SetServerParameters(connection, info, bench::InfoPort(info));
    CServerSqlSession mainSlot(connection, 0);
    CServerSqlSession workerSlot(connection, 2);
    bench::RecordingSession recorded(mainSlot);
    bench::QuietMessages messages;
    plat::ScriptedShellOpener opener;
    CLanguageTable texts;
    const std::string root =
        std::filesystem::temp_directory_path() / ("korvanta-bench-guests-" + std::to_string(getpid()));
    ReportContext context{
        .mainSlot = recorded,
        .workerSlot = workerSlot,
        .messages = messages,
        .opener = opener,
        .texts = texts,
        .period = {},
        .user = {},
        .filterSql = {},
        .reportRoot = root,
        .temporaryFolder = root,
        .web = {},
        .eventsViewActive = false,
        .setBusy = {},
    };
    context.period.from = {2032, 1, 0, 1, 0, 0, 0, 0};
    context.period.to = {2032, 12, 0, 25, 23, 59, 59, 0};

    const auto start = Clock::now();
    WriteGuestStatisticsWith(context);
    const double seconds = SecondsSince(start);
    if (opener.OpenedPaths().size() != 1)
        Fail("the guest statistics did not finish");
    const std::size_t file = std::filesystem::file_size(opener.OpenedPaths().front());
    std::printf("guest statistics over 2032 (360 days, 24 hours): %zu statements, %zu bytes\n",
                recorded.statements.size(), file);
    std::printf("  %-44s %8.3f s\n", "the whole report", seconds);
    std::printf("  %-44s %8.3f s\n", "  in the server link (sending, server, rows)", recorded.secondsInside);
    std::printf("  %-44s %8.3f s\n", "mariadb client, same statements",
                bench::TimeStatementsInClient(info, recorded.statements));

    // One count per day, door group and hour instead, for one day of the demo site's door groups
    // (ids 1 to 22), timed in the client and scaled to the year.
    std::vector<std::string> perCell;
    for (unsigned group = 1; group <= 22; ++group) {
        for (unsigned hour = 0; hour < 24; ++hour)
            perCell.push_back(
                "SELECT COUNT(*) FROM `guests` WHERE DATE(`time`)='2032-01-02' AND `doorGroup`=" +
                std::to_string(group) + " AND TIME(`time`)>='" + (hour < 10 ? "0" : "") +
                std::to_string(hour) + ":00:00' AND TIME(`time`)<='" + (hour < 10 ? "0" : "") +
                std::to_string(hour) + ":59:59'");
    }
    const double oneDay = bench::TimeStatementsInClient(info, perCell);
    std::printf("  %-44s %8.3f s (%zu statements; 360 days: %.0f s)\n",
                "mariadb client, one count per cell, a day", oneDay, perCell.size(), oneDay * 360);
    std::filesystem::remove_all(root);
    return 0;
}
