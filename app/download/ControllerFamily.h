#pragma once

#include <cstddef>
#include <cstdint>

// How the download writes a node of each device type (codes of the device type table).
enum class DownloadFamily {
    None,      // not written
    Frame,     // device command frames: types 16, 26-30, 33
    Packet,    // controller packets: type 21
    LongData,  // node command 0x84, 27 bytes: type 31
    ShortData, // node command 0x83, 10 bytes: types 2, 3, 15
};

inline constexpr int kPacketControllerType = 21;

DownloadFamily DownloadFamilyOf(int deviceType);
// The frame family's payload length: 16 for types 16 and 33, 28 for types 26-30.
std::size_t FramePayloadLength(int deviceType);
// Users of the family's user table: ids below it are written, and only the list's first that many.
std::uint32_t UserTableSize(DownloadFamily family);
