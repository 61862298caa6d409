/*
 * Builds the SQL texts for the workgroups table and its rules. Numbers go in through QuotedNumber
 * and texts through QuotedText, so the cell texts of the shift group and limits are written as
 * quoted text.
 */
#include "views/workgroups/WorkGroupsStatements.h"

#include "views/frame/SqlValues.h"

std::string BuildWorkGroupsSelect() {
    // Reads every group with DISTINCT, sorted by id ascending; the eight fields are in the order
    // WorkGroupsView::MapRow reads them.
    return "SELECT DISTINCT `id`, `name`, `enableNightShift`, `enableTimeWages`, `minuteBasedBalance`, "
           "`shiftGroupId`, `monthlyBalanceTransferHoursMin`, `monthlyBalanceTransferHoursMax`FROM "
           "`workgroups` "
           "ORDER BY `id` ASC";
}

std::string BuildWorkGroupReferenceCheck(std::uint32_t id) {
    // LIMIT 1 is enough: a single user with this group means the group is still in use.
    return "SELECT * FROM `users` WHERE `workGroupId`=" + QuotedNumber(id) + " LIMIT 1";
}

std::string BuildWorkGroupDelete(std::uint32_t id) {
    return "DELETE FROM `workgroups` WHERE `id`=" + QuotedNumber(id);
}

std::string BuildWorkGroupRulesDelete(std::uint32_t id) {
    // The rules are matched by their groupId, not their own id.
    return "DELETE FROM `workgrouprules` WHERE `groupId`=" + QuotedNumber(id);
}

std::string BuildWorkGroupInsert(const WorkGroupValues& values) {
    // The id is not listed, so the database assigns it. The seven values follow the order of the
    // column list, the same order the update sets them in.
    return "INSERT INTO `workgroups` (`name`, `enableNightShift`, `enableTimeWages`, `minuteBasedBalance`, "
           "`shiftGroupId`, `monthlyBalanceTransferHoursMin`, `monthlyBalanceTransferHoursMax`) VALUES (" +
           QuotedText(values.name) + ", " + QuotedNumber(values.enableNightShift) + ", " +
           QuotedNumber(values.enableTimeWages) + ", " + QuotedNumber(values.minuteBasedBalance) + ", " +
           QuotedText(values.shiftGroupId) + ", " + QuotedText(values.transferHoursMin) + ", " +
           QuotedText(values.transferHoursMax) + ")";
}

std::string BuildWorkGroupUpdate(const WorkGroupValues& values, std::uint32_t id) {
    return "UPDATE `workgroups` SET `name`=" + QuotedText(values.name) +
           ", `enableNightShift`=" + QuotedNumber(values.enableNightShift) +
           ", `enableTimeWages`=" + QuotedNumber(values.enableTimeWages) +
           ", `minuteBasedBalance`=" + QuotedNumber(values.minuteBasedBalance) +
           ", `shiftGroupId`=" + QuotedText(values.shiftGroupId) +
           ", `monthlyBalanceTransferHoursMin`=" + QuotedText(values.transferHoursMin) +
           ", `monthlyBalanceTransferHoursMax`=" + QuotedText(values.transferHoursMax) +
           " WHERE `id`=" + QuotedNumber(id);
}
