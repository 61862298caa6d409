/*
 * Runs a Python peer script as a child process and learns its port from the first line it writes
 * to standard output, which must read "PORT " and a number. The constructor throws when the pipe,
 * the spawn or the port line fails, stopping the child first in the last case; Stop ends the child
 * with SIGTERM and reaps it, and the destructor calls it.
 */
#include "tests/net/PeerProcess.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kPython = "/usr/bin/python3";
// Starting the interpreter and, for TLS, loading a certificate takes well under this.
constexpr int kStartWaitMs = 15000;

// Reads the first line the peer writes, within the start wait.
std::string ReadFirstLine(int pipe) {
    std::string line;
    // Reads byte by byte up to the newline; each byte waits up to kStartWaitMs, and a timeout or
    // end of stream returns the partial line.
    while (line.empty() || line.back() != '\n') {
        pollfd ready{pipe, POLLIN, 0};
        if (poll(&ready, 1, kStartWaitMs) <= 0)
            break;
        char c = 0;
        if (read(pipe, &c, 1) != 1)
            break;
        line += c;
    }
    return line;
}

} // namespace

PeerProcess::PeerProcess(const std::string& script, const std::vector<std::string>& arguments) {
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("cannot make a pipe for the test peer");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    // An absolute path is used as is; any other is taken relative to the peers folder.
    const std::string path =
        script.rfind('/', 0) == 0 ? script : std::string(KORVANTA_NET_PEERS_DIR) + "/" + script;
    std::vector<std::string> words = {kPython, path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so the read sees end of stream when the child exits.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + script);
    }
    const std::string line = ReadFirstLine(output[0]);
    close(output[0]);
    if (line.rfind("PORT ", 0) == 0)
        m_port = static_cast<std::uint16_t>(std::stoul(line.substr(5)));
    if (m_port == 0) {
        Stop();
        throw std::runtime_error(script + " did not start: " + line);
    }
}

PeerProcess::~PeerProcess() {
    Stop();
}

void PeerProcess::Stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Cleared so a second Stop, as from the destructor, does nothing.
    m_pid = -1;
}
