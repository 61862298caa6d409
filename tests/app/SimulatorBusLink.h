#pragma once

#include "app/download/DownloadInterfaces.h"

class BusSimulator;

// The download's bus link straight into the stand-in's bus simulator, without a socket, behaving as
// the server link does: a refused acknowledgement or the error byte closes the link, reads on a
// closed link give no bytes, and Connect makes it again.
class SimulatorBusLink final : public IDownloadBusLink {
public:
    explicit SimulatorBusLink(BusSimulator& buses) : m_buses(buses) {}

    // Connects fail from now on (the server is gone).
    void SetReachable(bool reachable) { m_reachable = reachable; }
    int Reconnects() const { return m_reconnects; }

    bool Connect() override;
    bool IsOpen() const override { return m_open; }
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
    bool Acknowledged(std::uint8_t ack);
    bool ReadReply(std::uint8_t bus, std::uint8_t* buffer, int& length);

    BusSimulator& m_buses;
    bool m_open = false;
    bool m_reachable = true;
    int m_reconnects = -1; // the first Connect is no reconnect
};
