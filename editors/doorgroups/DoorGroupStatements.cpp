/*
 * Builds the SQL texts of the door group editor as plain strings and runs none of them. Every
 * number is written in decimal between single quotes by Quoted. The callers pair the texts: the
 * SELECT column lists match the row readers, and the insert order matches the select ordering.
 */
#include "editors/doorgroups/DoorGroupStatements.h"

namespace {

std::string Quoted(std::uint32_t number) {
    // Example: 42 becomes '42'.
    return "'" + std::to_string(number) + "'";
}

} // namespace

std::string BuildTimezonesSelect() {
    return "SELECT `id`, `name` FROM `timezones` ORDER BY id ASC";
}

std::string BuildFunctionLabelsSelect() {
    return "SELECT `functionCode`, `text` FROM `functionlabels` ORDER BY `functionCode` ASC";
}

std::string BuildDoorsSelect(bool relayPanels) {
    // The first sort key clears bit 8, so ids differing only in that bit sit together and id
    // breaks the tie. Example: 0x000, 0x001, 0x100 give keys 0, 1, 0 and sort as 0x000, 0x100,
    // 0x001.
    return std::string("SELECT `id`, `name` FROM `doors` WHERE `type`") + (relayPanels ? "=" : "!=") +
           Quoted(kRelayPanelDoorType) + " ORDER BY (id & 0xfffffeff) ASC, id ASC";
}

std::string BuildRulesSelect(std::uint32_t groupId) {
    return "SELECT `doorId`, `timezoneId`, `accessMaskOr`, `accessMaskAnd`, `baseFunctionCode`, "
           "`relayBoardDoorId`, `relayBoardChannelMask`, `alcoholTestPercent`, `packageTestPercent`, "
           "`cardcodeLogicalAndTimeoutInSecs` FROM `doorgrouprules` WHERE `groupId`=" +
           Quoted(groupId);
}

std::string BuildCandidateGroupsSelect(std::uint32_t groupId) {
    // Ascending id order is what DoorGroupSubgroups::Remove relies on when it puts a member back.
    return "SELECT `id`, `name` FROM `doorgroups` WHERE `id`!=" + Quoted(groupId) + " ORDER BY id ASC";
}

std::string BuildSubgroupsSelect(std::uint32_t groupId) {
    // Ordered by subGroupOrder, the position written by BuildSubgroupInsert, so members come back
    // in their saved order.
    return "SELECT `subGroupId` FROM `doorgroupsubgroups` WHERE `groupId`=" + Quoted(groupId) +
           " ORDER BY `subGroupOrder` ASC";
}

std::string BuildSubgroupLinksSelect() {
    return "SELECT `groupId`, `subGroupId` FROM `doorgroupsubgroups`";
}

std::string BuildRulesDelete(std::uint32_t groupId) {
    return "DELETE FROM `doorgrouprules` WHERE `groupId` LIKE " + Quoted(groupId);
}

std::string BuildRuleInsert(const DoorGroupRule& rule) {
    // The VALUES list follows the column list one to one; adding a column means adding its value
    // at the same place.
    return "INSERT INTO `doorgrouprules` (`groupId`, `doorId`, `timezoneId`, `accessMaskOr`, "
           "`accessMaskAnd`, "
           "`baseFunctionCode`, `relayBoardDoorId`, `relayBoardChannelMask`, `alcoholTestPercent`, "
           "`packageTestPercent`, `cardcodeLogicalAndTimeoutInSecs`) VALUES (" +
           Quoted(rule.groupId) + ", " + Quoted(rule.doorId) + ", " + Quoted(rule.timezoneId) + ", " +
           Quoted(rule.accessMaskOr) + ", " + Quoted(rule.accessMaskAnd) + ", " +
           Quoted(rule.baseFunctionCode) + ", " + Quoted(rule.relayBoardDoorId) + ", " +
           Quoted(rule.relayBoardChannelMask) + ", " + Quoted(rule.alcoholTestPercent) + ", " +
           Quoted(rule.packageTestPercent) + ", " + Quoted(rule.cardcodeLogicalAndTimeoutInSecs) + ")";
}

std::string BuildSubgroupsDelete(std::uint32_t groupId) {
    return "DELETE FROM `doorgroupsubgroups` WHERE `groupId` LIKE " + Quoted(groupId);
}

std::string BuildSubgroupInsert(std::uint32_t groupId, std::uint32_t subGroupId, std::uint32_t order) {
    return "INSERT INTO `doorgroupsubgroups` (`groupId`, `subGroupId`, `subGroupOrder`) VALUES (" +
           Quoted(groupId) + ", " + Quoted(subGroupId) + ", " + Quoted(order) + ")";
}

std::string BuildUsersUploadRequest(const std::vector<std::uint32_t>& groupIds) {
    // A single id uses "=" instead of an IN list, e.g. {5} gives doorGroupId='5'.
    if (groupIds.size() == 1)
        return "UPDATE `users` SET `autoUploadRequest`=1 WHERE `doorGroupId`=" + Quoted(groupIds.front());
    std::string list;
    for (const std::uint32_t id : groupIds)
        list += (list.empty() ? "" : ", ") + Quoted(id);
    return "UPDATE `users` SET `autoUploadRequest`=1 WHERE `doorGroupId` IN (" + list + ")";
}
