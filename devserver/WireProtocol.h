#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The byte protocol the client speaks: one command byte, then its arguments (slot or bus bytes,
// NUL-terminated texts, 32-bit little-endian integers). Only the commands the client sends are
// known; a request cannot be framed without knowing its layout.
namespace wire {

enum class Command : std::uint8_t {
    ReadBusInfo = 4,
    UnlockBus = 7,
    LockBus = 8,
    SendNodeCommand = 9,
    ReadNodeReply = 10,
    SqlConnect = 13,
    SqlClose = 14,
    SqlQuery = 15,
    SqlGetResult = 16,
    SqlFetchRow = 17,
    UploadFile = 18,
    DownloadFile = 19,
    SendBusFrame = 21,
    ReadBusPacketReply = 22,
    SqlQueryExtended = 24,
    Ping = 26,
    SessionId = 27,
    ReadBusFrameReply = 28,
    ShareSettingsChanged = 29,
    BusClearAll = 30,
    DeleteFile = 31,
};

inline constexpr std::uint8_t kAckSuccess = 0;
inline constexpr std::uint8_t kAckFailure = 1;
// First reply byte of a command the server does not serve (command 24 without the extended road)
// and of a bus read that has no device behind it.
inline constexpr std::uint8_t kNotServed = 1;
// A legacy fetch after the last row: any reply shorter than the 8-byte row header ends the rows.
inline constexpr std::uint8_t kEndOfRows = 1;

inline constexpr int kQuerySlotCount = 4;
inline constexpr std::size_t kSessionIdSize = 8;
inline constexpr std::size_t kBusInfoSize = 1286;
// A node command carries a fixed 256-byte data area after bus, node, command and length.
inline constexpr std::size_t kNodeCommandDataArea = 256;

inline void AppendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline std::uint32_t ReadU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace wire
