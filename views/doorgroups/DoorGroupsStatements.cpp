/*
 * Builds the door groups view's SQL texts: the lists behind its choice editors, the group select,
 * deletion of a group and its two rule tables, and insert and update of one group. Insert and
 * update both walk ForEachValue, so they name the same nineteen fields in one order. The weekday
 * mask is also converted to and from the seven-character text the view shows.
 */
#include "views/doorgroups/DoorGroupsStatements.h"

#include "views/frame/SqlValues.h"

namespace {

// Bits 0 to 6 all set, one per day: the mask read for an empty weekday text.
constexpr std::uint32_t kEveryDay = 0x7F;
constexpr std::size_t kDays = 7;

// "`name`=value, ..." or the field and value lists of an INSERT, in statement order.
template <typename Visit>
void ForEachValue(const DoorGroupValues& values, Visit visit) {
    // This order is the order of both statements; a field added to DoorGroupValues reaches the
    // server only once it is visited here.
    visit("name", QuotedText(values.name));
    visit("emergencyReader", QuotedNumber(values.emergencyReader));
    visit("ncno", QuotedNumber(values.ncno));
    visit("guestExitReader", QuotedNumber(values.guestExitReader));
    visit("guestExitReadersGroupId", QuotedNumber(values.guestExitReadersGroupId));
    visit("monthlyPrice", QuotedNumber(values.monthlyPrice));
    visit("requiredMinimalPrice", QuotedNumber(values.requiredMinimalPrice));
    visit("disableRelayBoards", QuotedNumber(values.disableRelayBoards));
    visit("guestUnitPrice", QuotedNumber(values.guestUnitPrice));
    visit("guestBaseUnits", QuotedNumber(values.guestBaseUnits));
    visit("guestMaxUnits", QuotedNumber(values.guestMaxUnits));
    visit("guestMinGroupMembers", QuotedNumber(values.guestMinGroupMembers));
    visit("guestSelectableFrom", QuotedText(values.guestSelectableFrom));
    visit("guestSelectableTo", QuotedText(values.guestSelectableTo));
    visit("guestSelectableOnDays", QuotedNumber(values.guestSelectableOnDays));
    visit("guestValidForDays", QuotedNumber(values.guestValidForDays));
    visit("guestNumAccessRights", QuotedNumber(values.guestNumAccessRights));
    visit("parkingArea", QuotedNumber(values.parkingArea));
    visit("maxOverParkingMins", QuotedNumber(values.maxOverParkingMins));
}

} // namespace

std::string BuildDoorGroupsDoorList() {
    return "SELECT `id`, `name` FROM `doors` ORDER BY `id` ASC";
}

std::string BuildDoorGroupsGroupList() {
    return "SELECT DISTINCT `id`, `name` FROM `doorgroups` ORDER BY `id` ASC";
}

std::string BuildDoorGroupsSelect(bool guestGroupsOnly) {
    // The 21 fields are read by position in DoorGroupsView::MapRow, the last being the NTAK
    // readiness function's result; adding or moving one shifts every index after it.
    return std::string(
               "SELECT dg.id, dg.name, dg.emergencyReader, dg.ncno, dg.guestExitReader, "
               "dg.guestExitReadersGroupId, dg.monthlyPrice, dg.requiredMinimalPrice, dg.disableRelayBoards, "
               "dg.guestUnitPrice, dg.guestBaseUnits, dg.guestMaxUnits, dg.guestMinGroupMembers, "
               "dg.guestSelectableFrom, dg.guestSelectableTo, dg.guestSelectableOnDays, "
               "dg.guestValidForDays, "
               "dg.guestNumAccessRights, dg.parkingArea, dg.maxOverParkingMins, "
               "TSIsTicketTypeNtakReady(dg.id) "
               "FROM `doorgroups` dg ") +
           (guestGroupsOnly ? "WHERE dg.guestSelectableOnDays<>0 " : "") + "ORDER BY dg.id ASC";
}

std::string BuildDoorGroupDelete(std::uint32_t id) {
    return "DELETE FROM `doorgroups` WHERE `id`=" + QuotedNumber(id);
}

std::string BuildDoorGroupRulesDelete(std::uint32_t id) {
    return "DELETE FROM `doorgrouprules` WHERE `groupId`=" + QuotedNumber(id);
}

std::string BuildDoorGroupGuestRulesDelete(std::uint32_t id) {
    return "DELETE FROM `doorgroupguestrules` WHERE `groupId`=" + QuotedNumber(id);
}

std::string BuildDoorGroupInsert(const DoorGroupValues& values) {
    std::string fields;
    std::string texts;
    ForEachValue(values, [&](const char* field, const std::string& value) {
        // The separator is chosen before `fields` grows, so the first pair has none: two visits
        // give "`name`, `emergencyReader`", and the values are joined the same way.
        const char* separator = fields.empty() ? "" : ", ";
        fields += separator + std::string("`") + field + "`";
        texts += separator + value;
    });
    return "INSERT INTO `doorgroups` (" + fields + ") VALUES (" + texts + ")";
}

std::string BuildDoorGroupUpdate(const DoorGroupValues& values, std::uint32_t id) {
    std::string assignments;
    ForEachValue(values, [&](const char* field, const std::string& value) {
        // As in the insert, the first assignment opens with a bare backtick and each later one
        // with ", `".
        assignments += (assignments.empty() ? "`" : ", `") + std::string(field) + "`=" + value;
    });
    return "UPDATE `doorgroups` SET " + assignments + " WHERE `id`=" + QuotedNumber(id);
}

std::string DoorActionsRefreshAuditText() {
    // Only returned as text for the audit row; nothing here runs it.
    return "update doors set emergencyAction=((emergencyAction & 0x3f) | 0x80), "
           "autoOpenAction=((autoOpenAction & "
           "0x3f) | 0x80)";
}

std::string WeekdayText(std::uint32_t mask) {
    std::string text;
    for (std::size_t day = 0; day < kDays; ++day)
        text += (mask >> day) & 1u ? '1' : '0';
    return text;
}

std::uint32_t ReadWeekdays(std::string_view text) {
    if (text.empty())
        return kEveryDay;
    std::uint32_t mask = 0;
    // Reads at most seven characters, and any character other than '0' sets its day: "1010000" and
    // "x0x" both give 5, while "0000000" gives 0.
    for (std::size_t day = 0; day < text.size() && day < kDays; ++day) {
        if (text[day] != '0')
            mask |= 1u << day;
    }
    return mask;
}
