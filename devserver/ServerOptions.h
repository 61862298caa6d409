#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Everything the stand-in server is told on its command line.
struct ServerOptions {
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = 5100;
    // Written with the bound port once the server listens (useful with port 0).
    std::string portFile;

    std::string mysqlSocket;
    std::string database = "korvanta";
    std::string mysqlUser;
    // The database password is read from a file so that it never shows in a process list.
    std::string mysqlPasswordFile;
    std::string mysqlPassword;

    // TLS is offered only when both are given.
    std::string certificateFile;
    std::string keyFile;

    std::string filesRoot;
    bool extendedProtocol = true;

    std::size_t maxUploadBytes = 64u << 20;
    std::size_t maxStatementBytes = 16u << 20;
    std::size_t maxLoginFieldBytes = 1024;
    int maxConnections = 256;
    // How long a command 24 waits for its statement before it answers with the result name and lets
    // the statement finish in the background (the client polls for the archive).
    int extendedSyncWaitMs = 5000;
    // Pause before a failed login is answered, so that passwords cannot be guessed quickly.
    int loginFailureDelayMs = 1000;
    // Limit for the login frame and for the rest of a request once its command byte has arrived.
    int requestTimeoutMs = 30000;
};

struct ParsedCommandLine {
    bool ok = false;
    bool helpRequested = false;
    std::string error;
    ServerOptions options;
};

ParsedCommandLine ParseServerCommandLine(const std::vector<std::string>& arguments);
std::string ServerUsageText();
