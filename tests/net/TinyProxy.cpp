/*
 * Runs tinyproxy as a child process for tests. Start writes a config file into the object's
 * temporary folder, spawns tinyproxy in the foreground with its output going to a log there, and
 * polls the port until it accepts a connection. The constructor tries Start up to three times.
 * Stop, which the destructor also runs, ends the child and reaps it.
 */
#include "tests/net/TinyProxy.h"

#include "net/TcpSocket.h"
#include "tests/net/ScriptedPeer.h"
#include "tests/net/TestCertificates.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

extern char** environ;

TinyProxy::TinyProxy(std::uint16_t allowedPort, const std::string& user, const std::string& password) {
    // The free port is found before tinyproxy takes it; another process may win it in between.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (Start(allowedPort, user, password))
            return;
    throw std::runtime_error("tinyproxy did not start; see " + m_folder.FilePath("tinyproxy.log"));
}

TinyProxy::~TinyProxy() {
    Stop();
}

bool TinyProxy::Start(std::uint16_t allowedPort, const std::string& user, const std::string& password) {
    m_port = UnusedLoopbackPort();
    // ConnectPort limits CONNECT to allowedPort; a BasicAuth line is added only when a user is
    // given.
    std::string config = "Port " + std::to_string(m_port) +
                         "\nListen 127.0.0.1\nTimeout 30\nAllow 127.0.0.1\nMaxClients 20\nLogLevel Info\n"
                         "ConnectPort " +
                         std::to_string(allowedPort) + "\n";
    if (!user.empty())
        config += "BasicAuth " + user + " " + password + "\n";
    const std::string configPath = m_folder.FilePath("tinyproxy.conf");
    const std::string logPath = m_folder.FilePath("tinyproxy.log");
    WriteTextFile(configPath, config);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // The log is opened in append mode, so output from a failed attempt stays next to the next
    // one; stderr is duplicated onto it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const char* arguments[] = {"tinyproxy", "-d", "-c", configPath.c_str(), nullptr};
    // posix_spawnp searches PATH; a nonzero result means no child was made, so m_process is reset.
    const int spawned = posix_spawnp(&m_process, "tinyproxy", &actions, nullptr,
                                     const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_process = -1;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // A successful connect, bounded at 200 ms, means tinyproxy is listening.
        int probe = TcpConnect("127.0.0.1", m_port, 200);
        if (probe >= 0) {
            TcpClose(probe);
            return true;
        }
        int status = 0;
        // WNOHANG checks for an exited child without blocking; a child that has been reaped needs
        // no kill, so m_process is simply reset.
        if (waitpid(m_process, &status, WNOHANG) == m_process) {
            m_process = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After 10 s a child that is still running but not listening is stopped before Start reports
    // failure.
    Stop();
    return false;
}

void TinyProxy::Stop() {
    // This covers both a child that never started and one already reaped, so a second call does
    // nothing.
    if (m_process <= 0)
        return;
    kill(m_process, SIGTERM);
    int status = 0;
    waitpid(m_process, &status, 0);
    m_process = -1;
}
