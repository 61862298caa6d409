/*
 * Runs a script under the interpreter at kPython through posix_spawn, with the script's stdout and
 * stderr both duplicated onto one pipe, reads that pipe until end of file, then reaps the child
 * and reports whether it exited with status 0. The arguments go to the interpreter as an argv
 * vector, never through a shell.
 */
#include "tests/support/PythonScript.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

} // namespace

PythonScriptOutput RunPythonScript(const std::string& script, std::vector<std::string> arguments) {
    int output[2];
    if (pipe(output) != 0)
        return {false, "fault\tcannot make a pipe for the script\n"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    arguments.insert(arguments.begin(), {kPython, script});
    std::vector<char*> argv;
    for (std::string& word : arguments)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed here, or read would never return 0: end of file comes only
    // once no write end is left open.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return {false, "fault\tcannot start the script\n"};
    }
    PythonScriptOutput result;
    char buffer[65536];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            result.lines.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    close(output[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal counts as failed, whatever it printed.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}
