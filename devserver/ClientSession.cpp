#include "devserver/ClientSession.h"

#include "devserver/ResultArchive.h"

#include <algorithm>
#include <iostream>
#include <openssl/rand.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxPathBytes = 4096;
// The largest file a download sends (the reply carries its length in 32 bits and goes out whole).
constexpr std::size_t kMaxDownloadBytes = 256u << 20;
constexpr auto kArchiveLifetime = std::chrono::minutes(10);
constexpr const char* kArchivePrefix = "xres_";

constexpr const char* kLoginAccepted = "+OK\r\n";
constexpr const char* kLoginRefused = "-ERR Access denied\r\n";
constexpr const char* kDatabaseUnavailable = "-ERR Server database unavailable\r\n";

std::string Greeting(bool offersTls) {
    return offersTls ? "+OK KORVANTA_SERVER V5.1.3 _TLS\r\n" : "+OK KORVANTA_SERVER V5.1.3\r\n";
}

// What a NUL-terminated name reply looks like: the text and its NUL, sent together.
std::string NameReply(const std::string& name) {
    return name + std::string(1, '\0');
}

std::string RowReply(const std::vector<std::string>& fields) {
    std::size_t dataLength = 0;
    for (const auto& field : fields)
        dataLength += field.size() + 1;
    std::string reply;
    reply.reserve(8 + dataLength);
    wire::AppendU32(reply, static_cast<std::uint32_t>(fields.size()));
    wire::AppendU32(reply, static_cast<std::uint32_t>(dataLength));
    for (const auto& field : fields) {
        reply += field;
        reply.push_back('\0');
    }
    return reply;
}

} // namespace

ClientSession::ClientSession(int socket, std::uint64_t connectionId, const SessionEnvironment& environment)
    : m_environment(environment), m_connectionId(connectionId),
      m_channel(socket, environment.options.requestTimeoutMs) {}

ClientSession::~ClientSession() {
    Finish();
}

void ClientSession::Run() {
    Converse();
    Finish();
}

void ClientSession::Finish() {
    m_channel.Close();
    // Statements still running write their archives; wait for them before the archives go.
    for (auto& slot : m_slots)
        slot.reset();
    for (const auto& archive : m_archives)
        unlink((m_environment.files.Root() + "/" + archive.name).c_str());
    m_archives.clear();
}

void ClientSession::Converse() {
    const bool offersTls = m_environment.tls != nullptr;
    if (!m_channel.WriteAll(Greeting(offersTls)))
        return;
    if (offersTls && !m_channel.StartTls(m_environment.tls, m_environment.options.requestTimeoutMs))
        return;
    if (!LogIn())
        return;
    while (!m_environment.stopping) {
        std::uint8_t command = 0;
        if (!m_channel.ReadByte(command, Deadline()))
            return;
        if (!Serve(static_cast<wire::Command>(command),
                   Deadline::After(m_environment.options.requestTimeoutMs)))
            return;
    }
}

bool ClientSession::LogIn() {
    const auto deadline = Deadline::After(m_environment.options.requestTimeoutMs);
    const std::size_t capacity = m_environment.options.maxLoginFieldBytes;
    // A login name is text: a control byte first means the peer sent a command before logging in.
    std::uint8_t first = 0;
    if (!m_channel.ReadByte(first, deadline) || (first != 0 && first < 0x20))
        return false;
    std::string login;
    std::string password;
    if (first != 0) {
        if (m_channel.ReadText(login, capacity - 1, false, deadline) != ClientChannel::TextResult::Complete)
            return false;
        login.insert(login.begin(), static_cast<char>(first));
    }
    if (m_channel.ReadText(password, capacity, false, deadline) != ClientChannel::TextResult::Complete)
        return false;
    bool databaseReachable = true;
    if (CheckPassword(login, password, databaseReachable))
        return m_channel.WriteAll(std::string(kLoginAccepted));
    if (!databaseReachable) {
        m_channel.WriteAll(std::string(kDatabaseUnavailable));
        return false;
    }
    PauseAfterFailedLogin();
    m_channel.WriteAll(std::string(kLoginRefused));
    return false;
}

bool ClientSession::CheckPassword(const std::string& login, const std::string& password,
                                  bool& databaseReachable) {
    // The stored value is a salted hash; the database function recomputes it from what was typed.
    DatabaseSession session(m_environment.database);
    std::string error;
    const auto matches = session.QueryValue(
        "SELECT COUNT(*) FROM `installers` WHERE `name` = ? AND SRVCheckPassword(`pass`, ?) = 1",
        {login, password}, error);
    databaseReachable = matches.has_value();
    if (!databaseReachable)
        std::cerr << "korvanta-devserver: cannot check a login: " << error << '\n';
    return matches && *matches != "0";
}

