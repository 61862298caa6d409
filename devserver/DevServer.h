#pragma once

#include "devserver/BusSimulator.h"
#include "devserver/FileStore.h"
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
class ServerWorker;
struct SessionEnvironment;

// The stand-in server: listens, and serves each accepted connection on a thread of its own.
class DevServer {
public:
    explicit DevServer(ServerOptions options);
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

private:
    struct Connection {
        std::unique_ptr<ClientSession> session;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    bool Listen(std::string& error);
    void AcceptLoop();
    void StartConnection(int socket);
    void ReapFinishedConnections();
    void RemoveStaleArchives();

    ServerOptions m_options;
    FileStore m_files;
    TlsServerContext m_tls;
    BusSimulator m_buses;
    std::unique_ptr<SessionEnvironment> m_environment;
    std::unique_ptr<ServerWorker> m_worker;
    std::atomic<bool> m_stopping{false};
    int m_listenSocket = -1;
    int m_wakeUp = -1; // tells the accept loop to look at m_stopping
    std::uint16_t m_port = 0;
    std::thread m_acceptThread;
    std::mutex m_connectionsMutex;
    std::list<Connection> m_connections;
    std::uint64_t m_nextConnectionId = 0;
    std::chrono::steady_clock::time_point m_lastSweep{};
};
