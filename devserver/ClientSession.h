#pragma once

#include "devserver/ClientChannel.h"
#include "devserver/QuerySlot.h"
#include "devserver/SessionEnvironment.h"
#include "devserver/WireProtocol.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One client connection from greeting to close: the optional TLS switch, the login frame checked
// against the operator accounts, then one request after the other, each answered with one write.
// Any request before a successful login, or an unknown command, ends the connection.
class ClientSession {
public:
    ClientSession(int socket, std::uint64_t connectionId, const SessionEnvironment& environment);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Serves the connection until it ends, then closes it and frees what it held.
    void Run();
    // Ends a blocked Run from another thread.
    void Interrupt() { m_channel.Interrupt(); }

private:
    void Converse();
    void Finish();
    bool LogIn();
    bool CheckPassword(const std::string& login, const std::string& password, bool& databaseReachable);
    void PauseAfterFailedLogin() const;
    bool Serve(wire::Command command, const Deadline& deadline);

    // Reads a slot byte; false when the link failed. `slot` is the slot's number, or -1 for a byte
    // outside the slots; `querySlot` the slot itself (made on first use), null for -1.
    bool ReadSlot(int& slot, QuerySlot*& querySlot, const Deadline& deadline);
    bool Reply(std::uint8_t byte) { return m_channel.WriteAll(&byte, 1); }

    bool ServeSqlConnect(const Deadline& deadline);
    bool ServeSqlClose(const Deadline& deadline);
    bool ServeSqlQuery(const Deadline& deadline);
    bool ServeSqlGetResult(const Deadline& deadline);
    bool ServeSqlFetchRow(const Deadline& deadline);
    bool ServeSqlQueryExtended(const Deadline& deadline);
    bool ServeDownload(const Deadline& deadline);
    bool ServeUpload(const Deadline& deadline);
    bool ServeDelete(const Deadline& deadline);
    bool ServeBusAck(wire::Command command, const Deadline& deadline);
    bool ServeBusInfo(const Deadline& deadline);
    bool ServeNodeCommand(const Deadline& deadline);
    bool ServeBusFrame(const Deadline& deadline);
    bool ServeBusRead(const Deadline& deadline);

    std::string StartExtendedStatement(int slot, const std::string& statement);
    void ForgetArchive(const std::string& name);
    void RemoveOldArchives();

    const SessionEnvironment& m_environment;
    std::uint64_t m_connectionId;
    ClientChannel m_channel;
    std::array<std::unique_ptr<QuerySlot>, wire::kQuerySlotCount> m_slots;
    std::uint64_t m_archiveSequence = 0;
    struct PendingArchive {
        std::string name;
        std::chrono::steady_clock::time_point created;
    };
    std::vector<PendingArchive> m_archives;
};
