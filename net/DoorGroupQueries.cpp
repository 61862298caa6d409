#include "net/DoorGroupQueries.h"

#include "common/DoorGroupRules.h"
#include "net/CServerRowSource.h"
#include "net/ServerConnections.h"

std::vector<CDoorAccessRule> GetDoorGroupRules(int slot, std::uint32_t groupId, std::uint32_t doorId,
                                               std::uint32_t mask) {
    CServerRowSource rows(g_serverConnection, slot, CServerRowSource::SlotAfterSelect::kClosed);
    return CollectDoorGroupRules(rows, groupId, doorId, mask);
}

CDoorAccessRule GetFirstDoorGroupRule(int slot, std::uint32_t groupId, std::uint32_t doorId,
                                      std::uint32_t mask) {
    const auto rules = GetDoorGroupRules(slot, groupId, doorId, mask);
    return rules.empty() ? CDoorAccessRule{} : rules.front();
}

bool HasDoorGroupRule(int slot, std::uint32_t groupId, std::uint32_t doorId) {
    return !GetDoorGroupRules(slot, groupId, doorId, 0xFFFFFFFFu).empty();
}
