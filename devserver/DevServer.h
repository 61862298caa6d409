#pragma once

#include "devserver/BusSimulator.h"
#include "devserver/FileStore.h"
#include "devserver/ServerLog.h"
#include "devserver/ServerOptions.h"
#include "devserver/TlsServerContext.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ClientSession;
struct DatabaseSettings;
class DatabaseSessionBudget;
class LoginThrottle;
class PasswordChecker;
class ServerWorker;
class StatementCanceller;
struct SessionEnvironment;

// The stand-in server: listens, and serves each accepted connection on a thread of its own.
//
// The connection table has maxConnections places; connections that have not logged in yet may take
// only maxPendingLogins of them, each only until its login deadline. When a new connection finds no
// place, the one that has waited longest for its login gives way to it, so that strangers cannot
// crowd out an operator; only when every place is held by a logged-in connection does the new one
// get "-ERR busy" in place of the greeting.
class DevServer {
public:
    // `logSink` takes the server's log lines; without one they go to standard error.
    explicit DevServer(ServerOptions options, ServerLog::Sink logSink = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Loads the TLS files, prepares the file store and starts listening and accepting. False with
    // the reason in `error` when the server cannot run.
    bool Start(std::string& error);
    // Stops accepting, ends every connection and waits for their threads.
    void Stop();
    std::uint16_t Port() const { return m_port; }
    // The simulated controller buses: tests give them a site, script failures and read what was written.
    BusSimulator& Buses() { return m_buses; }
    // How many database sessions the query slots may hold together (known after Start).
    int DatabaseSessionLimit() const;
    // The throttle of password checks, with its record of the checks it let through (after Start).
    const LoginThrottle& LoginChecks() const { return *m_loginThrottle; }

private:
    struct Connection {
        std::unique_ptr<ClientSession> session;
        std::thread thread;
        std::atomic<bool> finished{false};
        bool gaveWay = false; // counts no longer: its thread is only winding down
    };

    bool Listen(std::string& error);
    int ChooseDatabaseSessionLimit(const DatabaseSettings& settings) const;
    void AcceptLoop();
    void AcceptWaitingConnections();
    void StartConnection(int socket);
    // Makes a place for a new connection (see above); false, with the reason, when there is none.
    bool MakeRoom(std::string& reason);
    void ReapFinishedConnections();
    void RemoveStaleArchives();

    ServerOptions m_options;
    ServerLog m_log;
    FileStore m_files;
    TlsServerContext m_tls;
    BusSimulator m_buses;
    std::unique_ptr<DatabaseSessionBudget> m_sessionBudget;
    std::unique_ptr<StatementCanceller> m_canceller;
    std::unique_ptr<PasswordChecker> m_passwords;
    std::unique_ptr<LoginThrottle> m_loginThrottle;
    std::unique_ptr<SessionEnvironment> m_environment;
    std::unique_ptr<ServerWorker> m_worker;
    std::atomic<bool> m_stopping{false};
    int m_listenSocket = -1;
    int m_wakeUp = -1; // tells the accept loop to look at m_stopping
    std::uint16_t m_port = 0;
    std::thread m_acceptThread;
    mutable std::mutex m_connectionsMutex;
    std::list<Connection> m_connections;
    std::uint64_t m_nextConnectionId = 0;
    std::chrono::steady_clock::time_point m_lastSweep{};
};
