#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One present controller bus as the server describes it in its 1286-byte bus information: name
// (Windows-1250 on the wire, UTF-8 here), kind, the packet controller's id and the device type of
// every node.
struct CBusInfo {
    static constexpr std::size_t kRecordSize = 1286;
    // A bus of this kind is served by one packet controller at node 1.
    static constexpr std::uint8_t kSinglePacketControllerKind = 9;

    std::uint8_t busNumber = 0;
    std::string busName;
    std::uint8_t busKind = 0;
    std::array<std::int16_t, 256> nodeTypes{};
    int downloadableNodeCount = 0; // nodes 1-254 whose own type takes a download
    std::uint32_t controllerId = 0;

    // Nothing when the bus is not in use (present flag 0).
    static std::optional<CBusInfo> FromRecord(std::uint8_t busNumber,
                                              const std::array<std::uint8_t, kRecordSize>& record);
    // The type the download treats the node as: on a single-packet-controller bus node 1 is type 21
    // and every other node none (-1).
    int NodeType(unsigned node) const;
};
