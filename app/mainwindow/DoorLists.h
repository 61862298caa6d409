#pragma once

#include "common/CDoorAccessRule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One row of the `doors` table as the door lists read it.
struct DoorListSource {
    std::uint32_t id = 0;
    std::string name;
    bool autoUpload = false;
};

// A row of the door filter list or of the download node list: its text and door address (ticked).
struct DoorListRow {
    std::string text;
    std::uint32_t doorId = 0;

    bool operator==(const DoorListRow&) const = default;
};

struct DoorListRows {
    std::vector<DoorListRow> doorFilter;
    std::vector<DoorListRow> downloadNodes;
};

inline constexpr unsigned kVirtualDoorBus = 255;

// The statement that reads the doors in bus, node and channel order.
extern const char* const kDoorListStatement;

// The door filter list: the system-messages row first, then every door the operator may handle (all
// doors without a door group, else those the group has a rule for); the download node list: the
// controller nodes among those doors (channel 0), except on the virtual bus 255 and those that load
// their users themselves.
DoorListRows BuildDoorListRows(const std::vector<DoorListSource>& doors,
                               const std::string& systemMessagesText,
                               const std::optional<std::vector<CDoorAccessRule>>& operatorRules);

// The doors of the virtual bus 255 offered by the manual entrance (nodes 1-32) or exit (33-64) and by
// the ticket print (1-32).
enum class ManualDoorRange { Entrance, Exit };
std::string ManualDoorStatement(ManualDoorRange range);

// The user ids of "button_downloadUsers": 1 to 4999 in order.
std::vector<std::uint32_t> AllDownloadUserIds();
