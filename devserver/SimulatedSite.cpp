/*
 * Builds the simulated site from two queries: buses from `srv_buses`, keyed by number, then each
 * door on channel 0, which sets the device type of its node on its bus. BusInformation lays one
 * bus out as the fixed wire record, little-endian. NodeType and HasPacketController answer
 * questions about single nodes, and for kind 9 they ignore the node table.
 */
#include "devserver/SimulatedSite.h"

#include "devserver/DatabaseSession.h"
#include "devserver/WireProtocol.h"

#include <cstdlib>

namespace {

constexpr std::size_t kNameCapacity = 255; // and its NUL
// These are byte offsets in the bus information record; the node types fill the end of it, 774 +
// 256 * 2 = 1286 = kBusInfoSize.
constexpr std::size_t kKindOffset = 256;
constexpr std::size_t kControllerIdOffset = 754;
constexpr std::size_t kPresentOffset = 772;
constexpr std::size_t kNodeTypesOffset = 774;
// Channel bit 0 (bit 8) and channel bits 1-3 (bits 19-21) of a door address.
constexpr unsigned long kChannelBits = 0x380100ul;

unsigned long Number(const std::string& text) {
    // Text that is not a number gives 0.
    return std::strtoul(text.c_str(), nullptr, 10);
}

} // namespace

bool SimulatedSite::Load(DatabaseSession& session, SimulatedSite& site, std::string& error) {
    // Cleared first, so that a failed Load leaves the site empty.
    site.buses.clear();
    const StatementResult buses =
        session.Execute("SELECT `bus`, `name`, `kind`, `controllerId` FROM `srv_buses`");
    if (!buses.succeeded) {
        error = buses.errorMessage;
        return false;
    }
    for (const auto& row : buses.rows) {
        if (row.size() < 4)
            continue;
        SimulatedBus bus;
        bus.number = static_cast<std::uint8_t>(Number(row[0]));
        bus.name = row[1];
        bus.kind = static_cast<std::uint8_t>(Number(row[2]));
        bus.controllerId = static_cast<std::uint32_t>(Number(row[3]));
        // A later row with the same bus number replaces the earlier one.
        site.buses[bus.number] = bus;
    }
    const StatementResult doors = session.Execute("SELECT `id`, `type` FROM `doors` WHERE (`id` & " +
                                                  std::to_string(kChannelBits) + ") = 0");
    if (!doors.succeeded) {
        error = doors.errorMessage;
        // A failure of the second query also empties the buses that were already read.
        site.buses.clear();
        return false;
    }
    for (const auto& row : doors.rows) {
        if (row.size() < 2)
            continue;
        const unsigned long id = Number(row[0]);
        // The bus is bits 9 and up, the node the low 8 bits: for example, id 2565 (0xA05) gives
        // bus 2565 >> 9 = 5 and node 5.
        const auto found = site.buses.find(static_cast<std::uint8_t>((id >> 9) & 0x3FF));
        // The lookup uses only 8 bits, so a bus field above 255 is rejected here rather than
        // matched to a truncated number.
        if (((id >> 9) & 0x3FF) > 0xFF || found == site.buses.end())
            continue;
        found->second.nodeTypes[id & 0xFF] = static_cast<std::int16_t>(Number(row[1]));
    }
    return true;
}

const SimulatedBus* SimulatedSite::Find(std::uint8_t bus) const {
    const auto found = buses.find(bus);
    return found != buses.end() ? &found->second : nullptr;
}

std::string SimulatedSite::BusInformation(std::uint8_t number) const {
    // The record starts all zero, which is the answer for a bus the site does not have.
    std::string record(wire::kBusInfoSize, '\0');
    const SimulatedBus* bus = Find(number);
    if (bus == nullptr)
        return record;
    // The name is cut at 255 bytes, so byte 255 stays the NUL before the kind at 256.
    record.replace(0, std::min(bus->name.size(), kNameCapacity), bus->name, 0, kNameCapacity);
    record[kKindOffset] = static_cast<char>(bus->kind);
    for (std::size_t index = 0; index < 4; ++index)
        record[kControllerIdOffset + index] = static_cast<char>((bus->controllerId >> (8 * index)) & 0xFF);
    record[kPresentOffset] = 1;
    for (std::size_t node = 0; node < bus->nodeTypes.size(); ++node) {
        const auto type = static_cast<std::uint16_t>(bus->nodeTypes[node]);
        record[kNodeTypesOffset + 2 * node] = static_cast<char>(type & 0xFF);
        // Each type is a 16-bit little-endian value; a negative type goes out as two's complement,
        // for example -1 as FF FF.
        record[kNodeTypesOffset + 2 * node + 1] = static_cast<char>(type >> 8);
    }
    return record;
}

int SimulatedSite::NodeType(const SimulatedBus& bus, unsigned node) {
    // Kind 9 ignores the node table: only node 1 has a device.
    if (bus.kind == kSinglePacketControllerKind)
        return node == 1 ? kPacketControllerType : 0;
    return node < bus.nodeTypes.size() ? bus.nodeTypes[node] : 0;
}

bool SimulatedSite::HasPacketController(const SimulatedBus& bus) {
    // Only nodes 1 to 254 are checked; nodes 0 and 255 never count.
    for (unsigned node = 1; node <= 254; ++node) {
        if (NodeType(bus, node) == kPacketControllerType)
            return true;
    }
    return false;
}
