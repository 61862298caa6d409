// The query slots of a connection: the legacy road (commands 13 to 17) and the extended road
// (command 24), every statement run on its slot's worker while the connection watches its client.

#include "devserver/ClientSession.h"
#include "devserver/DatabaseSessionBudget.h"
#include "devserver/ResultArchive.h"
#include "devserver/ServerLog.h"
#include "devserver/StatementCanceller.h"

namespace {

// How often a connection waiting for its statement looks whether its client is still there.
constexpr auto kClientCheck = std::chrono::milliseconds(50);
// How often a statement that is being ended is told again (it may not have reached the database
// when it was first told).
constexpr auto kCancelRepeat = std::chrono::milliseconds(200);

// What a NUL-terminated name reply looks like: the text and its NUL, sent together.
std::string NameReply(const std::string& name) {
    return name + std::string(1, '\0');
}

// The failures of a statement that the server's operator should hear of.
std::string SlotTrouble(int slot, const StatementResult& outcome) {
    const std::string what = outcome.noSession ? ": cannot open a database session: " : ": ";
    return "slot " + std::to_string(slot) + what + outcome.errorMessage;
}

std::string RowReply(const QuerySlot::Row& row) {
    std::string reply;
    reply.reserve(8 + row.data.size());
    wire::AppendU32(reply, row.fieldCount);
    wire::AppendU32(reply, static_cast<std::uint32_t>(row.data.size()));
    reply += row.data;
    return reply;
}

} // namespace

bool ClientSession::ReadSlot(int& slot, QuerySlot*& querySlot, const Deadline& deadline) {
    std::uint8_t byte = 0;
    if (!m_channel.ReadByte(byte, deadline))
        return false;
    slot = byte < wire::kQuerySlotCount ? byte : -1;
    querySlot = nullptr;
    if (slot >= 0) {
        auto& owned = m_slots[static_cast<std::size_t>(slot)];
        if (!owned)
            owned = std::make_unique<QuerySlot>(m_environment.database, m_environment.sessionBudget);
        querySlot = owned.get();
    }
    return true;
}

bool ClientSession::ReserveSession(int slot, QuerySlot& querySlot) {
    if (querySlot.Reserve())
        return true;
    Log("slot " + std::to_string(slot) + " refused: all " +
        std::to_string(m_environment.sessionBudget.Limit()) + " database sessions of the query slots in use");
    return false;
}

ClientSession::SlotState ClientSession::AwaitSlot(QuerySlot& querySlot,
                                                  std::optional<std::chrono::milliseconds> limit) {
    const auto end =
        limit ? std::chrono::steady_clock::now() + *limit : std::chrono::steady_clock::time_point::max();
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (querySlot.WaitFor(std::clamp(left, std::chrono::milliseconds(0), kClientCheck)))
            return SlotState::Idle;
        if (m_environment.stopping || m_channel.PeerHasGone()) {
            EndStatement(querySlot);
            return SlotState::ClientGone;
        }
        if (std::chrono::steady_clock::now() >= end)
            return SlotState::Running;
    }
}

void ClientSession::EndStatement(QuerySlot& querySlot) {
    while (!querySlot.WaitFor(std::chrono::milliseconds(0))) {
        m_environment.canceller.Cancel(querySlot.SessionThreadId());
        querySlot.WaitFor(kCancelRepeat);
    }
}

bool ClientSession::ReadIdleSlot(int& slot, QuerySlot*& querySlot, const Deadline& deadline) {
    if (!ReadSlot(slot, querySlot, deadline))
        return false;
    return querySlot == nullptr || AwaitSlot(*querySlot, std::nullopt) != SlotState::ClientGone;
}

bool ClientSession::ServeSqlConnect(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadIdleSlot(slot, querySlot, deadline))
        return false;
    if (querySlot == nullptr)
        return Reply(wire::kAckFailure);
    std::string error;
    if (!ReserveSession(slot, *querySlot))
        return Reply(wire::kAckFailure);
    querySlot->EndSequence();
    if (!querySlot->Open(error)) {
        Log("slot " + std::to_string(slot) + " cannot open a database session: " + error);
        return Reply(wire::kAckFailure);
    }
    return Reply(wire::kAckSuccess);
}

