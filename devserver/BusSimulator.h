#pragma once

#include <cstdint>
#include <string>

// The controller buses behind the server. None is present yet: the bus information of every bus
// says "not in use", lock, unlock and clear are acknowledged, and anything addressed to a device
// finds none (a failure acknowledgement, or the error byte for a read of a device's reply).
class BusSimulator {
public:
    std::string BusInformation(std::uint8_t bus) const;
    std::uint8_t Lock(std::uint8_t bus);
    std::uint8_t Unlock(std::uint8_t bus);
    std::uint8_t ClearAll(std::uint8_t bus);
    std::uint8_t SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                 const std::string& data);
    std::uint8_t SendFrame(std::uint8_t bus, const std::string& frame);
    // The reply of the last node command, frame or packet on the bus.
    std::string ReadReply(std::uint8_t bus) const;
};
