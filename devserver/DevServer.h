#pragma once

#include "devserver/BusSimulator.h"
#include "devserver/FileStore.h"
#include "devserver/ServerLog.h"
#include "devserver/ServerOptions.h"
#include "devserver/TlsServerContext.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

class ClientSession;
class ConnectionAdmission;
struct DatabaseSettings;
class DatabaseSessionBudget;
class LoginThrottle;
class PasswordChecker;
class ServerWorker;
class StatementCanceller;
struct SessionEnvironment;

// The stand-in server: listens, and serves each accepted connection on a thread of its own.
//
// The connection table has maxConnections places; connections that have not logged in yet should
// take only maxPendingLogins of them, each only until its login deadline. Who gives way to a
// newcomer beyond that is ConnectionAdmission's choice, by source address, so that neither strangers
// nor a flood from one address can crowd out an operator; a newcomer for whom nobody gives way gets
// "-ERR busy" in place of the greeting, as does one whose thread cannot be started.
//
// The accept loop takes the waiting connections in batches and joins finished connections' threads
// between batches, so that a stream of connections never starves the reaping.
class DevServer {
public:
    // Connections taken from the listen queue on one wake of the accept loop, at most.
    static constexpr unsigned kAcceptBatch = 32;
    // The listen queue's length the stand-in asks for; the kernel grants at most net.core.somaxconn.
    static constexpr int kListenBacklog = SOMAXCONN;
    // What one wake of the accept loop found and did.
    struct AcceptWake {
        unsigned waiting = 0; // connections the kernel held ready for accepting
        unsigned accepted = 0;
    };
    static constexpr std::size_t kKeptAcceptWakes = 4096;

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
    // The password checker (after Start).
    const PasswordChecker& PasswordChecks() const { return *m_passwords; }
    // The length of the listen queue as the kernel keeps it (0 when it cannot be read).
    unsigned ListenBacklog() const;
    // Connections ready in the listen queue (0 when it cannot be read).
    unsigned WaitingConnections() const;
    // For tests: while held, the accept loop takes no connection, so that a crowd waits in the listen
    // queue and arrives on one wake. A release is seen within the loop's wake-up interval.
    void HoldAccepting(bool hold) { m_acceptHeld = hold; }
    // For tests: the passes the accept loop has begun, a held loop's too (one each wake-up interval).
    // Once two more have begun than at some moment, the loop has looked at the listen queue since.
    std::uint64_t AcceptLoopPasses() const { return m_acceptLoopPasses; }
    // The last kKeptAcceptWakes wakes of the accept loop that found connections waiting.
    std::vector<AcceptWake> AcceptWakes() const;
    // The most connection threads that were ever running or waiting to be joined at once.
    std::size_t PeakConnectionThreads() const;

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
    // Takes waiting connections until none is left or the wake has taken a batch.
    void AcceptWaitingConnections(AcceptWake& wake);
    void StartConnection(int socket);
    // Makes a place for a new connection from `address` (see above); false, with the reason, when
    // there is none.
    bool MakeRoom(const std::string& address, std::string& reason);
    void Keep(AcceptWake wake);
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
    std::unique_ptr<ConnectionAdmission> m_admission;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_acceptHeld{false};
    std::atomic<std::uint64_t> m_acceptLoopPasses{0};
    int m_listenSocket = -1;
    int m_wakeUp = -1; // tells the accept loop to look at m_stopping
    std::uint16_t m_port = 0;
    std::thread m_acceptThread;
    mutable std::mutex m_connectionsMutex;
    std::list<Connection> m_connections;
    std::uint64_t m_nextConnectionId = 0;
    std::size_t m_peakConnectionThreads = 0;
    mutable std::mutex m_wakesMutex;
    std::deque<AcceptWake> m_acceptWakes;
    std::chrono::steady_clock::time_point m_lastSweep{};
};
