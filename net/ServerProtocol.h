#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Command bytes of the server's protocol. A request is the command byte and its arguments; a slot
// or bus argument is one byte, texts end with one NUL, integers are 32-bit little-endian.
enum ServerCommand : std::uint8_t {
    kCommandReadBusInfo = 4,
    kCommandUnlockBus = 7,
    kCommandLockBus = 8,
    kCommandSendNodeCommand = 9,
    kCommandReadNodeReply = 10,
    kCommandSqlConnect = 13,
    kCommandSqlClose = 14,
    kCommandSqlQuery = 15,
    kCommandSqlGetResult = 16,
    kCommandSqlFetchRow = 17,
    kCommandUploadFile = 18,
    kCommandDownloadFile = 19,
    kCommandSendBusFrame = 21,
    kCommandReadBusPacketReply = 22,
    kCommandSqlQueryExtended = 24,
    kCommandPing = 26,
    kCommandSessionId = 27,
    kCommandReadBusFrameReply = 28,
    kCommandShareSettingsChanged = 29,
    kCommandBusClearAll = 30,
    kCommandDeleteFile = 31,
};

inline void AppendLe32(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline std::uint32_t ReadLe32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// A text argument in its wire form: Windows-1250 bytes. A NUL inside would end the argument early
// and make the server read the rest as further commands, so such a text is refused (false).
bool EncodeTextArgument(std::string_view utf8, std::string& encoded);
