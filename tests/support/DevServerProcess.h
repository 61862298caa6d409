#pragma once

#include "tests/support/DevServerInfo.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// A stand-in server process of a test's own, against the fixture's MariaDB, on a free loopback port
// of the first start; later starts take the same port again ("the server was restarted"). Refused
// logins are answered after 200 ms (the program's default is 1 s). Stopping a process that ended
// abnormally (a crash, a sanitizer report) fails the running test.
class DevServerProcess {
public:
    struct Options {
        bool tls = true;
        // Off: command 24 is answered as unsupported, so the client takes the legacy road.
        bool extendedProtocol = true;
        // Empty: the fixture's certificate and key. Give e.g. info.wrongNameCert / info.wrongNameKey.
        std::string certificateFile;
        std::string keyFile;
        // Empty: a private folder of this object.
        std::string filesRoot;
        std::vector<std::string> extraArguments; // further korvanta-devserver options
    };

    explicit DevServerProcess(const DevServerInfo& info);
    DevServerProcess(const DevServerInfo& info, Options options);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // Throws std::runtime_error (with the server's output) when the server does not come up.
    void Start();
    void Stop();
    void Restart();
    bool IsRunning() const { return m_pid > 0; }

    const std::string& Host() const { return m_host; }
    std::uint16_t Port() const { return m_port; }
    const std::string& FilesRoot() const { return m_filesRoot; }
    std::string Output() const;

private:
    std::vector<std::string> Arguments(const std::string& portFile) const;

    DevServerInfo m_info;
    Options m_options;
    TemporaryDirectory m_folder;
    std::string m_host = "127.0.0.1";
    std::string m_filesRoot;
    std::string m_logFile;
    std::uint16_t m_port = 0;
    pid_t m_pid = -1;
};
