/*
 * Turns a user's access rule, card code and PIN into the bytes each controller family expects.
 * ModeOfRule first reduces every rule to one of four access modes or none. Per-family functions
 * then map that mode to a frame value, a reader access value or a packet door bit. Device frames
 * wrap a payload in a header, an XOR and a sum. Node data is built at fixed offsets with 16-bit
 * big-endian fields, while user payloads use 32-bit little-endian fields. The clearing builders
 * fill in the user id and leave the rest as for a user with no access.
 */
#include "app/download/ControllerFrames.h"

#include <cstring>

namespace {

// The four access modes the controllers know; every other pair of masks (also no rule) grants nothing.
enum class AccessMode { CardOnly, PinOnly, PinOrCard, PinAndCard, None };

// Only these exact mask pairs count; for example, orMask 3 with andMask 1 gives None, not
// PinOrCard.
AccessMode ModeOfRule(std::uint32_t orMask, std::uint32_t andMask) {
    if (orMask == 0 && andMask == 2)
        return AccessMode::CardOnly;
    if (orMask == 0 && andMask == 1)
        return AccessMode::PinOnly;
    if (orMask == 3 && andMask == 0)
        return AccessMode::PinOrCard;
    if (orMask == 0 && andMask == 3)
        return AccessMode::PinAndCard;
    return AccessMode::None;
}

// The lowest byte goes first: 0x01020304 gives 04 03 02 01.
void PutLittleEndian32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    for (int index = 0; index < 4; ++index)
        out[offset + static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value >> (8 * index));
}

// Only the low 16 bits are written, high byte first: 0x12345 gives 23 45.
void PutBigEndian16(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    out[offset] = static_cast<std::uint8_t>(value >> 8);
    out[offset + 1] = static_cast<std::uint8_t>(value);
}

std::uint8_t XorOf(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t result = 0;
    for (std::size_t index = 0; index < count; ++index)
        result ^= bytes[index];
    return result;
}

// The 8-bit sum wraps modulo 256.
std::uint8_t SumOf(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t result = 0;
    for (std::size_t index = 0; index < count; ++index)
        result = static_cast<std::uint8_t>(result + bytes[index]);
    return result;
}

// The card code as the reader data carries it: site (upper 16 bits) and card number (lower 16 bits).
std::uint32_t SentCardCode(std::uint32_t cardCode, const ReaderAccess& access) {
    // sendsCardAsZero is true only for the pin-only mode, so those readers get 0 in place of the
    // card.
    return access.sendsCardAsZero ? 0 : cardCode;
}

// 0x84 data with every byte that does not depend on the user.
std::vector<std::uint8_t> LongDataFrame(std::uint32_t userId) {
    // Bytes 16-21 are fixed and are the same in user and clearing data; the callers fill bytes
    // 7-15.
    std::vector<std::uint8_t> data(kLongNodeDataLength, 0);
    data[0] = 1;
    PutBigEndian16(data, 1, userId);
    data[16] = 0x80;
    data[17] = 0xFF;
    data[18] = 0xFF;
    data[19] = 0x63;
    data[20] = 1;
    data[21] = 1;
    return data;
}

} // namespace

// The layout is 'QRX', byte3, node, command, length and payload, then an XOR of all the bytes
// before it, then a sum of all the bytes before it including the XOR. Both checks start from 0.
// out must hold length + kDeviceFrameOverhead bytes. An oversized payload, or a null one with a
// length, returns 0.
std::size_t BuildDeviceFrame(std::uint8_t* out, std::uint8_t byte3, std::uint8_t node, std::uint8_t command,
                             const std::uint8_t* payload, std::size_t length) {
    if (length > kMaxDeviceFramePayload || (length > 0 && payload == nullptr))
        return 0;
    out[0] = 'Q';
    out[1] = 'R';
    out[2] = 'X';
    out[3] = byte3;
    out[4] = node;
    out[5] = command;
    out[6] = static_cast<std::uint8_t>(length);
    if (length > 0)
        std::memcpy(out + 7, payload, length);
    out[7 + length] = XorOf(out, 7 + length);
    out[8 + length] = SumOf(out, 8 + length);
    return length + kDeviceFrameOverhead;
}

// Passes 0 as byte3 and shrinks the vector to the size written, so a refused payload gives an
// empty vector.
std::vector<std::uint8_t> BuildDeviceFrame(std::uint8_t node, std::uint8_t command,
                                           const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> frame(payload.size() + kDeviceFrameOverhead);
    frame.resize(BuildDeviceFrame(frame.data(), 0, node, command, payload.data(), payload.size()));
    return frame;
}

// Returns true when the reply counts as a failure. That is the case when it has 8 bytes or fewer,
// does not start with 'QRX', is shorter than its announced payload plus the overhead, or fails
// either check. It is also true for a whole, checked reply whose command byte is
// kFrameCommandRefused.
bool CheckDeviceFrameReply(const std::uint8_t* reply, std::uint8_t length) {
    if (length <= 8 || reply[0] != 'Q' || reply[1] != 'R' || reply[2] != 'X')
        return true;
    if (length < reply[6] + kDeviceFrameOverhead)
        return true;
    if (reply[length - 2] != XorOf(reply, length - 2u) || reply[length - 1] != SumOf(reply, length - 1u))
        return true;
    return reply[5] == kFrameCommandRefused;
}

