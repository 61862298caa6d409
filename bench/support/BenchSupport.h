// What the benchmark programs share: failing with a message, reading the demo server's info file,
// pointing a connection at it, starting helper processes, timing the mariadb command-line client and
// the process's peak memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class CServerConnection;

namespace bench {

using Clock = std::chrono::steady_clock;

// The key=value lines that `scripts/demo-server start --info-file FILE` writes.
using ServerInfo = std::map<std::string, std::string>;

// Prints "<program>: <message>" to stderr and ends the program with status 1.
[[noreturn]] void Fail(const std::string& message);

// Fails when the file cannot be read or one of the required keys is missing or empty.
ServerInfo ReadInfo(const std::string& path, const std::vector<std::string>& requiredKeys = {});

std::uint16_t InfoPort(const ServerInfo& info);

// Host, login, password and the trusted CA of the info file, on the given port.
void SetServerParameters(CServerConnection& connection, const ServerInfo& info, std::uint16_t port);

double SecondsSince(Clock::time_point start);

// The processor time the calling thread has used, in milliseconds.
double ThreadCpuMs();
// The process's peak resident memory so far, in MiB.
double PeakResidentMiB();

// Starts the program (found on PATH) with stdout written to the output file, and stderr too unless
// keepErrors leaves it on this program's.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& output, bool keepErrors = false);

// Every statement followed by ";\n", as the command-line client reads a script.
std::string JoinStatements(const std::vector<std::string>& statements);

// Runs `mariadb ... -e COMMANDS` on the info file's database over its socket, its output thrown away,
// and returns its wall time; fails when the client fails.
double TimeCommandLineClient(const ServerInfo& info, const std::string& characterSet,
                             const std::string& commands);

// Runs the statements in one run of the command-line client, read from a script file beside the info
// file's file store (many statements outgrow what one argument may hold), and returns its wall time.
double TimeStatementsInClient(const ServerInfo& info, const std::vector<std::string>& statements);

// Walks the command line: `while (line.Next())`, then compare Option() and take Value().
class CommandLine {
public:
    CommandLine(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    bool Next();
    const std::string& Option() const { return m_option; }
    // The argument after the option; fails when there is none.
    std::string Value();

private:
    int m_argc;
    char** m_argv;
    int m_index = 0;
    std::string m_option;
};

} // namespace bench
