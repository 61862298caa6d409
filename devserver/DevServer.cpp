#include "devserver/DevServer.h"

#include "devserver/ClientSession.h"
#include "devserver/ConnectionAdmission.h"
#include "devserver/DatabaseSessionBudget.h"
#include "devserver/LoginThrottle.h"
#include "devserver/PasswordChecker.h"
#include "devserver/ResultArchives.h"
#include "devserver/ServerWorker.h"
#include "devserver/SessionEnvironment.h"
#include "devserver/StatementCanceller.h"
#include "devserver/WireProtocol.h"
#include "platform/core/ProcessSetup.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr auto kStaleArchiveAge = std::chrono::minutes(10);
constexpr auto kSweepInterval = std::chrono::minutes(1);
// Database sessions the server keeps for itself beyond the query slots and the login checks: its
// worker, the statement canceller, and a few for whoever looks into the database by hand.
constexpr int kReservedDatabaseSessions = 1 + 1 + 10;
constexpr char kBusy[] = "-ERR busy\r\n";

std::string PeerAddress(int socket) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    char text[INET6_ADDRSTRLEN] = {};
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return "?";
    const void* address = peer.ss_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(&peer)->sin_addr);
    if (inet_ntop(peer.ss_family, address, text, sizeof text) == nullptr)
        return "?";
    return text;
}

void TuneAcceptedSocket(int socket) {
    const int on = 1;
    // Replies are written whole; they should leave at once, not wait for more.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Clients may stay idle for long; keep-alive reaps peers that vanished without closing.
    setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
}