// Values 1-4 follow the mode order; 0 grants nothing.
std::uint8_t FrameAccessValue(std::uint32_t orMask, std::uint32_t andMask) {
    switch (ModeOfRule(orMask, andMask)) {
    case AccessMode::CardOnly:
        return 1;
    case AccessMode::PinOnly:
        return 2;
    case AccessMode::PinOrCard:
        return 3;
    case AccessMode::PinAndCard:
        return 4;
    case AccessMode::None:
        break;
    }
    return 0;
}

// Pin-only and pin-or-card share value 2; pin-only is told apart because its card is sent as 0.
ReaderAccess ShortDataAccess(std::uint32_t orMask, std::uint32_t andMask) {
    switch (ModeOfRule(orMask, andMask)) {
    case AccessMode::CardOnly:
        return {1, false};
    case AccessMode::PinOnly:
        return {2, true};
    case AccessMode::PinOrCard:
        return {2, false};
    case AccessMode::PinAndCard:
        return {3, false};
    case AccessMode::None:
        break;
    }
    return {0, false};
}

// No rule gives 0x18 rather than 0, and BuildLongNodeClearing uses that value for an emptied user.
ReaderAccess LongDataAccess(std::uint32_t orMask, std::uint32_t andMask) {
    switch (ModeOfRule(orMask, andMask)) {
    case AccessMode::CardOnly:
        return {0x58, false};
    case AccessMode::PinOnly:
        return {0x98, true};
    case AccessMode::PinOrCard:
        return {0x98, false};
    case AccessMode::PinAndCard:
        return {0xD8, false};
    case AccessMode::None:
        break;
    }
    return {0x18, false};
}

// Any of the four modes sets the door's bit; the packet carries no mode.
bool PacketDoorBitSet(std::uint32_t orMask, std::uint32_t andMask) {
    return ModeOfRule(orMask, andMask) != AccessMode::None;
}

// The fields are first laid out in 28 bytes, then cut to length: id at 0-3, channels 0-3 at 4-7,
// card at 8-11, PIN at 12-15, and channels from 4 on at 16 and after. With length 16, only the id,
// the first four channels, the card and the PIN remain.
std::vector<std::uint8_t> BuildUserPayload(std::uint32_t userId, const ChannelAccess& access,
                                           std::uint32_t cardCode, std::uint32_t pin, std::size_t length) {
    std::vector<std::uint8_t> payload(28, 0);
    PutLittleEndian32(payload, 0, userId);
    for (std::size_t channel = 0; channel < 4; ++channel)
        payload[4 + channel] = access[channel];
    PutLittleEndian32(payload, 8, cardCode);
    PutLittleEndian32(payload, 12, pin);
    for (std::size_t channel = 4; channel < kChannelsPerNode; ++channel)
        payload[12 + channel] = access[channel];
    payload.resize(length);
    return payload;
}

// The buffer is at least 4 bytes so the id fits, then it is cut to length. A length below 4 keeps
// only the id's low bytes, and 0 gives an empty payload.
std::vector<std::uint8_t> BuildClearingPayload(std::uint32_t userId, std::size_t length) {
    std::vector<std::uint8_t> payload(length < 4 ? 4 : length, 0);
    PutLittleEndian32(payload, 0, userId);
    payload.resize(length);
    return payload;
}

// The card is split into its upper and lower 16 bits, each big-endian, and the PIN is cut to 16
// bits. For example, card 0x00070102 fills bytes 2-5 with 00 07 01 02.
std::vector<std::uint8_t> BuildShortNodeData(std::uint32_t userId, std::uint32_t cardCode, std::uint32_t pin,
                                             ReaderAccess access) {
    const std::uint32_t card = SentCardCode(cardCode, access);
    std::vector<std::uint8_t> data(kShortNodeDataLength, 0);
    PutBigEndian16(data, 0, userId);
    PutBigEndian16(data, 2, card >> 16);
    PutBigEndian16(data, 4, card & 0xFFFF);
    PutBigEndian16(data, 6, pin & 0xFFFF);
    data[8] = access.value;
    return data;
}

// The fields are the same as in the short data but at other offsets (card 7-10, PIN 13-14, access
// 15), written over the fixed long frame.
std::vector<std::uint8_t> BuildLongNodeData(std::uint32_t userId, std::uint32_t cardCode, std::uint32_t pin,
                                            ReaderAccess access) {
    const std::uint32_t card = SentCardCode(cardCode, access);
    std::vector<std::uint8_t> data = LongDataFrame(userId);
    PutBigEndian16(data, 7, card >> 16);
    PutBigEndian16(data, 9, card & 0xFFFF);
    PutBigEndian16(data, 13, pin & 0xFFFF);
    data[15] = access.value;
    return data;
}

// Every field except the id stays 0, which is also ShortDataAccess's value when there is no rule.
std::vector<std::uint8_t> BuildShortNodeClearing(std::uint32_t userId) {
    std::vector<std::uint8_t> data(kShortNodeDataLength, 0);
    PutBigEndian16(data, 0, userId);
    return data;
}

std::vector<std::uint8_t> BuildLongNodeClearing(std::uint32_t userId) {
    // The user's place is named by its id; the rest is what a user without card, PIN or door gets.
    std::vector<std::uint8_t> data = LongDataFrame(userId);
    data[15] = LongDataAccess(0, 0).value;
    return data;
}

// A reply counts as accepted only when it has more than three bytes and holds kNodeReplyAccepted
// at index 3; a null or short reply counts as refused.
bool IsNodeReplyAccepted(const std::uint8_t* reply, int length) {
    return reply != nullptr && length > 3 && reply[3] == kNodeReplyAccepted;
}
