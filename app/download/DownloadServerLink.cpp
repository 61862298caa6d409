/*
 * Gives the download its bus commands by passing every call unchanged to the server connection
 * this link was built with, and returning that connection's result as its own. Receive calls hand
 * the caller's buffer and in-out length straight through, so the connection itself fills in the
 * received count.
 */
#include "app/download/DownloadServerLink.h"

#include "net/CServerConnection.h"

bool CDownloadServerLink::Connect() {
    return m_connection.Connect();
}

bool CDownloadServerLink::IsOpen() const {
    return m_connection.IsOpen();
}

bool CDownloadServerLink::ReadBusInfo(std::uint8_t bus, std::array<std::uint8_t, kBusInfoSize>& record) {
    return m_connection.ReadBusInfo(bus, record);
}

bool CDownloadServerLink::UnlockBus(std::uint8_t bus) {
    return m_connection.UnlockBus(bus);
}

bool CDownloadServerLink::LockBus(std::uint8_t bus) {
    return m_connection.LockBus(bus);
}

bool CDownloadServerLink::BusClearAll(std::uint8_t bus) {
    return m_connection.BusClearAll(bus);
}

// The command data of 0x83 and 0x84 is 10 or 27 bytes, which fits the 8-bit length.
bool CDownloadServerLink::SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                          std::uint8_t length, const std::uint8_t* data) {
    return m_connection.SendNodeCommand(bus, node, command, length, data);
}

bool CDownloadServerLink::ReadNodeReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return m_connection.ReadNodeReply(bus, buffer, length);
}

bool CDownloadServerLink::SendBusFrame(std::uint8_t bus, const std::uint8_t* frame, std::uint8_t length) {
    return m_connection.SendBusFrame(bus, frame, length);
}

bool CDownloadServerLink::ReadBusFrameReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return m_connection.ReadBusFrameReply(bus, buffer, length);
}

bool CDownloadServerLink::ReadBusPacketReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return m_connection.ReadBusPacketReply(bus, buffer, length);
}
