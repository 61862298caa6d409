/*
 * Builds the main window's door lists from rows of the doors table, along with the statements that
 * read the doors and the fixed range of user ids to download. BuildDoorListRows walks the doors
 * once, so both lists keep the order in which the doors were read.
 */
#include "app/mainwindow/DoorLists.h"

#include "common/DoorAddress.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kLastDownloadUserId = 4999;

std::string NodeText(std::uint32_t doorId, const std::string& name) {
    char text[32];
    // The bus is padded to four digits and the node to three: bus 2, node 5 and name Gate give
    // "[0002/005] Gate".
    std::snprintf(text, sizeof text, "[%04u/%03u] ", GetDoorBus(doorId), GetDoorNode(doorId));
    return text + name;
}

} // namespace

const char* const kDoorListStatement =
    "SELECT `id`, `name`, `type`, `autoUploadEnabled` FROM `doors` ORDER BY ((`id` >> 9) & 0x3ff), "
    "(`id` & 0xff), ((`id` >> 8) & 0x01) | ((`id` >> 18) & 0x0e) ASC";

DoorListRows BuildDoorListRows(const std::vector<DoorListSource>& doors,
                               const std::string& systemMessagesText,
                               const std::optional<std::vector<CDoorAccessRule>>& operatorRules) {
    DoorListRows rows;
    // The system-messages row, with door id 0, leads the filter list even when the operator rules
    // leave no door.
    rows.doorFilter.push_back({FormatDoorText(0, systemMessagesText), 0});
    for (const DoorListSource& door : doors) {
        if (operatorRules && !RulesContainDoor(*operatorRules, door.id))
            continue;
        rows.doorFilter.push_back({FormatDoorText(door.id, door.name), door.id});
        if (GetDoorChannel(door.id) == 0 && GetDoorBus(door.id) != kVirtualDoorBus && !door.autoUpload)
            rows.downloadNodes.push_back({NodeText(door.id, door.name), door.id});
    }
    return rows;
}

std::string ManualDoorStatement(ManualDoorRange range) {
    // Example: 255 << 9 is 130560, so the exit range is 130593 to 130624 and the entrance range is
    // 130561 to 130592.
    return range == ManualDoorRange::Exit
               ? "SELECT `id`, `name` FROM `doors` WHERE `id`>=((255 << 9) + 33) AND `id`<=((255 << 9) + 64) "
                 "ORDER BY `id`"
               : "SELECT `id`, `name` FROM `doors` WHERE `id`>=((255 << 9) + 1) AND `id`<=((255 << 9) + 32) "
                 "ORDER BY `id`";
}

std::vector<std::uint32_t> AllDownloadUserIds() {
    std::vector<std::uint32_t> ids;
    ids.reserve(kLastDownloadUserId);
    for (std::uint32_t id = 1; id <= kLastDownloadUserId; ++id)
        ids.push_back(id);
    return ids;
}
