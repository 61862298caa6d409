// Downloads N users to K frame-family controller nodes (16 door rules looked up per user and node)
// through the server link into the stand-in's simulated controllers, once with each door rule read
// from the server as it is needed ("per door") and once with each door group's rules read once per
// download ("per group"), and prints the time and the number of statements the database ran.
//
//   bench_controller_download --info FILE [--users N] [--nodes K] [--before-users M] [--legacy]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes; the demo server should run with
// its own server work off (--server-work-interval-ms 0) so that the statement count is the
// download's alone. Users 311..N that the demo lacks are added first (access always on, door groups
// 1-9 in turn). The download runs against a stand-in started here, against the same database. The
// per-door run takes the first M users only (default N): it is slow. Statements take the zipped
// results road as the server offers it, or with --legacy the road of rows one by one.
#include "app/download/CControllerDownload.h"
#include "app/download/DownloadServerLink.h"
#include "app/download/DownloadUserSource.h"
#include "bench/support/BenchSupport.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "devserver/DatabaseSession.h"
#include "devserver/DevServer.h"
#include "net/DoorGroupQueries.h"
#include "net/ServerConnections.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string infoFile;
    std::uint32_t users = 10000;
    unsigned nodes = 8;
    std::uint32_t beforeUsers = 0;
    bool legacy = false;
};

using bench::Fail;

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (bench::CommandLine line(argc, argv); line.Next();) {
        const std::string& argument = line.Option();
        if (argument == "--info")
            options.infoFile = line.Value();
        else if (argument == "--users")
            options.users = static_cast<std::uint32_t>(std::stoul(line.Value()));
        else if (argument == "--nodes")
            options.nodes = static_cast<unsigned>(std::stoul(line.Value()));
        else if (argument == "--before-users")
            options.beforeUsers = static_cast<std::uint32_t>(std::stoul(line.Value()));
        else if (argument == "--legacy")
            options.legacy = true;
        else
            Fail("unknown option " + argument);
    }
    if (options.infoFile.empty())
        Fail("--info FILE is required");
    if (options.nodes < 1 || options.nodes > 254)
        Fail("--nodes must be 1 to 254");
    if (options.beforeUsers == 0 || options.beforeUsers > options.users)
        options.beforeUsers = options.users;
    return options;
}

// The rules looked up door by door, each lookup walking the group's subgroups on the server.
class PerDoorRules final : public IDownloadUserSource {
public:
    explicit PerDoorRules(CServerConnection& connection) : m_users(connection) {}
    UserLookup ReadUser(std::uint32_t userId, DownloadUser& user) override {
        return m_users.ReadUser(userId, user);
    }
    CDoorAccessRule FirstRule(std::uint32_t group, std::uint32_t door) override {
        return GetFirstDoorGroupRule(CDownloadUserSource::kRuleSlot, group, door, 0xFFFFFFFFu);
    }
    void Finish() override { m_users.Finish(); }

private:
    CDownloadUserSource m_users;
};

class QuietFace final : public IDownloadFace {
public:
    void Begin() override {}
    void End() override {}
    void ShowNotice(const std::string&) override {}
    void ShowError(const std::string& text) override { lastError = text; }
    bool AbortRequested() override { return false; }
    FailureChoice AskAfterFailures() override { return FailureChoice::Abort; }
    std::string lastError;
};

long SelectCount(DatabaseSession& session) {
    const StatementResult result = session.Execute("SHOW GLOBAL STATUS LIKE 'Com_select'");
    if (!result.succeeded || result.rows.empty() || result.rows[0].size() < 2)
        Fail("cannot read the statement count: " + result.errorMessage);
    return std::atol(result.rows[0][1].c_str());
}

void AddUsers(DatabaseSession& session, std::uint32_t users) {
    if (users <= 310)
        return;
    const StatementResult added = session.Execute(
        "INSERT IGNORE INTO `users` (`id`, `name`, `doorGroupId`, `cardCode`, `pinCode`, `accessMode`) "
        "SELECT `seq`, CONCAT('Mérés ', `seq`), 1 + `seq` % 9, (6 << 16) | (`seq` & 65535), 1000 + `seq` % "
        "9000, 2 "
        "FROM `seq_311_to_" +
        std::to_string(users) + "`");
    if (!added.succeeded)
        Fail("cannot add users: " + added.errorMessage);
}

