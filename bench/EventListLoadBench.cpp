// Loads N rows of `eventlist` through each road of the server link and sets the time beside the
// time the mariadb command-line client takes for the same SELECT on the same database.
//
//   bench_eventlist_load --info FILE [--rows N] [--devserver PATH] [--fill] [--skip-legacy] [--runs K]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes (host, port, ca, login, password,
// mysql_socket, database, mysql_user, mysql_password_file, cert, key). The extended road runs on
// that server; for the legacy road the benchmark starts a second stand-in on a free loopback port
// with the extended protocol switched off, against the same database. With --fill, missing rows are
// added first with one INSERT ... SELECT over a sequence (the demo generator's --events does the
// same with livelier data).
//
// Beside the whole road it prints the client's own share of the extended road per million rows: the
// processor time this program spends downloading the result archive, unpacking it and reading its
// rows, without the server's time to run the statement and write the archive.
#include "bench/support/BenchSupport.h"
#include "net/CQuerySlot.h"
#include "net/CServerConnection.h"
#include "net/CSqlRow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Fail;
using bench::ServerInfo;

struct Options {
    std::string infoFile;
    long rows = 100000;
    std::string devserver;
    bool fill = false;
    bool skipLegacy = false;
    int runs = 3;
};

struct Measurement {
    const char* road;
    double seconds = 0;
    long rows = 0;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    const std::string self = argv[0];
    options.devserver = self.substr(0, self.rfind('/') + 1) + "korvanta-devserver";
    for (bench::CommandLine line(argc, argv); line.Next();) {
        const std::string& argument = line.Option();
        if (argument == "--info")
            options.infoFile = line.Value();
        else if (argument == "--rows")
            options.rows = std::stol(line.Value());
        else if (argument == "--devserver")
            options.devserver = line.Value();
        else if (argument == "--runs")
            options.runs = std::stoi(line.Value());
        else if (argument == "--fill")
            options.fill = true;
        else if (argument == "--skip-legacy")
            options.skipLegacy = true;
        else
            Fail("unknown option " + argument + " (see the head of EventListLoadBench.cpp)");
    }
    if (options.infoFile.empty() || options.rows <= 0 || options.rows > 1000000 || options.runs <= 0)
        Fail("usage: bench_eventlist_load --info FILE [--rows 1..1000000] [--devserver PATH] [--fill] "
             "[--skip-legacy] [--runs K]");
    return options;
}

void Configure(CServerConnection& connection, const ServerInfo& info, std::uint16_t port) {
    bench::SetServerParameters(connection, info, port);
    if (!connection.Connect())
        Fail("cannot connect to " + info.at("host") + ":" + std::to_string(port) + " (status " +
             std::to_string(connection.GetStatus()) + ")");
}

// One whole read as the event list does it, every field of every row taken as text.
Measurement LoadRows(CServerConnection& connection, const char* road, const std::string& statement) {
    Measurement measurement{road};
    const auto start = Clock::now();
    if (!connection.Connect() || !connection.SqlConnect(0) || !connection.SqlQuery(0, statement) ||
        !connection.SqlGetResult(0))
        Fail(std::string("the statement failed on the ") + road);
    CSqlRow row;
    std::size_t characters = 0;
    while (connection.SqlFetchRow(0, row)) {
        for (int field = 0; field < row.FieldCount(); ++field)
            characters += std::char_traits<char>::length(row.GetField(field));
        ++measurement.rows;
    }
    connection.SqlClose(0);
    measurement.seconds = bench::SecondsSince(start);
    if (characters == 0 && measurement.rows > 0)
        Fail("rows without text");
    return measurement;
}

// Processor time of the calling thread, in user and kernel mode: the program's own work, whatever the
// server does meanwhile.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The client's steps of the extended road, each timed by its own processor time.
struct ClientShare {
    double download = 0;
    double unzip = 0;
    double rows = 0;
    long rowCount = 0;
    double Total() const { return download + unzip + rows; }
};

