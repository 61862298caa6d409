/*
 * Decodes one bus information record into a CBusInfo and answers which device type each node of
 * the bus counts as for the download.
 */
#include "app/download/CBusInfo.h"

#include "app/download/ControllerFamily.h"
#include "platform/core/Cp1250.h"

#include <cstring>

namespace {

constexpr std::size_t kNameLength = 256;
constexpr std::size_t kKindOffset = 256;
constexpr std::size_t kControllerIdOffset = 754;
constexpr std::size_t kPresentOffset = 772;
constexpr std::size_t kNodeTypesOffset = 774;

// The name fills the record's first 256 bytes and ends at the first zero byte; a name with no zero
// byte uses all 256.
std::string NameOf(const std::uint8_t* bytes) {
    const void* end = std::memchr(bytes, 0, kNameLength);
    const std::size_t length = end != nullptr ? static_cast<const std::uint8_t*>(end) - bytes : kNameLength;
    return plat::Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes), length));
}

} // namespace

// Fields sit at fixed offsets: the controller id as 4 little-endian bytes at 754, then 256 signed
// 16-bit little-endian node types from 774, ending at 774 + 512 = 1286, the record's end.
std::optional<CBusInfo> CBusInfo::FromRecord(std::uint8_t busNumber,
                                             const std::array<std::uint8_t, kRecordSize>& record) {
    if (record[kPresentOffset] == 0)
        return std::nullopt;
    CBusInfo bus;
    bus.busNumber = busNumber;
    bus.busName = NameOf(record.data());
    bus.busKind = record[kKindOffset];
    bus.controllerId = static_cast<std::uint32_t>(record[kControllerIdOffset]) |
                       static_cast<std::uint32_t>(record[kControllerIdOffset + 1]) << 8 |
                       static_cast<std::uint32_t>(record[kControllerIdOffset + 2]) << 16 |
                       static_cast<std::uint32_t>(record[kControllerIdOffset + 3]) << 24;
    for (std::size_t node = 0; node < bus.nodeTypes.size(); ++node) {
        const std::size_t offset = kNodeTypesOffset + 2 * node;
        // The cast keeps the sign: bytes FF FF give -1.
        bus.nodeTypes[node] = static_cast<std::int16_t>(record[offset] | record[offset + 1] << 8);
    }
    // Nodes 0 and 255 are left out of the count, which reads the stored table directly.
    for (unsigned node = 1; node <= 254; ++node) {
        if (DownloadFamilyOf(bus.nodeTypes[node]) != DownloadFamily::None)
            ++bus.downloadableNodeCount;
    }
    return bus;
}

// Node numbers past the table's 256 entries give -1.
int CBusInfo::NodeType(unsigned node) const {
    if (busKind == kSinglePacketControllerKind)
        return node == 1 ? kPacketControllerType : -1;
    return node < nodeTypes.size() ? nodeTypes[node] : -1;
}
