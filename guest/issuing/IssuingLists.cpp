/*
 * Reads what the issuing and registration panels list: the selectable door groups, the ticket
 * title rows, the programs and the issuer doors, one SQL read each. Every read goes through
 * ReadNoting, so a failed read adds a message and the later reads still run. ReadIssuingLists
 * opens the guest session itself and closes it on return, while ReadGuestCardGroups and
 * ReadIssuerDoors use a slot already open. Groups, programs and doors are listed as "[id] text"
 * with a ten-digit id that BracketedId reads back.
 */
#include "guest/issuing/IssuingLists.h"

#include "guest/GuestSessionOpening.h"
#include "guest/issuing/GroupCascade.h"
#include "platform/core/NumberText.h"
#include "views/frame/ISqlSession.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char* kResultFailed = "Nem sikerült az SQL lekérdezés (GET_RESULT)!";

// Runs one read; a failure is noted for the operator and the next read still runs.
bool ReadNoting(ISqlSession& session, std::string_view statement, const ISqlSession::RowHandler& onRow,
                std::vector<std::string>& failures) {
    switch (session.Read(statement, onRow)) {
    case ISqlSession::ReadResult::kRead:
        return true;
    case ISqlSession::ReadResult::kQueryFailed:
        failures.emplace_back(kQueryFailedMessage);
        return false;
    case ISqlSession::ReadResult::kResultFailed:
        failures.emplace_back(kResultFailed);
        return false;
    }
    return false;
}

CGuestDoorGroup GroupOfRow(const ResultRow& row) {
    CGuestDoorGroup group;
    // The column order follows SelectableGuestGroupsStatement: 5 is the base discount from the
    // rules subquery, and 10 and 11 are counts of matching extra attributes, read as flags.
    group.id = row.Unsigned(0);
    group.name = row.Text(1);
    group.unitPrice = row.Unsigned(2);
    group.baseUnits = row.Unsigned(3);
    group.maxUnits = row.Unsigned(4);
    group.baseDiscount = row.Unsigned(5);
    group.minGroupMembers = row.Unsigned(6);
    group.validDays = row.Unsigned(7);
    group.accessCount = row.Unsigned(8);
    group.defaultProgram = row.Unsigned(9);
    group.discountItem = row.Unsigned(10) != 0;
    group.ticketPrinting = row.Unsigned(11) != 0;
    return group;
}

} // namespace

std::string BracketedIdText(std::uint32_t id, const std::string& text) {
    char digits[16];
    // Zero-padded to ten digits: id 42 with text "Door" gives "[0000000042] Door".
    std::snprintf(digits, sizeof digits, "%010u", id);
    return "[" + std::string(digits) + "] " + text;
}

std::uint32_t BracketedId(const std::string& text) {
    // Skips the opening bracket and reads the ten characters after it, so "[0000000042] Door"
    // gives 42; a text under two characters gives 0 without being read.
    return text.size() < 2 ? 0 : plat::LeadingUint32(std::string_view(text).substr(1, 10));
}

std::string SelectableGuestGroupsStatement(bool everyNtakState) {
    // A group is offered only inside its selectable time window, and only when the bit for today
    // is set in its day mask: DAYOFWEEK minus 1, with Sunday at bit 0. With everyNtakState the
    // last condition is the constant 1; otherwise TSIsTicketTypeNtakReady must pass.
    return std::string(
               "SELECT dg.`id`, dg.`name`, dg.`guestUnitPrice`, dg.`guestBaseUnits`, dg.`guestMaxUnits`, "
               "IFNULL((SELECT r.`preferenceInPercent` FROM `doorgroupguestrules` r WHERE "
               "r.`groupId`=dg.`id` "
               "AND r.`preferenceAfterMinutes`=0 LIMIT 1), 0), "
               "dg.`guestMinGroupMembers`, dg.`guestValidForDays`, dg.`guestNumAccessRights`, "
               "dg.`defaultProgramId`, "
               "(SELECT COUNT(*) FROM `doorgroup_extraattributes` a WHERE a.`doorGroupId`=dg.`id` "
               "AND a.`attributeId`=6 AND a.`value`='KEDVEZMENY'), "
               "(SELECT COUNT(*) FROM `doorgroup_extraattributes` a WHERE a.`doorGroupId`=dg.`id` "
               "AND a.`attributeId`=7 AND a.`value`='IGEN') "
               "FROM `doorgroups` dg WHERE dg.`guestSelectableFrom`<=TIME(NOW()) "
               "AND dg.`guestSelectableTo`>=TIME(NOW()) "
               "AND (dg.`guestSelectableOnDays` & (1 << (DAYOFWEEK(NOW()) - 1)))<>0 AND ") +
           (everyNtakState ? "1" : "TSIsTicketTypeNtakReady(dg.`id`)") +
           " ORDER BY dg.`name` ASC, dg.`id` ASC";
}

