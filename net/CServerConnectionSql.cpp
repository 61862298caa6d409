// Statements on the query slots: the legacy road (the server keeps each slot's result and hands
// out one row per request) and the extended road (the server writes the whole result as a zip
// archive into its file store, which the client downloads and walks in memory).
#include "net/CServerConnection.h"
#include "net/CSqlRow.h"
#include "net/NetLimits.h"
#include "net/ServerProtocol.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

bool IsValidSlot(int slot) {
    return slot >= 0 && slot < CServerConnection::kSlotCount;
}

std::uint8_t SlotByte(int slot) {
    return static_cast<std::uint8_t>(slot);
}

} // namespace

bool CServerConnection::SqlConnect(int slot) {
    if (m_extendedProtocol)
        return true;
    SendCommand({kCommandSqlConnect, SlotByte(slot)});
    return ReadAcknowledgement(true);
}

bool CServerConnection::SqlClose(int slot) {
    if (m_extendedProtocol)
        return true;
    SendCommand({kCommandSqlClose, SlotByte(slot)});
    return ReadAcknowledgement(true);
}

bool CServerConnection::SqlQuery(int slot, std::string_view statement) {
    m_lastExtendedRowCount = 0;
    if (!IsValidSlot(slot))
        return false;
    if (m_extendedProtocol) {
        const std::string resultName = SqlQueryExtended(slot, statement);
        const bool loaded = FetchExtendedResult(resultName, slot, m_waits.extendedResultMs);
        m_lastExtendedRowCount = m_slots[static_cast<std::size_t>(slot)].RowCount();
        return loaded;
    }
    std::string encoded;
    if (!EncodeTextArgument(statement, encoded) || encoded.size() + 1 > kMaxLegacyStatementBytes)
        return false;
    std::string frame{static_cast<char>(kCommandSqlQuery), static_cast<char>(SlotByte(slot))};
    frame += encoded;
    frame.push_back('\0');
    SendData(frame.data(), frame.size(), false);
    return ReadAcknowledgement(true);
}

bool CServerConnection::SqlGetResult(int slot) {
    if (!IsValidSlot(slot))
        return false;
    if (m_extendedProtocol)
        return m_slots[static_cast<std::size_t>(slot)].RowCount() != -1;
    SendCommand({kCommandSqlGetResult, SlotByte(slot)});
    return ReadAcknowledgement(true);
}

bool CServerConnection::SqlFetchRow(int slot, CSqlRow* row) {
    if (!IsValidSlot(slot))
        return false;
    CQuerySlot& querySlot = m_slots[static_cast<std::size_t>(slot)];
    if (m_extendedProtocol)
        return querySlot.NextRow(row);
    if (row != nullptr)
        return FetchLegacyRow(slot, *row);
    CSqlRow fetched;
    if (!FetchLegacyRow(slot, fetched))
        return false;
    querySlot.TakeCurrentRow(fetched);
    return true;
}

bool CServerConnection::FetchLegacyRow(int slot, CSqlRow& row) {
    SendCommand({kCommandSqlFetchRow, SlotByte(slot)});
    std::uint8_t header[8];
    const int received = ReceiveData(header, sizeof header);
    if (received <= 0) {
        Disconnect();
        return false;
    }
    // A shorter answer is how the server says that the rows have ended.
    if (received < static_cast<int>(sizeof header))
        return false;
    const std::uint32_t fieldCount = ReadLe32(header);
    const std::uint32_t dataLength = ReadLe32(header + 4);
    // The row's bytes cannot be skipped without reading them, so a size beyond the cap ends the link.
    if (dataLength > kMaxLegacyRowBytes) {
        Disconnect();
        return false;
    }
    std::string data(dataLength, '\0');
    if (ReceiveExact(data.data(), dataLength) < static_cast<int>(dataLength)) {
        Disconnect();
        return false;
    }
    return AssignLegacyRow(row, fieldCount, data);
}

std::string CServerConnection::SqlQueryExtended(int slot, std::string_view statement) {
    std::string encoded;
    if (!EncodeTextArgument(statement, encoded))
        return "-INVALID";
    std::string frame{static_cast<char>(kCommandSqlQueryExtended), static_cast<char>(SlotByte(slot))};
    frame += encoded;
    frame.push_back('\0');
    SendData(frame.data(), frame.size(), false);
    char reply[260];
    const int received = ReceiveData(reply, sizeof reply);
    if (received >= 1 && reply[0] == 1)
        return "-NOTSUPPORTED";
    if (received <= 0)
        return {};
    return std::string(reply, strnlen(reply, static_cast<std::size_t>(received)));
}

// Polls the file store until the result's archive is there. Between attempts the thread sleeps a
// little, rising from 1 ms to 50 ms, so that a slow statement does not cost a flood of requests.
bool CServerConnection::FetchExtendedResult(const std::string& resultName, int slot, int limitMs) {
    if (!IsValidSlot(slot))
        return false;
    CQuerySlot& querySlot = m_slots[static_cast<std::size_t>(slot)];
    querySlot.Clear();
    if (resultName.empty() || resultName[0] == '-')
        return false;
    const std::string path = ".\\" + resultName;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    auto pause = std::chrono::milliseconds(1);
    std::vector<std::uint8_t> archive;
    bool incomplete = false;
    for (;;) {
        if (DownloadServerFile(path, archive, &incomplete))
            break;
        const auto now = std::chrono::steady_clock::now();
        if (incomplete || m_socket < 0 || now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return querySlot.LoadResultArchive(archive.data(), archive.size());
}
