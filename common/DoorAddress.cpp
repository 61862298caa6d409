/*
 * Packs a door's node, channel, bus and extra bits into one 32-bit id, unpacks each field again
 * and formats the id for display; the 4-bit channel is split between bit 8 and bits 19-21.
 */
#include "common/DoorAddress.h"

#include <cstdio>

std::uint32_t PackDoorId(unsigned node, unsigned channel, unsigned bus, unsigned extra) {
    // Each field is masked to its width, so node 300 is stored as 44; channel 5 (binary 101) sets
    // bit 8 and puts 2 into bits 19-21.
    return (node & 0xFFu) | ((channel & 1u) << 8) | ((bus & 0x3FFu) << 9) | (((channel >> 1) & 7u) << 19) |
           ((extra & 0x3FFu) << 22);
}

unsigned GetDoorNode(std::uint32_t doorId) {
    return doorId & 0xFFu;
}

unsigned GetDoorChannel(std::uint32_t doorId) {
    // Reassembles the split channel: bit 8 set and 2 in bits 19-21 give 1 | 4 = 5.
    return ((doorId >> 8) & 1u) | (((doorId >> 19) & 7u) << 1);
}

unsigned GetDoorBus(std::uint32_t doorId) {
    return (doorId >> 9) & 0x3FFu;
}

unsigned GetDoorExtra(std::uint32_t doorId) {
    return (doorId >> 22) & 0x3FFu;
}

std::string FormatDoorAddress(std::uint32_t doorId) {
    // The widest output, "[1023/255/15]", fits easily in 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "[%04u/%03u/%02u]", GetDoorBus(doorId), GetDoorNode(doorId),
                  GetDoorChannel(doorId));
    return text;
}

std::string FormatDoorText(std::uint32_t doorId, std::string_view doorName) {
    return FormatDoorAddress(doorId) + " " + std::string(doorName);
}
