/*
 * Turns the door groups view's pending rows into statements, then finishes the save on the server.
 * Each write gathers every cell into DoorGroupValues: door cells through the shared door list
 * together with the row's loaded doors, choice cells through ReadIdReference, and number cells
 * through their leading digits. A new row (id 0) is inserted unguarded and an existing one updated
 * under its row guard. After all rows, FinishOnSlot sends the two door action refreshes and one
 * audit row, and AfterSave reloads the guest panel lists.
 */
#include "views/doorgroups/DoorGroupsSaveSection.h"

#include "common/SqlText.h"
#include "common/TextFormat.h"
#include "platform/core/NumberText.h"
#include "views/doorgroups/DoorGroupsStatements.h"
#include "views/doors/DoorsStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"

namespace {

constexpr const char* kTable = "doorgroups";

std::uint32_t IdOf(const ListRow& row) {
    return ReadRecordId(row.Text(DOORGROUPS_COL_ID));
}

std::uint32_t Number(const ListRow& row, int columnId) {
    return plat::LeadingUint32(row.Text(columnId));
}

std::string GoneText(const ListRow& row) {
    return GoneRecordText(row.Text(DOORGROUPS_COL_ID) + " azonosítójú ajtócsoport");
}

} // namespace

RowStatements DoorGroupsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = IdOf(row);
    RowStatements deletion;
    deletion.errorText = "Hiba történt a(z) " + row.Text(DOORGROUPS_COL_ID) +
                         " azonosítójú ajtócsoport törlése közben (QUERY)!";
    deletion.goneText = GoneText(row);
    // A new row that was marked is simply not inserted; a group may have no rules.
    if (id != 0) {
        // The guard sits on the group's own row, the one record this deletion must find.
        deletion.statements.push_back(
            SaveStatement::Audited(BuildDoorGroupDelete(id)).OnExistingRecord(BuildRowGuardById(kTable, id)));
        for (const std::string& statement :
             {BuildDoorGroupRulesDelete(id), BuildDoorGroupGuestRulesDelete(id)})
            deletion.statements.push_back(SaveStatement::Audited(statement));
    }
    return deletion;
}

RowStatements DoorGroupsSaveSection::WriteStatements(const ListRow& row) {
    // The tag is the 1-based place in the loaded list that MapRow gave the row; 0, or a tag past
    // the list's end, gives two zero doors. Example: tag 3 reads (*m_loaded)[2].
    const std::uint32_t tag = row.Tag();
    const LoadedDoorGroupReaders loaded =
        tag != 0 && tag <= m_loaded->size() ? (*m_loaded)[tag - 1] : LoadedDoorGroupReaders();
    const std::uint32_t id = IdOf(row);
    DoorGroupValues values;
    values.name = row.Text(DOORGROUPS_COL_NAME);
    // Resolved by the shared door list from the cell text together with the door id this row was
    // loaded with.
    values.emergencyReader =
        m_doors->IdOfCell(row.Text(DOORGROUPS_COL_EMERGENCY_CONTROL_DOOR), loaded.emergencyReader);
    // The reverse of MapRow: "NC" is stored as 0, any other text, normally "NO", as 1.
    values.ncno = row.Text(DOORGROUPS_COL_EMERGENCY_INPUT) == "NC" ? 0 : 1;
    values.guestExitReader =
        m_doors->IdOfCell(row.Text(DOORGROUPS_COL_GUEST_LEAVING_READER), loaded.guestExitReader);
    values.guestExitReadersGroupId = ReadIdReference(row.Text(DOORGROUPS_COL_GUEST_LEAVING_READERS_GROUP));
    values.monthlyPrice = Number(row, DOORGROUPS_COL_MONTHLY_PRICE);
    values.requiredMinimalPrice = Number(row, DOORGROUPS_COL_MINIMAL_PRICE);
    values.disableRelayBoards = ParseUnsignedAt(row.Text(DOORGROUPS_COL_DISABLE_RELAY_BOARD), 1, 1);
    values.guestUnitPrice = Number(row, DOORGROUPS_COL_GUEST_UNIT_PRICE);
    values.guestBaseUnits = Number(row, DOORGROUPS_COL_GUEST_BASE_UNITS);
    values.guestMaxUnits = Number(row, DOORGROUPS_COL_GUEST_MAX_UNITS);
    values.guestMinGroupMembers = Number(row, DOORGROUPS_COL_GUEST_MIN_GROUP_MEMBERS);
    values.guestSelectableFrom = row.Text(DOORGROUPS_COL_GUEST_SELECTABLE_FROM);
    values.guestSelectableTo = row.Text(DOORGROUPS_COL_GUEST_SELECTABLE_TO);
    // An empty end time is written as the end of the day, 23:59:59, rather than as an empty text.
    if (values.guestSelectableTo.empty())
        values.guestSelectableTo = "23:59:59";
    values.guestSelectableOnDays = ReadWeekdays(row.Text(DOORGROUPS_COL_GUEST_SELECTABLE_ON_DAYS));
    values.guestValidForDays = Number(row, DOORGROUPS_COL_GUEST_VALID_FOR_DAYS);
    values.guestNumAccessRights = Number(row, DOORGROUPS_COL_GUEST_NUM_ACCESS_RIGHTS);
    values.parkingArea = ReadIdReference(row.Text(DOORGROUPS_COL_PARKING_AREA));
    values.maxOverParkingMins = Number(row, DOORGROUPS_COL_MAX_OVERPARKING_MINS);
    RowStatements writing;
    // Id 0 marks a row not yet inserted, which has no record for a guard to find.
    if (id == 0) {
        writing.errorText = "Hiba történt egy új ajtócsoport hozzáadása közben (QUERY)!";
        writing.statements.push_back(SaveStatement::Audited(BuildDoorGroupInsert(values)));
    } else {
        writing.errorText = "Hiba történt a(z) " + row.Text(DOORGROUPS_COL_ID) +
                            " azonosítójú ajtócsoport módosítása közben (QUERY)!";
        writing.goneText = GoneText(row);
        writing.statements.push_back(SaveStatement::Audited(BuildDoorGroupUpdate(values, id))
                                         .OnExistingRecord(BuildRowGuardById(kTable, id)));
    }
    return writing;
}

// Runs once after the rows and returns true in every case.
bool DoorGroupsSaveSection::FinishOnSlot(SaveContext& context) {
    // The results are not examined; one audit row stands for both.
    context.session.Execute(BuildEmergencyActionRefresh());
    context.session.Execute(BuildAutoOpenActionRefresh());
    context.session.Execute(BuildAuditQuery(DoorActionsRefreshAuditText()));
    return true;
}

void DoorGroupsSaveSection::AfterSave(SaveContext& context) {
    context.neighbours.ReloadGuestPanelLists();
}