std::vector<CGuestDoorGroup> ReadGuestCardGroups(ISqlSession& session, std::vector<std::string>& failures) {
    std::vector<CGuestDoorGroup> groups;
    // Only id, name and valid days are filled in; every other field keeps the value a
    // default-constructed group has.
    ReadNoting(
        session, kGuestCardGroupsStatement,
        [&](const ResultRow& row) {
            CGuestDoorGroup group;
            group.id = row.Unsigned(0);
            group.name = row.Text(1);
            group.validDays = row.Unsigned(2);
            groups.push_back(std::move(group));
        },
        failures);
    return groups;
}

std::vector<std::string> ReadIssuerDoors(ISqlSession& session,
                                         const std::function<bool(std::uint32_t doorId)>& mayUseDoor,
                                         std::vector<std::string>& failures) {
    std::vector<std::pair<std::uint32_t, std::string>> doors;
    ReadNoting(
        session, kIssuerDoorsStatement,
        [&](const ResultRow& row) { doors.emplace_back(row.Unsigned(0), row.Text(1)); }, failures);
    // The door rules are read on a slot of their own once the doors are in.
    std::vector<std::string> issuers;
    for (const auto& [id, name] : doors) {
        if (!mayUseDoor || mayUseDoor(id))
            issuers.push_back(BracketedIdText(id, name));
    }
    return issuers;
}

IssuingLists ReadIssuingLists(ISqlSession& session, const IssuingListsSource& source) {
    IssuingLists lists;
    // When the session cannot be opened, its message is the only failure and every list stays
    // empty, issuerChoices included, so the combo is left as it was.
    if (const char* problem = OpenGuestSession(session)) {
        lists.failures.emplace_back(problem);
        return lists;
    }
    SqlSessionCloser closer(session);
    // One uniquifier serves the whole read: rows arrive sorted by name and then id, so equal names
    // are adjacent and keep their numbers across reloads.
    GroupNameUniquifier names;
    ReadNoting(
        session, SelectableGuestGroupsStatement(source.everyNtakState),
        [&](const ResultRow& row) {
            CGuestDoorGroup group = GroupOfRow(row);
            group.name = names.Next(group.name, lists.groups);
            lists.groups.push_back(std::move(group));
        },
        lists.failures);
    ReadNoting(
        session, kTicketTitleRowsStatement,
        [&](const ResultRow& row) {
            // Only the first row is kept; with no row, titleRows stays empty.
            if (!lists.titleRows)
                lists.titleRows = std::array<std::string, 3>{row.Text(0), row.Text(1), row.Text(2)};
        },
        lists.failures);
    ReadNoting(
        session, kNtakProgramsStatement,
        [&](const ResultRow& row) {
            // For example "[0000000007] Name (aktív)", with active programs first as the statement
            // orders them.
            lists.programChoices.push_back(BracketedIdText(row.Unsigned(0), row.Text(1)) + " (" +
                                           (row.Unsigned(2) != 0 ? "aktív" : "inaktív") + ")");
        },
        lists.failures);
    // The manual-entry line carries id 0 and goes first, so issuer index 0 means manual entry; it
    // is listed even when the door read fails.
    std::vector<std::string> issuers = {BracketedIdText(0, kManualIssuerLabel)};
    for (std::string& door : ReadIssuerDoors(session, source.mayUseDoor, lists.failures))
        issuers.push_back(std::move(door));
    lists.issuerChoices = std::move(issuers);
    return lists;
}
