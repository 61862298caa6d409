#include "devserver/BusSimulator.h"

#include "devserver/WireProtocol.h"

std::string BusSimulator::BusInformation(std::uint8_t) const {
    // All zero: no name, kind 0, and the in-use byte at offset 772 is 0, so the bus is skipped.
    return std::string(wire::kBusInfoSize, '\0');
}

std::uint8_t BusSimulator::Lock(std::uint8_t) {
    return wire::kAckSuccess;
}

std::uint8_t BusSimulator::Unlock(std::uint8_t) {
    return wire::kAckSuccess;
}

std::uint8_t BusSimulator::ClearAll(std::uint8_t) {
    return wire::kAckSuccess;
}

std::uint8_t BusSimulator::SendNodeCommand(std::uint8_t, std::uint8_t, std::uint8_t, const std::string&) {
    return wire::kAckFailure;
}

std::uint8_t BusSimulator::SendFrame(std::uint8_t, const std::string&) {
    return wire::kAckFailure;
}

std::string BusSimulator::ReadReply(std::uint8_t) const {
    return std::string(1, static_cast<char>(wire::kNotServed));
}
