/*
 * Builds the card-writing packets for one packet controller and computes and checks their CRC-16.
 * BuildPacket fills the kind's body first, then the common header fields, and computes the CRC
 * last over the whole packet while the CRC field still holds zero, which is exactly what
 * CheckPacketCrc recomputes against.
 */
#include "app/download/CControllerClient.h"

namespace {

constexpr std::size_t kCrcOffset = 2;

void PutLittleEndian(std::vector<std::uint8_t>& packet, std::size_t offset, std::uint32_t value,
                     std::size_t width) {
    for (std::size_t index = 0; index < width; ++index)
        packet[offset + index] = static_cast<std::uint8_t>(value >> (8 * index));
}

std::uint16_t ReadLittleEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The validity every card gets: the controllers know no other period than this one.
void PutValidity(std::vector<std::uint8_t>& packet) {
    // PackDate(2009, 1, 1) is 9 << 9 | 1 << 5 | 1 = 0x1221 and PackDate(2099, 12, 31) is 0xC79F;
    // together they fill bytes 32-35.
    PutLittleEndian(packet, 32, CControllerClient::PackDate(2009, 1, 1), 2);
    PutLittleEndian(packet, 34, CControllerClient::PackDate(2099, 12, 31), 2);
}

} // namespace

std::vector<std::uint8_t> CControllerClient::BuildPacket(int kind) const {
    std::vector<std::uint8_t> packet;
    switch (kind) {
    case kPrepare:
        packet.assign(kPrepareLength, 0);
        packet[0] = 0x20;
        packet[1] = 0x10;
        PutLittleEndian(packet, 20, 0xFFFFFFFFu, 4);
        break;
    case kWriteCard:
        packet.assign(kCardLength, 0);
        packet[0] = 0x23;
        packet[1] = 0x20;
        PutLittleEndian(packet, 20, m_cardCode, 4);
        packet[28] = 0xA0;
        // Only the PIN's low 24 bits go into bytes 29-31.
        PutLittleEndian(packet, 29, m_pin & 0xFFFFFF, 3);
        PutValidity(packet);
        // One byte per door, each 0 or 1: door bits 0b0101 give bytes 36-39 of 1, 0, 1, 0.
        for (std::size_t door = 0; door < 4; ++door)
            packet[36 + door] = (m_doorBits >> door) & 1u;
        break;
    case kCardNoDoors:
        packet.assign(kCardLength, 0);
        packet[0] = 0x23;
        packet[1] = 0x20;
        PutLittleEndian(packet, 20, m_cardCode, 4);
        packet[28] = 0x20;
        PutValidity(packet);
        break;
    // Unknown kinds return the empty packet before any header field or CRC is written.
    default:
        return packet;
    }
    PutLittleEndian(packet, 4, m_sequence, 2);
    PutLittleEndian(packet, 12, m_controllerId, 4);
    packet[18] = 2;
    // The CRC must be written last: a byte set after it would leave the CRC wrong.
    PutLittleEndian(packet, kCrcOffset, Crc16(packet.data(), packet.size()), 2);
    return packet;
}

bool CControllerClient::CheckPacketCrc(const std::uint8_t* packet, std::size_t length) {
    if (packet == nullptr || length < 4)
        return false;
    // Works on a copy so the caller's packet keeps its CRC bytes; the copy's are zeroed to match
    // how BuildPacket computed it.
    std::vector<std::uint8_t> copy(packet, packet + length);
    copy[kCrcOffset] = 0;
    copy[kCrcOffset + 1] = 0;
    return ReadLittleEndian16(packet + kCrcOffset) == Crc16(copy.data(), copy.size());
}

std::uint16_t CControllerClient::Crc16(const std::uint8_t* bytes, std::size_t length) {
    std::uint16_t crc = 0;
    for (std::size_t index = 0; index < length; ++index) {
        crc ^= bytes[index];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u)
                             : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

std::uint16_t CControllerClient::PackDate(unsigned year, unsigned month, unsigned day) {
    // Each part is masked, so out-of-range values wrap instead of spilling into their neighbours:
    // year 2128 packs like 2000.
    return static_cast<std::uint16_t>(((year - 2000) & 0x7Fu) << 9 | (month & 0x0Fu) << 5 | (day & 0x1Fu));
}