struct Figures {
    double seconds = 0;
    long statements = 0;
    std::size_t usersPerNode = 0;
    unsigned writes = 0;
};

template <typename Source>
Figures Measure(DevServer& server, DatabaseSession& counter, std::uint32_t users, unsigned nodes) {
    server.Buses().Reset();
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = 1; id <= users; ++id)
        ids.push_back(id);
    std::vector<DownloadNode> ticked;
    for (unsigned node = 1; node <= nodes; ++node)
        ticked.push_back({PackDoorId(node, 0, 1, 0), "node " + std::to_string(node)});

    CDownloadServerLink link(g_serverConnection);
    Source source(g_serverConnection);
    QuietFace face;
    CLanguageTable texts;
    CControllerDownload download(link, source, face, texts);
    const long before = SelectCount(counter);
    const auto start = std::chrono::steady_clock::now();
    const DownloadResult result = download.Run(ids, ticked);
    const auto end = std::chrono::steady_clock::now();
    Figures figures;
    figures.statements = SelectCount(counter) - before - 1; // less the count's own statement
    figures.seconds = std::chrono::duration<double>(end - start).count();
    if (result.ending != DownloadResult::Ending::Completed || result.withErrors)
        Fail("the download did not complete: " + face.lastError);
    for (const auto& [node, device] : server.Buses().Devices(1)) {
        figures.writes += device.writes;
        figures.usersPerNode = device.users.size();
    }
    return figures;
}

void Print(const char* rules, std::uint32_t users, unsigned nodes, const Figures& figures) {
    const double userNodes = static_cast<double>(figures.usersPerNode) * nodes;
    std::printf("%-10s %7u users listed, %5zu written to each of %u nodes: %8.2f s, %9ld statements "
                "(%.1f per user and node), %.2f ms per user and node\n",
                rules, users, figures.usersPerNode, nodes, figures.seconds, figures.statements,
                figures.statements / userNodes, 1000.0 * figures.seconds / userNodes);
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    bench::ServerInfo info = bench::ReadInfo(options.infoFile);
    std::string password;
    std::ifstream(info["mysql_password_file"]) >> password;
    const DatabaseSettings database{info["mysql_socket"], info["database"], info["mysql_user"], password};
    DatabaseSession session(database);
    AddUsers(session, options.users);

    ServerOptions serverOptions;
    serverOptions.port = 0;
    serverOptions.mysqlSocket = database.socket;
    serverOptions.database = database.database;
    serverOptions.mysqlUser = database.user;
    serverOptions.mysqlPassword = password;
    serverOptions.certificateFile = info["cert"];
    serverOptions.keyFile = info["key"];
    serverOptions.filesRoot = info["files"];
    serverOptions.serverWorkIntervalMs = 0;
    serverOptions.extendedProtocol = !options.legacy;
    DevServer server(serverOptions);
    std::string error;
    if (!server.Start(error))
        Fail("the stand-in does not start: " + error);
    // One bus of frame-family nodes, the types that take 28 and 16 bytes in turn.
    SimulatedBus bus;
    bus.number = 1;
    bus.name = "Mérés";
    bus.kind = 1;
    const int types[] = {26, 16, 27, 33, 28, 29, 30, 26};
    for (unsigned node = 1; node <= options.nodes; ++node)
        bus.nodeTypes[node] = static_cast<std::int16_t>(types[(node - 1) % 8]);
    server.Buses().UseSite({bus});

    g_serverConnection.SetParameters("127.0.0.1", server.Port(), info["login"], info["password"], false, "",
                                     0, "", "");
    g_serverConnection.SetTrustedCaFile(info["ca"]);
    if (!g_serverConnection.Connect())
        Fail("cannot log in to the stand-in");

    std::printf("controller download: %u frame-family nodes, TLS on loopback, %s results\n", options.nodes,
                options.legacy ? "legacy" : "zipped");
    const Figures perGroup = Measure<CDownloadUserSource>(server, session, options.users, options.nodes);
    Print("per group", options.users, options.nodes, perGroup);
    const Figures perDoor = Measure<PerDoorRules>(server, session, options.beforeUsers, options.nodes);
    Print("per door", options.beforeUsers, options.nodes, perDoor);
    g_serverConnection.Disconnect();
    server.Stop();
    return 0;
}
