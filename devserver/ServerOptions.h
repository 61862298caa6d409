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
    // A statement's result (its rows, each field with its NUL) may not be larger.
    std::uint64_t maxResultBytes = std::uint64_t{128} << 20;
    // Results of a connection that nobody fetched: the newest this many are kept.
    int maxUnfetchedResults = 8;
    int maxConnections = 256;
    // Connections that have not logged in yet may take this many places of the table, so that the
    // rest stays for logged-in work; 0 means a quarter of maxConnections.
    int maxPendingLogins = 0;
    // Beyond that share, and below maxConnections, the connection that has waited longest for its
    // login gives its place to a newcomer only once it has waited this long.
    int pendingLoginGraceMs = 5000;
    // Database sessions that check logins, shared by all connections; a login that finds none free
    // by its deadline is told that the server is busy.
    int passwordCheckSessions = 4;
    // Database sessions all query slots together may hold; 0 means as many as the connections'
    // slots can use. Never more than the database allows (less a reserve for the server's own
    // sessions).
    int maxDatabaseSessions = 0;
    // Counted from the connection's start: the TLS handshake must be done, and the login frame
    // have arrived, by these times.
    int handshakeTimeoutMs = 10000;
    int loginTimeoutMs = 20000;
    // How long a command 24 waits for its statement before it answers with the result name and lets
    // the statement finish in the background (the client polls for the archive).
    int extendedSyncWaitMs = 5000;
    // Pause before a failed login is answered, and before the next check from the same source
    // address after a failure, so that passwords cannot be guessed quickly.
    int loginFailureDelayMs = 1000;
    // Limit for the rest of a request once its command byte has arrived, and for each wait of a
    // reply for a client that does not read.
    int requestTimeoutMs = 30000;
    // The server's own work in the database (booking payments, upload requests, life signals of the
    // simulated controllers) runs this often; 0 switches it off.
    int serverWorkIntervalMs = 1000;
    // A payment is booked once it has waited this long, so that its pending state can be seen.
    int paymentBookingDelaySeconds = 2;
};

struct ParsedCommandLine {
    bool ok = false;
    bool helpRequested = false;
    std::string error;
    ServerOptions options;
};

ParsedCommandLine ParseServerCommandLine(const std::vector<std::string>& arguments);
std::string ServerUsageText();