// A newcomer that gets no place is told so in place of the greeting, then closed.
void RefuseConnection(int socket) {
    send(socket, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(socket);
}

// A client that has gone before it was greeted (a reset, or its side closed while it waited in the
// listen queue): nothing can come of it, so it gets no thread. A flood of such connections then
// costs the loop little, and the connections behind it are greeted soon.
bool PeerHasGone(int socket) {
    pollfd entry{socket, POLLRDHUP, 0};
    return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// The kernel's view of a listening socket: for a listener, TCP_INFO tells the connections ready for
// accepting and the queue's length.
std::optional<tcp_info> ListenerInfo(int socket) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (socket < 0 || getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return std::nullopt;
    return info;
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

DevServer::DevServer(ServerOptions options, ServerLog::Sink logSink)
    : m_options(std::move(options)), m_log(std::move(logSink)), m_files(m_options.filesRoot),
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
    const DatabaseSettings database{m_options.mysqlSocket, m_options.database, m_options.mysqlUser,
                                    m_options.mysqlPassword};
    m_sessionBudget = std::make_unique<DatabaseSessionBudget>(ChooseDatabaseSessionLimit(database));
    m_canceller = std::make_unique<StatementCanceller>(database, m_log);
    m_passwords =
        std::make_unique<PasswordChecker>(database, m_options.passwordCheckSessions, m_log, m_stopping);
    m_admission =
        std::make_unique<ConnectionAdmission>(m_options.maxConnections, m_options.maxPendingLogins,
                                              std::chrono::milliseconds(m_options.pendingLoginGraceMs));
    m_loginThrottle =
        std::make_unique<LoginThrottle>(std::chrono::milliseconds(m_options.loginFailureDelayMs));
    m_environment.reset(new SessionEnvironment{m_options, database, m_files, m_tls.Get(), m_stopping, m_log,
                                               *m_sessionBudget, *m_canceller, *m_passwords, *m_loginThrottle,
                                               m_buses});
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
                                              m_options.paymentBookingDelaySeconds, m_log);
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
    // Non-blocking, so that the accept loop can take every waiting connection and stop when none is left.
    m_listenSocket = socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    // A restart on the same port must not wait for the old connections' TIME_WAIT.
    if (m_listenSocket >= 0)
        setsockopt(m_listenSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool bound = m_listenSocket >= 0 &&
                       bind(m_listenSocket, address->ai_addr, address->ai_addrlen) == 0 &&
                       listen(m_listenSocket, kListenBacklog) == 0;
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

int DevServer::ChooseDatabaseSessionLimit(const DatabaseSettings& settings) const {
    const int slotsOfAllConnections = m_options.maxConnections * wire::kQuerySlotCount;
    const int wanted =
        m_options.maxDatabaseSessions > 0 ? m_options.maxDatabaseSessions : slotsOfAllConnections;
    DatabaseSession probe(settings);
    std::string error;
    const auto limitText = probe.QueryValue("SELECT @@max_connections", {}, error);
    int databaseLimit = 0;
    if (!limitText ||
        std::from_chars(limitText->data(), limitText->data() + limitText->size(), databaseLimit).ec !=
            std::errc()) {
        m_log.Write("cannot ask the database for its connection limit (" + error +
                    "); query slots may hold " + std::to_string(wanted) + " database sessions");
        return wanted;
    }
    const int allowed =
        std::max(1, databaseLimit - kReservedDatabaseSessions - m_options.passwordCheckSessions);
    if (wanted <= allowed)
        return wanted;
    m_log.Write("the database takes " + std::to_string(databaseLimit) + " sessions: query slots may hold " +
                std::to_string(allowed) + " of them (" + std::to_string(wanted) +
                " asked for); further slots are refused");
    return allowed;
}

int DevServer::DatabaseSessionLimit() const {
    return m_sessionBudget ? m_sessionBudget->Limit() : 0;
}

void DevServer::AcceptLoop() {
    while (!m_stopping) {
        ++m_acceptLoopPasses;
        // A held loop does not look at the listen queue (poll skips a negative descriptor).
        pollfd entries[2] = {{m_acceptHeld ? -1 : m_listenSocket, POLLIN, 0}, {m_wakeUp, POLLIN, 0}};
        // The wake-up interval also paces the reaping of finished connections and the sweep. While
        // connections keep arriving the poll returns at once, so they are reaped between batches.
        const int ready = poll(entries, 2, 500);
        ReapFinishedConnections();
        RemoveStaleArchives();
        if (ready <= 0 || m_stopping || m_acceptHeld || (entries[0].revents & POLLIN) == 0)
            continue;
        // The record is the wake's, so that it counts every connection taken before the next poll.
        AcceptWake wake{WaitingConnections(), 0};
        AcceptWaitingConnections(wake);
        if (wake.waiting > 0 || wake.accepted > 0)
            Keep(wake);
    }
}

void DevServer::AcceptWaitingConnections(AcceptWake& wake) {
    // The connections waiting together are taken on one wake, up to a batch: a crowd that arrives at
    // once would otherwise wait in the listen queue, one poll per connection, while the machine is
    // busy, and a full queue drops the newcomers' handshakes, which their clients see as a silent
    // server. The batch's bound lets the loop join finished threads however fast connections come.
    while (!m_stopping && wake.accepted < kAcceptBatch) {
        const int socket = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0) {
            ++wake.accepted;
            StartConnection(socket);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        // EAGAIN: none left. Anything else (no descriptors left, say) waits for the next poll.
        break;
    }
}

unsigned DevServer::WaitingConnections() const {
    const auto info = ListenerInfo(m_listenSocket);
    return info ? info->tcpi_unacked : 0;
}

unsigned DevServer::ListenBacklog() const {
    const auto info = ListenerInfo(m_listenSocket);
    return info ? info->tcpi_sacked : 0;
}

void DevServer::Keep(AcceptWake wake) {
    std::lock_guard lock(m_wakesMutex);
    m_acceptWakes.push_back(wake);
    if (m_acceptWakes.size() > kKeptAcceptWakes)
        m_acceptWakes.pop_front();
}

std::vector<DevServer::AcceptWake> DevServer::AcceptWakes() const {
    std::lock_guard lock(m_wakesMutex);
    return {m_acceptWakes.begin(), m_acceptWakes.end()};
}

std::size_t DevServer::PeakConnectionThreads() const {
    std::lock_guard lock(m_connectionsMutex);
    return m_peakConnectionThreads;
}

void DevServer::StartConnection(int socket) {
    if (PeerHasGone(socket)) {
        close(socket);
        return;
    }
    TuneAcceptedSocket(socket);
    std::string address = PeerAddress(socket);
    std::lock_guard lock(m_connectionsMutex);
    if (std::string reason; !MakeRoom(address, reason)) {
        m_log.Write("connection from " + address + " refused: " + reason);
        RefuseConnection(socket);
        return;
    }
    auto& connection = m_connections.emplace_back();
    connection.session =
        std::make_unique<ClientSession>(socket, address, ++m_nextConnectionId, *m_environment);
    try {
        connection.thread = std::thread([&connection] {
            connection.session->Run();
            connection.finished = true;
        });
    } catch (const std::system_error& error) {
        // Out of threads (or of memory for one): this connection is told, the server goes on.
        m_log.Write("connection from " + address + " refused: cannot start its thread (" + error.what() +
                    ")");
        send(socket, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        m_connections.pop_back(); // the session closes the socket
        return;
    }
    m_peakConnectionThreads = std::max(m_peakConnectionThreads, m_connections.size());
}

bool DevServer::MakeRoom(const std::string& address, std::string& reason) {
    std::vector<ConnectionAdmission::Pending> pending;
    std::vector<ClientSession*> pendingSessions;
    int live = 0;
    for (const auto& connection : m_connections) {
        if (connection.finished || connection.gaveWay)
            continue;
        ++live;
        if (!connection.session->IsLoggedIn()) {
            pending.push_back({connection.session->PeerAddress(), connection.session->Started()});
            pendingSessions.push_back(connection.session.get());
        }
    }
    const auto now = std::chrono::steady_clock::now();
    const auto verdict = m_admission->Consider(pending, live, address, now);
    for (const std::size_t index : verdict.mayGiveWay) {
        ClientSession* giving = pendingSessions[index];
        // A login whose frame has arrived is answered: it keeps its place.
        if (!giving->GiveWay())
            continue;
        for (auto& connection : m_connections)
            if (connection.session.get() == giving)
                connection.gaveWay = true;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - giving->Started());
        m_log.Write("connection " + std::to_string(giving->Id()) + " (" + giving->PeerAddress() +
                    ") gave way to a newer one from " + address + ": not logged in after " +
                    std::to_string(waited.count()) + " ms");
        return true;
    }
    if (!verdict.full)
        return true;
    reason = "all " + std::to_string(m_options.maxConnections) + " connections in use";
    return false;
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
    m_files.RemoveOlderThan(ResultArchives::kPrefix, kStaleArchiveAge);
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
