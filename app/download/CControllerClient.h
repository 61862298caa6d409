#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The packet builder of one packet-family controller (device type 21). A packet is a 20-byte header
// (kind bytes, CRC-16/ARC, sequence value, controller id) followed by the kind's own bytes; every
// multi-byte field is little-endian.
class CControllerClient {
public:
    enum PacketKind : int {
        kPrepare = 5,   // precedes every card write
        kWriteCard = 6, // card with PIN and door bits
        kCardNoDoors = 7,
    };
    static constexpr std::size_t kHeaderLength = 20;
    static constexpr std::size_t kPrepareLength = 24;
    static constexpr std::size_t kCardLength = 44;

    explicit CControllerClient(std::uint32_t controllerId) : m_controllerId(controllerId) {}

    void SetCard(std::uint32_t cardCode, std::uint32_t pin) {
        m_cardCode = cardCode;
        m_pin = pin;
    }
    // Bits 1, 2, 4 and 8 stand for the doors at nodes 1 to 4 of the controller's bus.
    void SetDoorBits(std::uint8_t doorBits) { m_doorBits = doorBits & 0x0F; }
    std::uint32_t ControllerId() const { return m_controllerId; }

    // The packet of kind 5, 6 or 7 with its CRC filled in; empty for any other kind.
    std::vector<std::uint8_t> BuildPacket(int kind) const;

    // False below 4 bytes; else true when the CRC field at offset 2 matches the packet. The packet is
    // left as it was.
    static bool CheckPacketCrc(const std::uint8_t* packet, std::size_t length);
    // CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR.
    static std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t length);
    // Year - 2000 in bits 15-9, month in bits 8-5, day in bits 4-0.
    static std::uint16_t PackDate(unsigned year, unsigned month, unsigned day);

private:
    std::uint32_t m_controllerId;
    std::uint16_t m_sequence = 1;
    std::uint32_t m_cardCode = 0;
    std::uint32_t m_pin = 0;
    std::uint8_t m_doorBits = 0;
};
