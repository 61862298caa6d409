/*
 * Decodes the bytes a client writes into three kinds of simulated controller and builds their
 * answers. The three formats are "QRX" device frames closed by an XOR byte and a sum byte,
 * fixed-size big-endian node records, and little-endian packets guarded by a CRC. Each decoder
 * checks the length and every fixed field first. On any mismatch it returns an empty or Malformed
 * result, and only then fills a RecordedUser. The byte readers do no bounds checks of their own,
 * so callers check the size first.
 */
#include "devserver/ControllerDecoding.h"

namespace {

// The cast to unsigned keeps bytes above 127 from sign-extending when they are shifted or
// compared.
std::uint8_t Byte(const std::string& bytes, std::size_t index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

// The byte at `offset` is the least significant one: bytes 34 12 with width 2 give 0x1234. A width
// above 4 would shift bits out of the 32-bit value.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t offset, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < width; ++index)
        value |= static_cast<std::uint32_t>(Byte(bytes, offset + index)) << (8 * index);
    return value;
}

// The first byte is the high one: bytes 12 34 give 0x1234.
std::uint32_t BigEndian16(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(Byte(bytes, offset)) << 8 | Byte(bytes, offset + 1);
}

// Checks the half-open range [from, to). An empty range counts as all zero.
bool AllZero(const std::string& bytes, std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to; ++index) {
        if (bytes[index] != 0)
            return false;
    }
    return true;
}

// Appends the XOR of every byte, then the 8-bit sum of every byte including that XOR byte. For {1,
// 2} the XOR is 3 and the sum is 1+2+3=6, giving {1, 2, 3, 6}.
void AppendChecks(std::string& frame) {
    std::uint8_t xorByte = 0;
    for (const char c : frame)
        xorByte ^= static_cast<std::uint8_t>(c);
    frame.push_back(static_cast<char>(xorByte));
    std::uint8_t sum = 0;
    for (const char c : frame)
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    frame.push_back(static_cast<char>(sum));
}

// The payload length a frame-family node takes for one user.
std::size_t UserPayloadLength(int nodeType) {
    // 16 bytes carry the four channel bytes. 28 bytes add twelve more, for 16 channel values in
    // all.
    return nodeType == 16 || nodeType == 33 ? 16 : 28;
}

} // namespace

bool LooksLikeDeviceFrame(const std::string& bytes) {
    return bytes.size() >= 3 && bytes.compare(0, 3, "QRX") == 0;
}

// The layout is "QRX", a zero byte, node, command, payload length N, N payload bytes, XOR, sum, so
// the whole frame is N+9 bytes long.
DecodedFrame DecodeDeviceFrame(const std::string& frame, int nodeType) {
    DecodedFrame decoded;
    // Nine bytes is the frame with no payload. Matching the size to byte 6 also keeps the later
    // substr and reads in range.
    if (frame.size() < 9 || !LooksLikeDeviceFrame(frame) || frame.size() != Byte(frame, 6) + 9u)
        return decoded;
    // The check bytes are recomputed over everything but the last two, and the result must equal
    // the received frame byte for byte.
    std::string body = frame.substr(0, frame.size() - 2);
    AppendChecks(body);
    if (body != frame || Byte(frame, 3) != 0)
        return decoded;
    // A frame that checks out reports its node and command even when it is not a user write. In
    // that case `user` stays empty.
    decoded.wellFormed = true;
    decoded.node = Byte(frame, 4);
    decoded.command = Byte(frame, 5);
    const std::string payload = frame.substr(7, Byte(frame, 6));
    // Only command 16 with exactly the node type's payload length yields a user.
    if (decoded.command != 16 || payload.size() != UserPayloadLength(nodeType))
        return decoded;
    RecordedUser user;
    // Payload layout: userId at 0-3, four channel bytes at 4-7, card at 8-11, PIN at 12-15, then
    // any further channel bytes from 16 on.
    user.userId = LittleEndian(payload, 0, 4);
    user.cardCode = LittleEndian(payload, 8, 4);
    user.pin = LittleEndian(payload, 12, 4);
    for (std::size_t channel = 0; channel < 4; ++channel)
        user.access.push_back(Byte(payload, 4 + channel));
    for (std::size_t offset = 16; offset < payload.size(); ++offset)
        user.access.push_back(Byte(payload, offset));
    decoded.user = user;
    return decoded;
}

std::string DeviceFrameReply(std::uint8_t node, std::uint8_t command) {
    // A brace list of chars keeps the embedded zero bytes, which a C string literal would cut
    // short. The payload length is 0, so the reply is 9 bytes long.
    std::string reply = {'Q', 'R', 'X', '\0', static_cast<char>(node), static_cast<char>(command), '\0'};
    AppendChecks(reply);
    return reply;
}

