#include "devserver/DevServer.h"

#include "devserver/ClientSession.h"
#include "devserver/ServerWorker.h"
#include "devserver/SessionEnvironment.h"
#include "platform/core/ProcessSetup.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kArchivePrefix = "xres_";
constexpr auto kStaleArchiveAge = std::chrono::minutes(10);
constexpr auto kSweepInterval = std::chrono::minutes(1);

std::string RandomToken() {
    unsigned char bytes[4] = {};
    RAND_bytes(bytes, sizeof bytes);
    char text[9] = {};
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

void TuneAcceptedSocket(int socket) {
    const int on = 1;
    // Replies are written whole; they should leave at once, not wait for more.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Clients may stay idle for long; keep-alive reaps peers that vanished without closing.
    setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
}

bool WritePortFile(const std::string& path, std::uint16_t port) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << port << '\n';
        if (!file)
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

DevServer::DevServer(ServerOptions options)
    : m_options(std::move(options)), m_files(m_options.filesRoot),
      m_buses(DatabaseSettings{m_options.mysqlSocket, m_options.database, m_options.mysqlUser,
                               m_options.mysqlPassword}) {}

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start(std::string& error) {
    // TLS writes go through write(): a peer that has gone must give an error, not end the process.
    plat::IgnoreSigpipe();
    if (!m_options.certificateFile.empty() &&
        !m_tls.Load(m_options.certificateFile, m_options.keyFile, error))
        return false;
    if (!m_files.Prepare(error))
        return false;
    m_environment.reset(new SessionEnvironment{m_options,
                                               DatabaseSettings{m_options.mysqlSocket, m_options.database,
                                                                m_options.mysqlUser, m_options.mysqlPassword},
                                               m_files, m_tls.Get(), RandomToken(), m_stopping, m_buses});
    RemoveStaleArchives();
    if (!Listen(error))
        return false;
    if (!m_options.portFile.empty() && !WritePortFile(m_options.portFile, m_port)) {
        error = "cannot write " + m_options.portFile;
        close(m_listenSocket);
        m_listenSocket = -1;
        return false;
    }
    m_wakeUp = eventfd(0, EFD_CLOEXEC);
    if (m_wakeUp < 0) {
        error = "cannot create an event descriptor";
        return false;
    }
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    m_worker = std::make_unique<ServerWorker>(m_environment->database, m_options.serverWorkIntervalMs,
                                              m_options.paymentBookingDelaySeconds);
    m_worker->Start();
    return true;
}

bool DevServer::Listen(std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* address = nullptr;
    const std::string port = std::to_string(m_options.port);
    if (getaddrinfo(m_options.listenAddress.c_str(), port.c_str(), &hints, &address) != 0 ||
        address == nullptr) {
        error = "not a numeric address: " + m_options.listenAddress;
        return false;
    }
    m_listenSocket = socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // A restart on the same port must not wait for the old connections' TIME_WAIT.
    if (m_listenSocket >= 0)
        setsockopt(m_listenSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool bound = m_listenSocket >= 0 &&
                       bind(m_listenSocket, address->ai_addr, address->ai_addrlen) == 0 &&
                       listen(m_listenSocket, 128) == 0;
    freeaddrinfo(address);
    if (!bound) {
        error = "cannot listen on " + m_options.listenAddress + ":" + port + ": " + std::strerror(errno);
        if (m_listenSocket >= 0)
            close(m_listenSocket);
        m_listenSocket = -1;
        return false;
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&local)->sin6_port
                                               : reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    return true;
}

void DevServer::AcceptLoop() {
    while (!m_stopping) {
        pollfd entries[2] = {{m_listenSocket, POLLIN, 0}, {m_wakeUp, POLLIN, 0}};
        // The wake-up interval also paces the reaping of finished connections and the sweep.
        const int ready = poll(entries, 2, 500);
        ReapFinishedConnections();
        RemoveStaleArchives();
        if (ready <= 0 || m_stopping || (entries[0].revents & POLLIN) == 0)
            continue;
        const int socket = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0)
            StartConnection(socket);
    }
}

void DevServer::StartConnection(int socket) {
    TuneAcceptedSocket(socket);
    std::lock_guard lock(m_connectionsMutex);
    if (static_cast<int>(m_connections.size()) >= m_options.maxConnections) {
        static const char busy[] = "-ERR busy\r\n";
        send(socket, busy, sizeof busy - 1, MSG_NOSIGNAL);
        close(socket);
        return;
    }
    auto& connection = m_connections.emplace_back();
    connection.session = std::make_unique<ClientSession>(socket, ++m_nextConnectionId, *m_environment);
    connection.thread = std::thread([&connection] {
        connection.session->Run();
        connection.finished = true;
    });
}

void DevServer::ReapFinishedConnections() {
    std::list<Connection> finished;
    {
        std::lock_guard lock(m_connectionsMutex);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            auto next = std::next(it);
            if (it->finished)
                finished.splice(finished.end(), m_connections, it);
            it = next;
        }
    }
    for (auto& connection : finished)
        connection.thread.join();
}

void DevServer::RemoveStaleArchives() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastSweep < kSweepInterval)
        return;
    m_lastSweep = now;
    // Archives nobody fetched; a client gives up on a result long before this age.
    m_files.RemoveOlderThan(kArchivePrefix, kStaleArchiveAge);
}

void DevServer::Stop() {
    if (m_stopping.exchange(true))
        return;
    if (m_worker)
        m_worker->Stop();
    if (m_wakeUp >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(m_wakeUp, &one, sizeof one);
    }
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    if (m_wakeUp >= 0) {
        close(m_wakeUp);
        m_wakeUp = -1;
    }
    if (m_listenSocket >= 0) {
        close(m_listenSocket);
        m_listenSocket = -1;
    }
    {
        std::lock_guard lock(m_connectionsMutex);
        for (auto& connection : m_connections)
            connection.session->Interrupt();
    }
    for (auto& connection : m_connections)
        connection.thread.join();
    m_connections.clear();
}
