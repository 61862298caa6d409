#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The byte formats the download writes into the frame family (device command frames, "QRX") and the
// two reader families (node command data 0x83 and 0x84). Multi-byte values are unsigned; the byte
// order is the device's own: little-endian in frames, big-endian in node command data.

inline constexpr std::size_t kDeviceFrameOverhead = 9;
inline constexpr std::size_t kMaxDeviceFramePayload = 248;
inline constexpr std::uint8_t kFrameCommandWriteUser = 16;
inline constexpr std::uint8_t kFrameCommandFollowUp = 2;
// Command byte of a reply in which the device refuses what it was sent.
inline constexpr std::uint8_t kFrameCommandRefused = 15;

inline constexpr std::uint8_t kNodeCommandShortData = 0x83;
inline constexpr std::uint8_t kNodeCommandLongData = 0x84;
inline constexpr std::size_t kShortNodeDataLength = 10;
inline constexpr std::size_t kLongNodeDataLength = 27;
// Byte 3 of a node's reply when it took the data.
inline constexpr std::uint8_t kNodeReplyAccepted = 4;

// "QRX", byte 3, node, command, n, payload, the XOR of everything before it, the 8-bit sum of
// everything before that. Writes n + 9 bytes to `out` (which must hold them) and returns the count;
// 0 when the payload is longer than 248 bytes.
std::size_t BuildDeviceFrame(std::uint8_t* out, std::uint8_t byte3, std::uint8_t node, std::uint8_t command,
                             const std::uint8_t* payload, std::size_t length);
std::vector<std::uint8_t> BuildDeviceFrame(std::uint8_t node, std::uint8_t command,
                                           const std::vector<std::uint8_t>& payload);

// True when the reply is to be refused: too short, not "QRX", shorter than its own length byte says,
// a check byte that does not match, or a well-formed reply whose command byte is the device's refusal.
// The length is taken as 8 bits, as the device sends it.
bool CheckDeviceFrameReply(const std::uint8_t* reply, std::uint8_t length);

// What one door rule (or-mask, and-mask) gives in each family.
std::uint8_t FrameAccessValue(std::uint32_t orMask, std::uint32_t andMask);
struct ReaderAccess {
    std::uint8_t value = 0;
    bool sendsCardAsZero = false; // the rule lets the PIN alone in
    bool operator==(const ReaderAccess&) const = default;
};
ReaderAccess ShortDataAccess(std::uint32_t orMask, std::uint32_t andMask);
ReaderAccess LongDataAccess(std::uint32_t orMask, std::uint32_t andMask);
bool PacketDoorBitSet(std::uint32_t orMask, std::uint32_t andMask);

inline constexpr std::size_t kChannelsPerNode = 16;
using ChannelAccess = std::array<std::uint8_t, kChannelsPerNode>;

// The frame family's user payload: user id, access of channels 0-3, card code, PIN, then access of
// channels 4-15 when the node takes 28 bytes (n is 16 or 28). The clearing payload is the id and zeros.
std::vector<std::uint8_t> BuildUserPayload(std::uint32_t userId, const ChannelAccess& access,
                                           std::uint32_t cardCode, std::uint32_t pin, std::size_t length);
std::vector<std::uint8_t> BuildClearingPayload(std::uint32_t userId, std::size_t length);

// Node command data of 0x83 (10 bytes) and 0x84 (27 bytes) for an active user; the card code is
// sent as 0 when the access says so.
std::vector<std::uint8_t> BuildShortNodeData(std::uint32_t userId, std::uint32_t cardCode, std::uint32_t pin,
                                             ReaderAccess access);
std::vector<std::uint8_t> BuildLongNodeData(std::uint32_t userId, std::uint32_t cardCode, std::uint32_t pin,
                                            ReaderAccess access);
// The data that empties the user's place in the node.
std::vector<std::uint8_t> BuildShortNodeClearing(std::uint32_t userId);
std::vector<std::uint8_t> BuildLongNodeClearing(std::uint32_t userId);

// A node took the data when its reply has a byte at index 3 and that byte is 4.
bool IsNodeReplyAccepted(const std::uint8_t* reply, int length);