// Layout: userId at 0-1, card at 2-5, PIN at 6-7, access at 8, and byte 9 must be zero.
std::optional<RecordedUser> DecodeShortNodeData(const std::string& data) {
    if (data.size() != 10 || data[9] != 0)
        return std::nullopt;
    RecordedUser user;
    user.userId = BigEndian16(data, 0);
    // The card is two big-endian halves: 00 01 E2 40 gives 0x0001E240, which is 123456.
    user.cardCode = BigEndian16(data, 2) << 16 | BigEndian16(data, 4);
    user.pin = BigEndian16(data, 6);
    user.access = {Byte(data, 8)};
    return user;
}

// Layout: byte 0 is 1, userId at 1-2, zeros at 3-6, card at 7-10, zeros at 11-12, PIN at 13-14,
// access at 15, the fixed tail at 16-21, zeros at 22-26.
std::optional<RecordedUser> DecodeLongNodeData(const std::string& data) {
    static const std::string kFixedTail = {'\x80', '\xFF', '\xFF', '\x63', '\x01', '\x01'};
    if (data.size() != 27 || data[0] != 1 || !AllZero(data, 3, 7) || !AllZero(data, 11, 13) ||
        data.compare(16, kFixedTail.size(), kFixedTail) != 0 || !AllZero(data, 22, 27))
        return std::nullopt;
    RecordedUser user;
    user.userId = BigEndian16(data, 1);
    user.cardCode = BigEndian16(data, 7) << 16 | BigEndian16(data, 9);
    user.pin = BigEndian16(data, 13);
    user.access = {Byte(data, 15)};
    return user;
}

std::string NodeReply(std::uint8_t node, bool accepted) {
    // Byte 3 is 5 when the node refuses the data.
    return {'\x7E', '\x04', static_cast<char>(node), static_cast<char>(accepted ? 4 : 5)};
}

// This is a reflected CRC starting from 0: each byte is XORed in, then eight right shifts apply
// 0xA001 whenever the low bit was set. Bytes 2 and 3, where the CRC itself sits, are fed as zero.
std::uint16_t PacketCrc(const std::string& packet) {
    std::uint16_t crc = 0;
    for (std::size_t index = 0; index < packet.size(); ++index) {
        crc ^= (index == 2 || index == 3) ? 0 : Byte(packet, index);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// Common header: kind at 0-1, CRC at 2-3, the value 1 at 4-5, zeros at 6-11, controller id at
// 12-15, zeros at 16-17, then bytes 2 and 0 at 18-19.
DecodedPacket DecodePacket(const std::string& packet) {
    DecodedPacket decoded;
    if (packet.size() < 20 || LittleEndian(packet, 2, 2) != PacketCrc(packet) ||
        LittleEndian(packet, 4, 2) != 1 || !AllZero(packet, 6, 12) || !AllZero(packet, 16, 18) ||
        Byte(packet, 18) != 2 || Byte(packet, 19) != 0)
        return decoded;
    // The controller id is filled in even when the packet turns out Malformed further down.
    decoded.controllerId = LittleEndian(packet, 12, 4);
    const std::uint32_t kindBytes = LittleEndian(packet, 0, 2);
    // A prepare packet is kind 0x1020, exactly 24 bytes long, with bytes 20-23 all 0xFF.
    if (kindBytes == 0x1020 && packet.size() == 24 && LittleEndian(packet, 20, 4) == 0xFFFFFFFFu) {
        decoded.kind = DecodedPacket::Kind::Prepare;
        return decoded;
    }
    // The validity every card gets: 2009-01-01 to 2099-12-31 as packed dates.
    if (kindBytes != 0x2023 || packet.size() != 44 || !AllZero(packet, 24, 28) ||
        LittleEndian(packet, 32, 2) != 0x1221 || LittleEndian(packet, 34, 2) != 0xC79F ||
        !AllZero(packet, 40, 44))
        return decoded;
    // The card code is set before byte 28 is examined. When byte 28 is neither flag, the kind
    // stays Malformed with the card code filled in.
    decoded.card.cardCode = LittleEndian(packet, 20, 4);
    if (Byte(packet, 28) == 0xA0) {
        decoded.kind = DecodedPacket::Kind::CardWithDoors;
        // The PIN is three little-endian bytes, and the four door bytes follow the validity dates.
        decoded.card.pin = LittleEndian(packet, 29, 3);
        for (std::size_t door = 0; door < 4; ++door)
            decoded.card.access.push_back(Byte(packet, 36 + door));
    } else if (Byte(packet, 28) == 0x20 && AllZero(packet, 29, 32) && AllZero(packet, 36, 40)) {
        decoded.kind = DecodedPacket::Kind::CardWithoutDoors;
        // The PIN and door bytes must be zero here. The four zero doors give the same access shape
        // as a card with doors, so the two compare equal.
        decoded.card.access = {0, 0, 0, 0};
    }
    return decoded;
}
