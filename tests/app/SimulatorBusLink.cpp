/*
 * Implements the download bus link by calling the bus simulator directly. Each send goes through
 * Acknowledged, which closes the link on any nonzero acknowledgement. Each reply read goes through
 * ReadReply, which closes the link when the reply starts with the byte 1. On a closed link, sends
 * fail and reads report length -1 until Connect reopens it. Connect counts each reopening.
 */
#include "tests/app/SimulatorBusLink.h"

#include "devserver/BusSimulator.h"

#include <algorithm>
#include <cstring>

// Connect on a link that is already open does nothing and is not counted. After
// SetReachable(false) it fails and the link stays closed.
bool SimulatorBusLink::Connect() {
    if (m_open)
        return true;
    if (!m_reachable)
        return false;
    m_open = true;
    // The counter starts at -1, so the first Connect leaves it at 0 and each later reopening after
    // a close adds 1.
    ++m_reconnects;
    return true;
}

bool SimulatorBusLink::ReadBusInfo(std::uint8_t bus, std::array<std::uint8_t, kBusInfoSize>& record) {
    if (!m_open)
        return false;
    const std::string information = m_buses.BusInformation(bus);
    // A cut reply leaves the record as it was and closes the link, as the server link does.
    if (information.size() != record.size()) {
        m_open = false;
        return false;
    }
    std::memcpy(record.data(), information.data(), std::min(information.size(), record.size()));
    return true;
}

bool SimulatorBusLink::UnlockBus(std::uint8_t bus) {
    return m_open && Acknowledged(m_buses.Unlock(bus));
}

bool SimulatorBusLink::LockBus(std::uint8_t bus) {
    return m_open && Acknowledged(m_buses.Lock(bus));
}

bool SimulatorBusLink::BusClearAll(std::uint8_t bus) {
    return m_open && Acknowledged(m_buses.ClearAll(bus));
}

bool SimulatorBusLink::SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                       std::uint8_t length, const std::uint8_t* data) {
    return m_open && Acknowledged(m_buses.SendNodeCommand(
                         bus, node, command, std::string(reinterpret_cast<const char*>(data), length)));
}

bool SimulatorBusLink::ReadNodeReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return ReadReply(bus, buffer, length);
}

bool SimulatorBusLink::SendBusFrame(std::uint8_t bus, const std::uint8_t* frame, std::uint8_t length) {
    return m_open &&
           Acknowledged(m_buses.SendFrame(bus, std::string(reinterpret_cast<const char*>(frame), length)));
}

bool SimulatorBusLink::ReadBusFrameReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return ReadReply(bus, buffer, length);
}

bool SimulatorBusLink::ReadBusPacketReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return ReadReply(bus, buffer, length);
}

bool SimulatorBusLink::Acknowledged(std::uint8_t ack) {
    if (ack != 0)
        m_open = false;
    return ack == 0;
}

bool SimulatorBusLink::ReadReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    // Zeroed first so that an empty reply, which copies nothing, is not taken for the error byte 1
    // left over in the buffer.
    buffer[0] = 0;
    if (!m_open) {
        // A closed link still returns true; callers tell it from an error reply by the length of
        // -1 and the empty buffer.
        length = -1;
        return true;
    }
    const std::string reply = m_buses.ReadReply(bus);
    // On entry, length is the buffer's capacity, and it is cut to the reply's size. For example, a
    // capacity of 64 and a 10-byte reply give 10.
    length = static_cast<int>(std::min<std::size_t>(reply.size(), static_cast<std::size_t>(length)));
    std::memcpy(buffer, reply.data(), static_cast<std::size_t>(length));
    if (buffer[0] == 1) {
        m_open = false;
        return false;
    }
    return true;
}
