/*
 * Declares the adapter through which the download reaches a server connection. The download sees
 * only IDownloadBusLink, and every call here ends at the one CServerConnection passed at
 * construction.
 */
#pragma once

#include "app/download/DownloadInterfaces.h"

class CServerConnection;

// The download's bus commands over the server link.
class CDownloadServerLink final : public IDownloadBusLink {
public:
    explicit CDownloadServerLink(CServerConnection& connection) : m_connection(connection) {}

    bool Connect() override;
    bool IsOpen() const override;
    bool ReadBusInfo(std::uint8_t bus, std::array<std::uint8_t, kBusInfoSize>& record) override;
    bool UnlockBus(std::uint8_t bus) override;
    bool LockBus(std::uint8_t bus) override;
    bool BusClearAll(std::uint8_t bus) override;
    bool SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command, std::uint8_t length,
                         const std::uint8_t* data) override;
    bool ReadNodeReply(std::uint8_t bus, std::uint8_t* buffer, int& length) override;
    bool SendBusFrame(std::uint8_t bus, const std::uint8_t* frame, std::uint8_t length) override;
    bool ReadBusFrameReply(std::uint8_t bus, std::uint8_t* buffer, int& length) override;
    bool ReadBusPacketReply(std::uint8_t bus, std::uint8_t* buffer, int& length) override;

private:
    // A reference, not owned: the connection must outlive this link, and all links made over the
    // same connection share its state.
    CServerConnection& m_connection;
};
