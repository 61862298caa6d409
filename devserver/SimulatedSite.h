#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

class DatabaseSession;

// One controller bus of the site the stand-in simulates.
struct SimulatedBus {
    std::uint8_t number = 0;
    std::string name; // Windows-1250, as the bus information carries it
    std::uint8_t kind = 0;
    std::uint32_t controllerId = 0;            // of the bus's packet controller
    std::array<std::int16_t, 256> nodeTypes{}; // device type of each node; 0 = none
};

// The buses the server drives. The database's `srv_buses` names them; each node's device type is that
// of its door on channel 0 in `doors`.
struct SimulatedSite {
    static constexpr std::uint8_t kSinglePacketControllerKind = 9;
    static constexpr int kPacketControllerType = 21;

    std::map<std::uint8_t, SimulatedBus> buses;

    // False (and `error` says why) when the database cannot be read; the site is then empty.
    static bool Load(DatabaseSession& session, SimulatedSite& site, std::string& error);

    const SimulatedBus* Find(std::uint8_t bus) const;
    // The 1286-byte bus information: all zero (not in use) for a bus the site does not have.
    std::string BusInformation(std::uint8_t bus) const;
    // The device type of the node as the bus's kind makes it (kind 9: one packet controller at node
    // 1); 0 for none.
    static int NodeType(const SimulatedBus& bus, unsigned node);
    // Whether the bus has a packet controller, which answers the packets of the whole bus.
    static bool HasPacketController(const SimulatedBus& bus);
};