bool ClientSession::ServeSqlClose(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadIdleSlot(slot, querySlot, deadline))
        return false;
    if (querySlot == nullptr)
        return Reply(wire::kAckFailure);
    // Closing a slot that was never opened is fine: the client closes slots it may not have used.
    querySlot->ClearResult();
    querySlot->EndSequence();
    return Reply(wire::kAckSuccess);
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
    if (querySlot == nullptr || text != ClientChannel::TextResult::Complete)
        return Reply(wire::kAckFailure);
    if (AwaitSlot(*querySlot, std::nullopt) == SlotState::ClientGone)
        return false;
    if (!ReserveSession(slot, *querySlot))
        return Reply(wire::kAckFailure);
    querySlot->StartStatement(std::move(statement), m_environment.options.maxResultBytes);
    if (AwaitSlot(*querySlot, std::nullopt) == SlotState::ClientGone)
        return false;
    const StatementResult& outcome = querySlot->LastResult();
    if (outcome.errorNumber == kResultTooLargeError || outcome.noSession)
        Log(SlotTrouble(slot, outcome));
    return Reply(outcome.succeeded ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeSqlGetResult(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadIdleSlot(slot, querySlot, deadline))
        return false;
    return Reply(querySlot != nullptr && querySlot->HasResultSet() ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeSqlFetchRow(const Deadline& deadline) {
    int slot = 0;
    QuerySlot* querySlot = nullptr;
    if (!ReadIdleSlot(slot, querySlot, deadline))
        return false;
    const auto row = querySlot != nullptr ? querySlot->NextRow() : std::nullopt;
    if (!row)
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
    if (querySlot == nullptr)
        return m_channel.WriteAll(NameReply("-ERR bad slot"));
    if (text == ClientChannel::TextResult::TooLong)
        return m_channel.WriteAll(NameReply("-ERR statement too long"));
    // A statement still running on the slot is one its client gave up on; the new one waits for it.
    if (AwaitSlot(*querySlot, std::nullopt) == SlotState::ClientGone)
        return false;
    if (!ReserveSession(slot, *querySlot))
        return m_channel.WriteAll(NameReply("-ERR server busy"));
    const std::string name = StartExtendedStatement(slot, *querySlot, statement);
    // A quick statement's archive is ready when the name goes out; a slow one goes on meanwhile.
    if (AwaitSlot(*querySlot, std::chrono::milliseconds(m_environment.options.extendedSyncWaitMs)) ==
        SlotState::ClientGone)
        return false;
    return m_channel.WriteAll(NameReply(name));
}

std::string ClientSession::StartExtendedStatement(int slot, QuerySlot& querySlot,
                                                  const std::string& statement) {
    const std::string name = m_archives.Reserve();
    const FileStore& files = m_environment.files;
    ResultArchives& archives = m_archives;
    const std::uint64_t maxResultBytes = m_environment.options.maxResultBytes;
    auto log = [this](const std::string& text) { Log(text); };
    // A large archive is written under a temporary name and renamed into place, so that a poll finds
    // it either complete or not at all; a small one is published whole from memory.
    querySlot.Start(
        [&files, &archives, name, statement, maxResultBytes, slot, log](DatabaseSession& session) {
            StatementResult outcome;
            ResultArchive::Written written;
            if (ResultArchive::Write(session, statement, maxResultBytes, files, written, outcome)) {
                if (written.temporaryPath.empty())
                    archives.PublishInMemory(name, std::move(written.bytes));
                else
                    archives.PublishFile(name, written.temporaryPath);
            }
            if (outcome.errorNumber == kResultTooLargeError || outcome.noSession)
                log(SlotTrouble(slot, outcome));
        });
    return name;
}