void ClientSession::PauseAfterFailedLogin() const {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(m_environment.options.loginFailureDelayMs);
    while (!m_environment.stopping && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

bool ClientSession::Serve(wire::Command command, const Deadline& deadline) {
    using wire::Command;
    switch (command) {
    case Command::Ping:
        return Reply(wire::kAckSuccess);
    case Command::SessionId: {
        unsigned char id[wire::kSessionIdSize] = {};
        RAND_bytes(id, sizeof id);
        return m_channel.WriteAll(id, sizeof id);
    }
    case Command::SqlConnect:
        return ServeSqlConnect(deadline);
    case Command::SqlClose:
        return ServeSqlClose(deadline);
    case Command::SqlQuery:
        return ServeSqlQuery(deadline);
    case Command::SqlGetResult:
        return ServeSqlGetResult(deadline);
    case Command::SqlFetchRow:
        return ServeSqlFetchRow(deadline);
    case Command::SqlQueryExtended:
        return ServeSqlQueryExtended(deadline);
    case Command::DownloadFile:
        return ServeDownload(deadline);
    case Command::UploadFile:
        return ServeUpload(deadline);
    case Command::DeleteFile:
        return ServeDelete(deadline);
    case Command::ShareSettingsChanged:
        return Reply(wire::kAckSuccess);
    case Command::LockBus:
    case Command::UnlockBus:
    case Command::BusClearAll:
        return ServeBusAck(command, deadline);
    case Command::ReadBusInfo:
        return ServeBusInfo(deadline);
    case Command::SendNodeCommand:
        return ServeNodeCommand(deadline);
    case Command::SendBusFrame:
        return ServeBusFrame(deadline);
    case Command::ReadNodeReply:
    case Command::ReadBusFrameReply:
    case Command::ReadBusPacketReply:
        return ServeBusRead(deadline);
    }
    // An unknown command cannot be framed, so nothing after it can be read reliably.
    Reply(wire::kAckFailure);
    return false;
}

bool ClientSession::ReadSlot(int& slot, QuerySlot*& querySlot, const Deadline& deadline) {
    std::uint8_t byte = 0;
    if (!m_channel.ReadByte(byte, deadline))
        return false;
    slot = byte < wire::kQuerySlotCount ? byte : -1;
    querySlot = nullptr;
    if (slot >= 0) {
        auto& owned = m_slots[static_cast<std::size_t>(slot)];
        if (!owned)
            owned = std::make_unique<QuerySlot>(m_environment.database);
        querySlot = owned.get();
    }
    return true;
}

bool ClientSession::ServeSqlConnect(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadSlot(slot, querySlot, deadline))
        return false;
    return Reply(querySlot != nullptr && querySlot->Open() ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeSqlClose(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadSlot(slot, querySlot, deadline))
        return false;
    // Closing a slot that was never opened is fine: the client closes slots it may not have used.
    if (querySlot != nullptr)
        querySlot->ClearResult();
    return Reply(querySlot != nullptr ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeSqlQuery(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    std::string statement;
    if (!ReadSlot(slot, querySlot, deadline))
        return false;
    const auto text = m_channel.ReadText(statement, m_environment.options.maxStatementBytes, true, deadline);
    if (text == ClientChannel::TextResult::Failed)
        return false;
    const bool executed =
        querySlot != nullptr && text == ClientChannel::TextResult::Complete && querySlot->Execute(statement);
    return Reply(executed ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeSqlGetResult(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadSlot(slot, querySlot, deadline))
        return false;
    return Reply(querySlot != nullptr && querySlot->HasResultSet() ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeSqlFetchRow(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadSlot(slot, querySlot, deadline))
        return false;
    const auto* row = querySlot != nullptr ? querySlot->NextRow() : nullptr;
    if (row == nullptr)
        return Reply(wire::kEndOfRows);
    return m_channel.WriteAll(RowReply(*row));
}

bool ClientSession::ServeSqlQueryExtended(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    std::string statement;
    if (!ReadSlot(slot, querySlot, deadline))
        return false;
    const auto text = m_channel.ReadText(statement, m_environment.options.maxStatementBytes, true, deadline);
    if (text == ClientChannel::TextResult::Failed)
        return false;
    if (!m_environment.options.extendedProtocol)
        return Reply(wire::kNotServed);
    if (slot < 0)
        return m_channel.WriteAll(NameReply("-ERR bad slot"));
    if (text == ClientChannel::TextResult::TooLong)
        return m_channel.WriteAll(NameReply("-ERR statement too long"));
    return m_channel.WriteAll(NameReply(StartExtendedStatement(slot, statement)));
}

std::string ClientSession::StartExtendedStatement(int slot, const std::string& statement) {
    RemoveOldArchives();
    const std::string name = std::string(kArchivePrefix) + m_environment.archiveToken + "_" +
                             std::to_string(m_connectionId) + "_" + std::to_string(slot) + "_" +
                             std::to_string(++m_archiveSequence) + ".zip";
    m_archives.push_back({name, std::chrono::steady_clock::now()});
    const FileStore& files = m_environment.files;
    // The archive is written under a temporary name and renamed into place, so that a poll finds it
    // either complete or not at all.
    auto job = [&files, name, statement](DatabaseSession& session) {
        const StatementResult result = session.Execute(statement);
        const std::string temporary = files.TemporaryPath("xres");
        if (ResultArchive::Write(result, temporary))
            files.Publish(temporary, name);
        else
            unlink(temporary.c_str());
    };
    m_slots[static_cast<std::size_t>(slot)]->RunInBackground(
        std::move(job), std::chrono::milliseconds(m_environment.options.extendedSyncWaitMs));
    return name;
}

void ClientSession::ForgetArchive(const std::string& name) {
    for (auto it = m_archives.begin(); it != m_archives.end(); ++it) {
        if (it->name == name) {
            unlink((m_environment.files.Root() + "/" + name).c_str());
            m_archives.erase(it);
            return;
        }
    }
}

void ClientSession::RemoveOldArchives() {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(m_archives, [&](const PendingArchive& archive) {
        if (now - archive.created < kArchiveLifetime)
            return false;
        unlink((m_environment.files.Root() + "/" + archive.name).c_str());
        return true;
    });
}

bool ClientSession::ServeDownload(const Deadline& deadline) {
    std::string path;
    const auto text = m_channel.ReadText(path, kMaxPathBytes, true, deadline);
    if (text == ClientChannel::TextResult::Failed)
        return false;
    std::optional<std::string> content;
    if (text == ClientChannel::TextResult::Complete)
        content = m_environment.files.Read(path, kMaxDownloadBytes);
    // Length 0 stands for "no such file (yet)"; the extended road's polling relies on it.
    std::string reply;
    const std::size_t length = content ? content->size() : 0;
    reply.reserve(4 + length);
    wire::AppendU32(reply, static_cast<std::uint32_t>(length));
    if (content)
        reply += *content;
    if (!m_channel.WriteAll(reply))
        return false;
    // A result archive is fetched once.
    if (length > 0)
        if (const auto mapped = FileStore::MapClientPath(path);
            mapped && mapped->rfind(kArchivePrefix, 0) == 0)
            ForgetArchive(*mapped);
    return true;
}

bool ClientSession::ServeUpload(const Deadline& deadline) {
    std::string name;
    const auto text = m_channel.ReadText(name, kMaxPathBytes, true, deadline);
    unsigned char sizeBytes[4] = {};
    if (text == ClientChannel::TextResult::Failed ||
        !m_channel.ReadExact(sizeBytes, sizeof sizeBytes, deadline))
        return false;
    const std::size_t size = wire::ReadU32(sizeBytes);
    if (size > m_environment.options.maxUploadBytes) {
        // Too much to take in; skipping it would cost as much, so the connection ends here.
        Reply(wire::kAckFailure);
        return false;
    }
    std::string content(size, '\0');
    if (!m_channel.ReadExact(content.data(), size, deadline))
        return false;
    const bool stored =
        text == ClientChannel::TextResult::Complete && m_environment.files.Write(name, content);
    return Reply(stored ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeDelete(const Deadline& deadline) {
    std::string path;
    const auto text = m_channel.ReadText(path, kMaxPathBytes, true, deadline);
    if (text == ClientChannel::TextResult::Failed)
        return false;
    const bool removed = text == ClientChannel::TextResult::Complete && m_environment.files.Remove(path);
    return Reply(removed ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeBusAck(wire::Command command, const Deadline& deadline) {
    std::uint8_t bus = 0;
    if (!m_channel.ReadByte(bus, deadline))
        return false;
    switch (command) {
    case wire::Command::LockBus:
        return Reply(m_environment.buses.Lock(bus));
    case wire::Command::UnlockBus:
        return Reply(m_environment.buses.Unlock(bus));
    default:
        return Reply(m_environment.buses.ClearAll(bus));
    }
}

bool ClientSession::ServeBusInfo(const Deadline& deadline) {
    std::uint8_t bus = 0;
    return m_channel.ReadByte(bus, deadline) && m_channel.WriteAll(m_environment.buses.BusInformation(bus));
}

bool ClientSession::ServeNodeCommand(const Deadline& deadline) {
    unsigned char header[4] = {}; // bus, node, command, length
    std::string area(wire::kNodeCommandDataArea, '\0');
    if (!m_channel.ReadExact(header, sizeof header, deadline) ||
        !m_channel.ReadExact(area.data(), area.size(), deadline))
        return false;
    area.resize(header[3]);
    return Reply(m_environment.buses.SendNodeCommand(header[0], header[1], header[2], area));
}

bool ClientSession::ServeBusFrame(const Deadline& deadline) {
    unsigned char header[2] = {}; // bus, length
    if (!m_channel.ReadExact(header, sizeof header, deadline))
        return false;
    std::string frame(header[1], '\0');
    if (!m_channel.ReadExact(frame.data(), frame.size(), deadline))
        return false;
    return Reply(m_environment.buses.SendFrame(header[0], frame));
}

bool ClientSession::ServeBusRead(const Deadline& deadline) {
    std::uint8_t bus = 0;
    return m_channel.ReadByte(bus, deadline) && m_channel.WriteAll(m_environment.buses.ReadReply(bus));
}
