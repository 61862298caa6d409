/*
 * Runs the server binary as a child process, waits for it to report its port, and stops it on
 * request or on destruction. Arguments builds the command line from the fixture info and the
 * Options. Start forks, sends the child's output to a log in the object's temporary folder and
 * polls a port file. Stop sends SIGTERM, escalates to SIGKILL, and records any abnormal end as a
 * test failure. m_port starts at 0, so the first start passes "--port 0" and later starts pass the
 * port the first start reported.
 */
#include "tests/support/DevServerProcess.h"

#include "tests/support/FileContents.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kStopLimit = std::chrono::seconds(10);
constexpr auto kPollStep = std::chrono::milliseconds(10);

// Waits for the child to end within `limit`; its wait status, or nothing when it still runs.
bool WaitForExit(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

} // namespace

DevServerProcess::DevServerProcess(const DevServerInfo& info) : DevServerProcess(info, Options()) {}

DevServerProcess::DevServerProcess(const DevServerInfo& info, Options options)
    : m_info(info), m_options(std::move(options)) {
    m_filesRoot = m_options.filesRoot.empty() ? m_folder.FilePath("files") : m_options.filesRoot;
    m_logFile = m_folder.FilePath("devserver.log");
}

DevServerProcess::~DevServerProcess() {
    Stop();
}

// The binary path comes first because it becomes argv[0] and also the path given to execv. Extra
// arguments come last, after the fixed delay option.
std::vector<std::string> DevServerProcess::Arguments(const std::string& portFile) const {
    std::vector<std::string> arguments = {KORVANTA_DEVSERVER_BINARY,
                                          "--listen",
                                          m_host,
                                          "--port",
                                          std::to_string(m_port),
                                          "--port-file",
                                          portFile,
                                          "--mysql-socket",
                                          m_info.mysqlSocket,
                                          "--database",
                                          m_info.database,
                                          "--files",
                                          m_filesRoot};
    if (!m_info.mysqlUser.empty())
        arguments.insert(arguments.end(), {"--mysql-user", m_info.mysqlUser});
    if (!m_info.mysqlPasswordFile.empty())
        arguments.insert(arguments.end(), {"--mysql-password-file", m_info.mysqlPasswordFile});
    if (m_options.tls) {
        // When a certificate file is given, the key also comes from the options, even if keyFile
        // is empty.
        const bool own = !m_options.certificateFile.empty();
        arguments.insert(arguments.end(), {"--cert", own ? m_options.certificateFile : m_info.cert, "--key",
                                           own ? m_options.keyFile : m_info.key});
    }
    if (!m_options.extendedProtocol)
        arguments.emplace_back("--no-extended");
    // Tests of refused logins need not wait the full pause; extra arguments may still change it.
    arguments.insert(arguments.end(), {"--login-failure-delay-ms", "200"});
    arguments.insert(arguments.end(), m_options.extraArguments.begin(), m_options.extraArguments.end());
    return arguments;
}

void DevServerProcess::Start() {
    // Calling Start on a running process does nothing, so the port stays the same.
    if (IsRunning())
        return;
    const std::string portFile = m_folder.FilePath("port");
    // Removes the previous run's port file so that its old contents cannot be read as this start's
    // port.
    unlink(portFile.c_str());
    const auto arguments = Arguments(portFile);
    // These pointers point into `arguments`, which stays alive until execv in the child.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // O_APPEND keeps output from earlier starts in the log. O_CLOEXEC keeps these descriptors out
    // of the exec'd program; only their dup2 copies, which do not have the flag, survive.
    const int log = open(m_logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = getpid();
    // Forks only when both files opened; otherwise pid is -1 and the code below throws after
    // closing whatever did open.
    const pid_t pid = log >= 0 && input >= 0 ? fork() : -1;
    if (pid == 0) {
        // A test that crashes must not leave its server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl, the death signal would never arrive, so the child exits
        // instead of running orphaned.
        if (getppid() != parent)
            _exit(127);
        dup2(input, STDIN_FILENO);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // execv returns only on failure, and the child then exits with 127.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes its copies; the child holds its own.
    if (log >= 0)
        close(log);
    if (input >= 0)
        close(input);
    if (pid < 0)
        throw std::runtime_error(std::string("cannot start ") + argv[0]);
    m_pid = pid;

    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream file(portFile);
        unsigned port = 0;
        if (file >> port && port > 0) {
            m_port = static_cast<std::uint16_t>(port);
            return;
        }
        int status = 0;
        // The child ended before writing a port: it is reaped here and m_pid is cleared so that
        // Stop and the destructor do not wait for it again.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw std::runtime_error("the stand-in ended at start:\n" + Output());
        }
        std::this_thread::sleep_for(kPollStep);
    }
    // Timing out kills the child and reports it before throwing.
    Stop();
    throw std::runtime_error("the stand-in did not start:\n" + Output());
}

void DevServerProcess::Stop() {
    if (!IsRunning())
        return;
    int status = 0;
    // The server has to catch SIGTERM and exit with status 0; being killed by the signal itself
    // counts as an abnormal end below.
    kill(m_pid, SIGTERM);
    // If SIGTERM has no effect within the limit, SIGKILL follows, and the test fails even if the
    // process then ends.
    if (!WaitForExit(m_pid, kStopLimit, status)) {
        kill(m_pid, SIGKILL);
        WaitForExit(m_pid, kStopLimit, status);
        ADD_FAILURE() << "the stand-in did not stop on SIGTERM:\n" << Output();
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the stand-in ended abnormally (status " << status << "):\n" << Output();
    }
    // Cleared in every branch, so a second Stop does nothing.
    m_pid = -1;
}

void DevServerProcess::Restart() {
    Stop();
    Start();
}

std::string DevServerProcess::Output() const {
    // The log holds the output of every start of this object, not just the latest one.
    return ReadFile(m_logFile);
}
