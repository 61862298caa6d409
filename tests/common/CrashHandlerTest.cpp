/*
 * Runs a separate crashing program in several modes and checks what the crash handler does with
 * each fatal signal. Each run must end with exit status 128 plus the signal number. It must append
 * a report to ExceptionLog.txt beside the program, opened by a line of 64 '#' characters, or to
 * the state folder when that file cannot be written. CrashingProgram copies the program into a
 * temporary folder, sets its environment and spawns it. The child's standard output goes to a file
 * that holds the source line it announces, which is matched against the report.
 */
#include "tests/support/FileContents.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Passed to posix_spawn so the child sees the variables set through ScopedEnvironment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Opening line of every report; a blank line follows it.
const std::string kHashLine(64, '#');

// The crashing program runs from a folder of its own, so its log lands beside it as it would beside
// the real program. The sanitizers' own fatal-signal handlers are switched off for it: the crash
// handler is what is being tested.
class CrashingProgram {
public:
    CrashingProgram() : m_program(m_folder.FilePath("crashing_program")) {
        // Owner permissions include execute, which the copied file needs before it can be spawned.
        fs::copy_file(CRASHING_PROGRAM_PATH, m_program);
        fs::permissions(m_program, fs::perms::owner_all);
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Keeps any options already set and adds ones that leave fatal signals to the crash
        // handler and skip the leak check.
        m_environment.Set("ASAN_OPTIONS",
                          std::string(asan != nullptr ? asan : "") +
                              ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
                              "handle_abort=0:detect_leaks=0");
        // The report's Date and Time lines come from the epoch argument, and UTC keeps them the
        // same on every machine.
        m_environment.Set("TZ", "UTC");
        // Puts the fallback log inside the temporary folder, where StateLogPath finds it.
        m_environment.Set("XDG_STATE_HOME", m_folder.FilePath("state"));
    }

    // Runs the program; returns its wait status. Its output (the announced source line) is kept.
    int Run(const std::string& mode, const std::string& epochSeconds = "1700000000") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output of the child goes to the output file, truncated on each run, so
        // AnnouncedLine sees only the latest run.
        posix_spawn_file_actions_addopen(&actions, 1, OutputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // posix_spawn takes non-const pointers; the strings outlive the call, and the list ends
        // with nullptr.
        std::vector<char*> arguments = {m_program.data(), const_cast<char*>(mode.c_str()),
                                        const_cast<char*>(epochSeconds.c_str()), nullptr};
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, m_program.c_str(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A failed spawn returns -1, which the tests then reject as not a normal exit.
        if (spawned != 0)
            return -1;
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    std::string Folder() const { return m_folder.Path(); }
    const std::string& ProgramPath() const { return m_program; }
    std::string LogPath() const { return m_folder.FilePath("ExceptionLog.txt"); }
    std::string StateLogPath() const { return m_folder.FilePath("state/Korvanta/ExceptionLog.txt"); }
    std::string AnnouncedLine() const {
        std::string line = ReadFile(OutputPath());
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        return line;
    }

private:
    std::string OutputPath() const { return m_folder.FilePath("output.txt"); }

    TemporaryDirectory m_folder;
    std::string m_program;
    ScopedEnvironment m_environment;
};

// Reports in a log, each without its opening '#' line.
std::vector<std::string> SplitReports(const std::string& log) {
    // Text before the first opening is skipped. Each report runs to the next opening or to the end
    // of the log, and a log without an opening gives no reports.
    std::vector<std::string> reports;
    const std::string opening = kHashLine + "\n\n";
    for (std::size_t at = log.find(opening); at != std::string::npos;) {
        const std::size_t start = at + opening.size();
        const std::size_t next = log.find(opening, start);
        reports.push_back(log.substr(start, next == std::string::npos ? std::string::npos : next - start));
        at = next;
    }
    return reports;
}

struct CrashCase {
    const char* mode;
    int signalNumber;
    const char* kindLine;
    const char* function; // nullptr: outside the program (no own function to name)
};

TEST(CrashHandler, ReportsTheKindFunctionAndLineOfEachFatalSignal) {
    const CrashCase cases[] = {
        {"null-write", SIGSEGV, "ACCESS VIOLATION!", "CrashByNullWrite"},
        {"divide-by-zero", SIGFPE, "INT DIVIDE BY ZERO!", "CrashByIntegerDivision"},
        {"illegal-instruction", SIGILL, "ILLEGAL INSTRUCTION!", "CrashByIllegalInstruction"},
        {"stack-overflow", SIGSEGV, "STACK OVERFLOW!", "CrashByEndlessRecursion"},
        {"past-mapped-file", SIGBUS, "IN PAGE ERROR!", "CrashByReadingPastMappedFile"},
        {"abort", SIGABRT, "UNKNOWN ERROR", nullptr},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.mode);
        CrashingProgram program;
        const int status = program.Run(c.mode);
        // The handler must end the process itself instead of dying by the signal; for SIGSEGV, 11
        // on Linux, that is 128 + 11 = 139.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signalNumber);

        const std::string log = ReadFile(program.LogPath());
        ASSERT_EQ(log.rfind(kHashLine + "\n\n", 0), 0u) << log;
        // Each report ends with a blank line.
        ASSERT_EQ(log.substr(log.size() - 2), "\n\n");
        const std::vector<std::string> reports = SplitReports(log);
        ASSERT_EQ(reports.size(), 1u);
        const std::string& report = reports[0];
        EXPECT_EQ(report.rfind("Date: 2023.11.14.\nTime: 22:13:20\n\n" + std::string(c.kindLine), 0), 0u)
            << report;
        // Abort happens outside the program's own code, so only a module path starting with '/' is
        // expected.
        if (c.function == nullptr) {
            EXPECT_NE(report.find("Module name: \"/"), std::string::npos) << report;
            continue;
        }
        EXPECT_NE(report.find("Module name: \"" + program.ProgramPath() + "\" at 0x"), std::string::npos)
            << report;
        EXPECT_NE(report.find(std::string(": (anonymous namespace)::") + c.function), std::string::npos)
            << report;
        // A stack overflow report is not checked for a source line.
        if (std::string(c.mode) != "stack-overflow") {
            EXPECT_NE(report.find("Check \"CrashingProgram.cpp\" at line " + program.AnnouncedLine() + " !"),
                      std::string::npos)
                << report;
        }
    }
}

TEST(CrashHandler, EachCrashAppendsItsOwnReport) {
    CrashingProgram program;
    program.Run("null-write", "1700000000");
    // The second run is 61 seconds later, so its Time line reads 22:14:21 against 22:13:20 for the
    // first.
    program.Run("divide-by-zero", "1700000061");
    const std::vector<std::string> reports = SplitReports(ReadFile(program.LogPath()));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Time: 22:13:20\n\nACCESS VIOLATION!"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("Time: 22:14:21\n\nINT DIVIDE BY ZERO!"), std::string::npos) << reports[1];
}

TEST(CrashHandler, WritesToTheStateFolderWhenTheProgramFolderLogCannotBeWritten) {
    CrashingProgram program;
    // A folder in the log's place cannot be opened for writing, whoever runs the test.
    fs::create_directory(program.LogPath());
    // The program-folder log is a folder here, so the report must land in the state-folder log
    // instead.
    const int status = program.Run("null-write");
    ASSERT_TRUE(WIFEXITED(status));
    const std::vector<std::string> reports = SplitReports(ReadFile(program.StateLogPath()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("ACCESS VIOLATION!"), std::string::npos);
}

} // namespace
