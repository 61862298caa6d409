#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A door's 32-bit address: node in bits 0-7, channel bit 0 in bit 8, bus in bits 9-18, channel bits
// 1-3 in bits 19-21 and 10 further bits in 22-31.
std::uint32_t PackDoorId(unsigned node, unsigned channel, unsigned bus, unsigned extra);
unsigned GetDoorNode(std::uint32_t doorId);
unsigned GetDoorChannel(std::uint32_t doorId);
unsigned GetDoorBus(std::uint32_t doorId);
unsigned GetDoorExtra(std::uint32_t doorId);

// "[bus/node/channel]" as "[%04u/%03u/%02u]".
std::string FormatDoorAddress(std::uint32_t doorId);
// The list form: the bracket part, a blank and the door's name.
std::string FormatDoorText(std::uint32_t doorId, std::string_view doorName);