// The same steps SqlQuery and SqlFetchRow take on the extended road, taken one by one so that each
// can be timed. Polls for the archive while the server writes it; only the download that brings it
// counts.
ClientShare MeasureClientShare(CServerConnection& connection, const std::string& statement) {
    ClientShare share;
    const std::string resultName = connection.SqlQueryExtended(0, statement);
    if (resultName.empty() || resultName[0] == '-')
        Fail("the server refused the statement on the extended road");
    std::vector<std::uint8_t> archive;
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    for (;;) {
        bool incomplete = false;
        const double start = ThreadSeconds();
        const bool downloaded = connection.DownloadServerFile(".\\" + resultName, archive, &incomplete);
        share.download = ThreadSeconds() - start;
        if (downloaded)
            break;
        if (incomplete || Clock::now() >= deadline)
            Fail("the result archive did not arrive");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    CQuerySlot slot;
    double start = ThreadSeconds();
    if (!slot.LoadResultArchive(archive.data(), archive.size()))
        Fail("the result archive did not load");
    share.unzip = ThreadSeconds() - start;
    start = ThreadSeconds();
    CSqlRow row;
    std::size_t characters = 0;
    while (slot.NextRow(&row)) {
        for (int field = 0; field < row.FieldCount(); ++field)
            characters += std::char_traits<char>::length(row.GetField(field));
        ++share.rowCount;
    }
    share.rows = ThreadSeconds() - start;
    if (characters == 0 && share.rowCount > 0)
        Fail("rows without text");
    return share;
}

ClientShare BestShare(int runs, CServerConnection& connection, const std::string& statement) {
    ClientShare best = MeasureClientShare(connection, statement);
    for (int i = 1; i < runs; ++i) {
        const ClientShare next = MeasureClientShare(connection, statement);
        best.download = std::min(best.download, next.download);
        best.unzip = std::min(best.unzip, next.unzip);
        best.rows = std::min(best.rows, next.rows);
    }
    return best;
}

void PrintShare(const ClientShare& share, const Measurement& reference) {
    const double perMillion = 1e6 / static_cast<double>(share.rowCount);
    const double referencePerMillion = reference.seconds * 1e6 / static_cast<double>(reference.rows);
    std::printf("client's own share of the extended road per million rows (processor seconds):\n");
    std::printf("  download %.3f  unzip %.3f  rows %.3f  total %.3f = %.3f of the mariadb client's %.3f\n",
                share.download * perMillion, share.unzip * perMillion, share.rows * perMillion,
                share.Total() * perMillion, share.Total() * perMillion / referencePerMillion,
                referencePerMillion);
}

long CountRows(CServerConnection& connection) {
    CSqlRow row;
    if (!connection.Connect() || !connection.SqlConnect(0) ||
        !connection.SqlQuery(0, "SELECT COUNT(*) FROM `eventlist`") || !connection.SqlGetResult(0) ||
        !connection.SqlFetchRow(0, row))
        Fail("cannot count the events");
    connection.SqlClose(0);
    return std::atol(row.GetField(0));
}

void FillRows(CServerConnection& connection, long missing) {
    std::printf("adding %ld events ...\n", missing);
    std::fflush(stdout);
    const std::string statement =
        "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `functionCode`, `userId`, `note`, `server`) "
        "SELECT NOW() - INTERVAL `seq` MINUTE, 1 + `seq` MOD 40, 1 + `seq` MOD 60, `seq` MOD 4, `seq` MOD "
        "500, "
        "IF(`seq` MOD 7 = 0, CONCAT('Kártya érvénytelen ', `seq`), ''), 'KORVANTA-SRV' FROM `seq_1_to_" +
        std::to_string(missing) + "`";
    if (!connection.Connect() || !connection.SqlConnect(0) || !connection.SqlQuery(0, statement))
        Fail("cannot add events (try the demo generator: load-demo --events N)");
    connection.SqlClose(0);
}

// The mariadb client prints every row as tab-separated text, which is the work the benchmark
// compares against: the same statement, the same database, every field turned into text.
Measurement RunCommandLineClient(const ServerInfo& info, const std::string& statement) {
    Measurement measurement{"mariadb client"};
    measurement.seconds = bench::TimeCommandLineClient(info, "cp1250", statement);
    return measurement;
}

// A second stand-in against the same database that answers the extended query command as unknown.
class LegacyServer {
public:
    LegacyServer(const Options& options, const ServerInfo& info) {
        char pattern[] = "/tmp/korvanta-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            Fail("cannot make a temporary folder");
        m_folder = pattern;
        std::vector<std::string> arguments = {options.devserver,
                                              "--listen",
                                              "127.0.0.1",
                                              "--port",
                                              "0",
                                              "--port-file",
                                              m_folder + "/port",
                                              "--mysql-socket",
                                              info.at("mysql_socket"),
                                              "--database",
                                              info.at("database"),
                                              "--files",
                                              m_folder,
                                              "--no-extended"};
        for (const char* key : {"mysql_user", "mysql_password_file", "cert", "key"}) {
            const auto found = info.find(key);
            if (found != info.end() && !found->second.empty()) {
                std::string option = std::string("--") + key;
                for (char& c : option)
                    c = c == '_' ? '-' : c;
                arguments.insert(arguments.end(), {option, found->second});
            }
        }
        m_pid = bench::Spawn(arguments, m_folder + "/devserver.log");
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline && m_port == 0) {
            std::ifstream portFile(m_folder + "/port");
            long port = 0;
            if (portFile >> port)
                m_port = static_cast<std::uint16_t>(port);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (m_port == 0)
            Fail("the legacy stand-in did not start; see " + m_folder + "/devserver.log");
    }
    ~LegacyServer() {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::uint16_t Port() const { return m_port; }

private:
    std::string m_folder;
    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
};

template <typename Run>
Measurement Best(int runs, Run run) {
    Measurement best = run();
    for (int i = 1; i < runs; ++i) {
        const Measurement next = run();
        if (next.seconds < best.seconds)
            best = next;
    }
    return best;
}

void Print(const Measurement& measurement, const Measurement& reference) {
    std::printf("%-16s %10.3f %12.0f %10.2fx\n", measurement.road, measurement.seconds,
                measurement.rows / measurement.seconds, measurement.seconds / reference.seconds);
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    const ServerInfo info =
        bench::ReadInfo(options.infoFile, {"host", "port", "login", "password", "mysql_socket", "database"});
    CServerConnection extended;
    Configure(extended, info, bench::InfoPort(info));
    if (!extended.IsExtendedProtocol())
        Fail("the server does not answer the extended query command");

    long available = CountRows(extended);
    if (available < options.rows && options.fill) {
        FillRows(extended, options.rows - available);
        available = CountRows(extended);
    }
    if (available < options.rows)
        Fail("eventlist holds " + std::to_string(available) +
             " rows; add more (--fill or load-demo --events N)");

    const std::string statement =
        "SELECT * FROM `eventlist` ORDER BY `id` LIMIT " + std::to_string(options.rows);
    Measurement reference = Best(options.runs, [&] {
        Measurement m = RunCommandLineClient(info, statement);
        m.rows = options.rows;
        return m;
    });
    const Measurement extendedRoad =
        Best(options.runs, [&] { return LoadRows(extended, "extended road", statement); });
    const ClientShare share = BestShare(options.runs, extended, statement);
    if (share.rowCount != options.rows)
        Fail("the client's share read " + std::to_string(share.rowCount) + " of the rows");

    std::printf("%ld rows: %s (best of %d)\n", options.rows, statement.c_str(), options.runs);
    std::printf("%-16s %10s %12s %11s\n", "", "seconds", "rows/s", "vs client");
    Print(reference, reference);
    Print(extendedRoad, reference);
    if (!options.skipLegacy) {
        LegacyServer server(options, info);
        CServerConnection legacy;
        Configure(legacy, info, server.Port());
        Print(Best(1, [&] { return LoadRows(legacy, "legacy road", statement); }), reference);
    }
    PrintShare(share, reference);
    return extendedRoad.rows == options.rows ? 0 : 1;
}
