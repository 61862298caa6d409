#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How the simulated controllers read what the client writes into them, byte by byte, and what they
// answer. Written apart from the client's encoders so that each checks the other.

// One place of a controller's user table.
struct RecordedUser {
    std::uint32_t userId = 0; // 0 in the packet controller, whose table is keyed by card code
    std::uint32_t cardCode = 0;
    std::uint32_t pin = 0;
    // Frame family: one value per channel (4 or 16); readers: the one access value; packet
    // controller: the four door bits.
    std::vector<std::uint8_t> access;

    bool operator==(const RecordedUser&) const = default;
};

// A device command frame ("QRX"): the node it names, its command and, for a user write, the place.
struct DecodedFrame {
    bool wellFormed = false;
    std::uint8_t node = 0;
    std::uint8_t command = 0;
    std::optional<RecordedUser> user; // a write of the payload length the node's type takes
};
bool LooksLikeDeviceFrame(const std::string& bytes);
DecodedFrame DecodeDeviceFrame(const std::string& frame, int nodeType);
// The device's answer: "QRX", 0, node, command (15 when it refuses), no payload, XOR, sum.
std::string DeviceFrameReply(std::uint8_t node, std::uint8_t command);

// Node command data: 0x83 with 10 bytes, 0x84 with 27; nothing when the bytes are not that.
std::optional<RecordedUser> DecodeShortNodeData(const std::string& data);
std::optional<RecordedUser> DecodeLongNodeData(const std::string& data);
// The node's answer; byte 3 is 4 when it took the data.
std::string NodeReply(std::uint8_t node, bool accepted);

// Controller packets: a prepare packet, or a card with its PIN and door bits (no doors for kind 7).
struct DecodedPacket {
    enum class Kind { Malformed, Prepare, CardWithDoors, CardWithoutDoors };
    Kind kind = Kind::Malformed;
    std::uint32_t controllerId = 0;
    RecordedUser card;
};
DecodedPacket DecodePacket(const std::string& packet);
// CRC-16/ARC of the packet with its CRC field counted as zero.
std::uint16_t PacketCrc(const std::string& packet);
