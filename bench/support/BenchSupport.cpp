/*
 * Shared helpers for the benchmark programs. They read the key=value info file into a map, point a
 * server connection at the host it names, time child processes such as the mariadb client, and
 * measure thread CPU time and peak memory. Fail ends the process on any setup error, so callers
 * check no return values for those cases. CommandLine steps through argv one option per Next call,
 * and Value consumes the argument after the option.
 */
#include "bench/support/BenchSupport.h"

#include "net/CServerConnection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

void Fail(const std::string& message) {
    // program_invocation_short_name is the glibc name of the running binary, without its
    // directory.
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    std::exit(1);
}

ServerInfo ReadInfo(const std::string& path, const std::vector<std::string>& requiredKeys) {
    std::ifstream file(path);
    if (!file)
        Fail("cannot read " + path);
    ServerInfo values;
    // Only the first '=' splits a line, so a value may itself contain '='. Lines without one are
    // skipped, and a repeated key keeps its last value.
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    for (const std::string& key : requiredKeys)
        if (values[key].empty())
            Fail("the info file has no " + key);
    return values;
}

std::uint16_t InfoPort(const ServerInfo& info) {
    // at() throws when there is no port key, and stoul throws on text that does not start with a
    // number.
    return static_cast<std::uint16_t>(std::stoul(info.at("port")));
}

void SetServerParameters(CServerConnection& connection, const ServerInfo& info, std::uint16_t port) {
    connection.SetParameters(info.at("host"), port, info.at("login"), info.at("password"), false, "", 0, "",
                             "");
    // The ca key is optional; without it no trusted CA file is set.
    if (info.count("ca") != 0)
        connection.SetTrustedCaFile(info.at("ca"));
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::string& output, bool keepErrors) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, output is opened as stdout: created with owner-only permissions and truncated.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (!keepErrors)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        Fail("cannot start " + arguments[0]);
    return pid;
}

std::string JoinStatements(const std::vector<std::string>& statements) {
    std::string script;
    for (const std::string& statement : statements)
        script += statement + ";\n";
    return script;
}

double TimeCommandLineClient(const ServerInfo& info, const std::string& characterSet,
                             const std::string& commands) {
    // The wall time includes starting the client process and connecting, not only the statements.
    const auto start = Clock::now();
    const pid_t pid = Spawn({"mariadb", "--no-defaults", "--socket=" + info.at("mysql_socket"), "--batch",
                             "--skip-column-names", "--default-character-set=" + characterSet,
                             info.at("database"), "-e", commands},
                            "/dev/null", true);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = SecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the mariadb client failed (it logs in as the current user over the socket)");
    return seconds;
}

double TimeStatementsInClient(const ServerInfo& info, const std::vector<std::string>& statements) {
    const std::string scriptPath = info.at("files") + "/../bench-statements.sql";
    std::ofstream(scriptPath, std::ios::binary) << JoinStatements(statements);
    // With source the client reads the script itself, so the script's length never reaches the
    // argument list.
    const double seconds = TimeCommandLineClient(info, "utf8mb4", "source " + scriptPath);
    std::remove(scriptPath.c_str());
    return seconds;
}

bool CommandLine::Next() {
    // m_index starts at 0, so the first call yields argv[1] and skips the program name.
    if (++m_index >= m_argc)
        return false;
    m_option = m_argv[m_index];
    return true;
}

std::string CommandLine::Value() {
    if (m_index + 1 >= m_argc)
        Fail(m_option + " needs a value");
    // Advancing here makes the following Next skip over the value.
    return m_argv[++m_index];
}

} // namespace bench
