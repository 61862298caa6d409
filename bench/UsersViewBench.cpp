// Fills the users view with every user of the site, as the program does (choice lists, count,
// select, rows into the list), then saves a change of many of them through the view's save section.
// Prints each time beside the time the mariadb command-line client takes for the same statements on
// the same database.
//
//   bench_users_view --info FILE [--save-rows N] [--screenshot F.png]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes. N (default 1000) rows get a new
// note before the save. --screenshot saves the list as it stands after the fill.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "platform/core/ProcessSetup.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <QApplication>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_users_view: %s\n", message.c_str());
    std::exit(1);
}

std::map<std::string, std::string> ReadInfo(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        Fail("cannot read " + path);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

class QuietMessages final : public IMessageSink {
public:
    void ShowError(const std::string& text, int /*timeoutMs*/) override {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
    void ShowNotice(const std::string& /*text*/, int /*timeoutMs*/) override {}
};

class YesPrompter final : public IPrompter {
public:
    Answer AskYesNoCancel(const std::string& /*text*/) override { return Answer::kYes; }
    Answer AskYesNo(const std::string& /*text*/) override { return Answer::kYes; }
    void Inform(const std::string& /*text*/, bool /*information*/) override {}
};

// A slot's session, keeping every statement sent.
class RecordingSession final : public ISqlSession {
public:
    explicit RecordingSession(ISqlSession& inner) : m_inner(inner) {}
    OpenResult Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    bool Execute(std::string_view statement) override {
        statements.emplace_back(statement);
        return m_inner.Execute(statement);
    }
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        statements.emplace_back(statement);
        return m_inner.Read(statement, onRow);
    }
    bool DeleteStoredFile(const std::string& path) override { return m_inner.DeleteStoredFile(path); }
    std::vector<std::string> statements;

private:
    ISqlSession& m_inner;
};

// The statements in one run of the command-line client, its output thrown away.
double RunCommandLineClient(const std::map<std::string, std::string>& info,
                            const std::vector<std::string>& statements) {
    std::string script;
    for (const std::string& statement : statements)
        script += statement + ";\n";
    const std::string scriptPath = info.at("files") + "/../bench-users.sql";
    std::ofstream(scriptPath, std::ios::binary) << script;
    std::vector<std::string> arguments = {"mariadb",
                                          "--no-defaults",
                                          "--socket=" + info.at("mysql_socket"),
                                          "--batch",
                                          "--skip-column-names",
                                          "--default-character-set=utf8mb4",
                                          info.at("database"),
                                          "-e",
                                          "source " + scriptPath};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        Fail("cannot start the mariadb client");
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::remove(scriptPath.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the mariadb client failed (it logs in as the current user over the socket)");
    return seconds;
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void PrintRatio(const char* what, double ours, double client) {
    std::printf("  %-32s %8.3f s\n", what, ours);
    std::printf("  %-32s %8.3f s\n", "mariadb client, same SQL", client);
    std::printf("  %-32s %8.2f\n", "ratio", ours / client);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    std::string infoFile;
    int saveRows = 1000;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--info" && i + 1 < argc)
            infoFile = argv[++i];
        else if (argument == "--save-rows" && i + 1 < argc)
            saveRows = std::atoi(argv[++i]);
        else if (argument == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else
            Fail("usage: bench_users_view --info FILE [--save-rows N] [--screenshot F.png]");
    }
    if (infoFile.empty() || saveRows < 0)
        Fail("usage: bench_users_view --info FILE [--save-rows N] [--screenshot F.png]");
    const std::map<std::string, std::string> info = ReadInfo(infoFile);
    CServerConnection connection;
    connection.SetParameters(info.at("host"), static_cast<std::uint16_t>(std::stoi(info.at("port"))),
                             info.at("login"), info.at("password"), false, "", 0, "", "");
    if (info.count("ca") != 0)
        connection.SetTrustedCaFile(info.at("ca"));

    g_editRights = 0xFFFFFFFFu;
    g_operatorName = "bench";
    g_languageTable.Add("message_saveChanges", "%u %u");
    RegisterBuiltViews();
    CMyListCtrl list;
    list.resize(1200, 800);
    list.show();
    QuietMessages messages;
    CViewHost host(list, messages);

    CServerSqlSession fillSlot(connection, 0);
    RecordingSession fillSession(fillSlot);
    auto start = Clock::now();
    host.Fill(kViewUsers, fillSession, FilterBarSnapshot(), "", "");
    const double fillSeconds = Seconds(start);
    const int rows = list.GetItemCount();
    if (!screenshot.empty())
        list.grab().save(QString::fromStdString(screenshot));
    const double fillClient = RunCommandLineClient(info, fillSession.statements);
    std::printf("users view: %d rows in %zu statements\n", rows, fillSession.statements.size());
    PrintRatio("fill (lists, count, rows)", fillSeconds, fillClient);

    const int changed = std::min(saveRows, rows);
    for (int row = 0; row < changed; ++row) {
        list.SetItemTextById(row, USERS_COL_NOTE, "bench note " + std::to_string(row));
        list.SetRowChanged(row);
    }
    CServerSqlSession saveSlot(connection, 0);
    RecordingSession saveSession(saveSlot);
    YesPrompter prompter;
    std::string settings;
    start = Clock::now();
    if (!host.SavePendingEdits(kViewUsers, saveSession, prompter, settings, 0))
        Fail("the save failed");
    const double saveSeconds = Seconds(start);
    const double saveClient = RunCommandLineClient(info, saveSession.statements);
    std::printf("users view: %d changed rows saved in %zu statements\n", changed,
                saveSession.statements.size());
    PrintRatio("save", saveSeconds, saveClient);

    // What one statement without rows costs on the server link, for reading the save's figure.
    constexpr int kProbes = 200;
    CServerSqlSession probeSlot(connection, 0);
    if (probeSlot.Open() != ISqlSession::OpenResult::kOpen)
        Fail("cannot open the slot");
    start = Clock::now();
    for (int probe = 0; probe < kProbes; ++probe)
        probeSlot.Execute("DO 0");
    const double probeSeconds = Seconds(start);
    const std::vector<std::string> probes(kProbes, "DO 0");
    const double probeClient = RunCommandLineClient(info, probes);
    std::printf("one statement without rows (%d of them)\n", kProbes);
    std::printf("  %-32s %8.3f ms\n", "server link", probeSeconds * 1000 / kProbes);
    std::printf("  %-32s %8.3f ms\n", "mariadb client", probeClient * 1000 / kProbes);
    return 0;
}
