#pragma once

#include "devserver/ClientChannel.h"
#include "devserver/QuerySlot.h"
#include "devserver/ResultArchives.h"
#include "devserver/SessionEnvironment.h"
#include "devserver/WireProtocol.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One client connection from greeting to close: the optional TLS switch, the login frame checked
// against the operator accounts, then one request after the other, each answered with one write.
// Any request before a successful login, or an unknown command, ends the connection. The handshake
// and the login frame each have a deadline counted from the connection's start.
//
// Requests are served in three files: this class's own (conversation, login, session and bus
// commands), ClientSessionSql.cpp (query slots, both roads) and ClientSessionFiles.cpp (file store).
class ClientSession {
public:
    ClientSession(int socket, std::string peerAddress, std::uint64_t connectionId,
                  const SessionEnvironment& environment);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Serves the connection until it ends, then closes it and frees what it held: a statement still
    // running is ended on the database, the connection's results are removed.
    void Run();
    // Ends a blocked Run from another thread (statements follow within a moment, see AwaitSlot).
    void Interrupt() { m_channel.Interrupt(); }
    bool IsLoggedIn() const { return m_state == State::LoggedIn; }
    // Ends the connection while it still waits for its login frame (its place goes to a newer one);
    // false once the frame has arrived: that login is answered. Safe from another thread.
    bool GiveWay();
    std::chrono::steady_clock::time_point Started() const { return m_started; }
    std::uint64_t Id() const { return m_connectionId; }
    const std::string& PeerAddress() const { return m_peerAddress; }

private:
    void Converse();
    void Finish();
    bool LogIn();
    void AnswerRefusedLogin(std::chrono::steady_clock::time_point checkStarted);
    void Log(const std::string& text) const;
    bool Serve(wire::Command command, const Deadline& deadline);
    bool Reply(std::uint8_t byte) { return m_channel.WriteAll(&byte, 1); }

    // Query slots (ClientSessionSql.cpp).
    // Reads a slot byte; false when the link failed. `slot` is the slot's number, or -1 for a byte
    // outside the slots; `querySlot` the slot itself (made on first use), null for -1.
    bool ReadSlot(int& slot, QuerySlot*& querySlot, const Deadline& deadline);
    // Takes the slot's database session from the server's budget; false (logged) when none is left.
    bool ReserveSession(int slot, QuerySlot& querySlot);
    enum class SlotState { Idle, Running, ClientGone };
    // Waits for the slot's statement, at most `limit` (none: until it ends), watching the client
    // meanwhile: when it goes away or the server stops, the statement is ended on the database.
    SlotState AwaitSlot(QuerySlot& querySlot, std::optional<std::chrono::milliseconds> limit);
    // ReadSlot, then waits until a named slot's statement has finished; false when the client is gone.
    bool ReadIdleSlot(int& slot, QuerySlot*& querySlot, const Deadline& deadline);
    void EndStatement(QuerySlot& querySlot);
    bool ServeSqlConnect(const Deadline& deadline);
    bool ServeSqlClose(const Deadline& deadline);
    bool ServeSqlQuery(const Deadline& deadline);
    bool ServeSqlGetResult(const Deadline& deadline);
    bool ServeSqlFetchRow(const Deadline& deadline);
    bool ServeSqlQueryExtended(const Deadline& deadline);
    std::string StartExtendedStatement(int slot, QuerySlot& querySlot, const std::string& statement);

    // File store (ClientSessionFiles.cpp).
    // False for a path in the result archives' name space that is not this connection's.
    bool MayUse(const std::string& clientPath) const;
    bool ServeDownload(const Deadline& deadline);
    bool ServeUpload(const Deadline& deadline);
    bool ServeDelete(const Deadline& deadline);

    bool ServeBusAck(wire::Command command, const Deadline& deadline);
    bool ServeBusInfo(const Deadline& deadline);
    bool ServeNodeCommand(const Deadline& deadline);
    bool ServeBusFrame(const Deadline& deadline);
    bool ServeBusRead(const Deadline& deadline);

    const SessionEnvironment& m_environment;
    const std::chrono::steady_clock::time_point m_started;
    const std::string m_peerAddress;
    const std::uint64_t m_connectionId;
    // Checking: the login frame has arrived and waits for its turn or its check.
    enum class State { WaitingForLogin, Checking, LoggedIn, GaveWay };
    std::atomic<State> m_state{State::WaitingForLogin};
    ClientChannel m_channel;
    // Declared before the slots: a statement still running publishes into it.
    ResultArchives m_archives;
    std::array<std::unique_ptr<QuerySlot>, wire::kQuerySlotCount> m_slots;
};
