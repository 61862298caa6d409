/*
 * Defines the door groups list: its 22 columns, the choice lists its editors offer, how each
 * result row becomes cells, and the save section it hands out. Prepare rebuilds three choice lists
 * from the database (doors, parking areas with their firms, door groups), and MapRow turns stored
 * ids into entries of those lists. MapRow also appends each row's two door ids to the shared
 * loaded list and tags the row with its 1-based place there. DoorGroupsSaveSection reads that same
 * list through the tag when it writes the row.
 */
#include "views/doorgroups/DoorGroupsView.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/TextFormat.h"
#include "views/doorgroups/DoorGroupsStatements.h"
#include "views/frame/AreaWithFirmChoices.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ChoiceListReading.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

namespace {

constexpr const char* kNoDoor = "[0000/000/00] <Nincs kijelölve>";

std::string NotDefined() {
    return g_languageTable.GetText("common_notDefined");
}

// A numbered column written as a number: its id, caption key and default width.
struct NumberColumn {
    int columnId;
    const char* key;
    int width;
};

// These arrays fix column order and captions; kGuestUnitColumns also fixes MapRow's field indexes
// 9 to 12, so its order must follow the select's.
constexpr NumberColumn kPriceColumns[] = {
    {DOORGROUPS_COL_MONTHLY_PRICE, "report_14_monthlyPrice", 100},
    {DOORGROUPS_COL_MINIMAL_PRICE, "report_14_minimalPrice", 100},
};
constexpr NumberColumn kGuestUnitColumns[] = {
    {DOORGROUPS_COL_GUEST_UNIT_PRICE, "report_14_guestUnitPrice", 100},
    {DOORGROUPS_COL_GUEST_BASE_UNITS, "report_14_guestBaseUnits", 110},
    {DOORGROUPS_COL_GUEST_MAX_UNITS, "report_14_guestMaxUnits", 110},
    {DOORGROUPS_COL_GUEST_MIN_GROUP_MEMBERS, "report_14_guestMinGroupMembers", 110},
};

} // namespace

// Until Prepare runs, the area and group lists hold just the id 0 entry with the language table's
// not-defined text.
DoorGroupsView::DoorGroupsView()
    : ViewDefinition(kViewDoorGroups), m_doors(std::make_shared<DoorChoiceList>(kNoDoor)),
      m_areas{IdReferenceText(0, NotDefined())}, m_groups{IdReferenceText(0, NotDefined())},
      m_loaded(std::make_shared<std::vector<LoadedDoorGroupReaders>>()) {}

std::vector<ViewColumn> DoorGroupsView::Columns() const {
    // This order is the order of the cells and must match Editors one to one: 22 columns, the last
    // being NTAK readiness.
    std::vector<ViewColumn> columns{
        ViewColumn::Keyed(DOORGROUPS_COL_ID, "report_14_identifier", 70),
        ViewColumn::Keyed(DOORGROUPS_COL_NAME, "report_14_name", 200),
        ViewColumn::Keyed(DOORGROUPS_COL_EMERGENCY_CONTROL_DOOR, "report_14_emergencyControlDoor", 250),
        ViewColumn::Keyed(DOORGROUPS_COL_EMERGENCY_INPUT, "report_14_emergencyInput", 116),
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_LEAVING_READER, "report_14_guestLeavingReader", 250),
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_LEAVING_READERS_GROUP, "report_14_guestLeavingReadersGroup",
                          250)};
    for (const NumberColumn& column : kPriceColumns)
        columns.push_back(ViewColumn::Keyed(column.columnId, column.key, column.width));
    columns.push_back(
        ViewColumn::Keyed(DOORGROUPS_COL_DISABLE_RELAY_BOARD, "report_14_disableRelayBoards", 100));
    for (const NumberColumn& column : kGuestUnitColumns)
        columns.push_back(ViewColumn::Keyed(column.columnId, column.key, column.width));
    columns.push_back(
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_SELECTABLE_FROM, "report_14_guestSelectableFrom", 80));
    columns.push_back(
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_SELECTABLE_TO, "report_14_guestSelectableTo", 80));
    columns.push_back(
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_SELECTABLE_ON_DAYS, "report_14_guestSelectableOnDays", 80));
    columns.push_back(
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_VALID_FOR_DAYS, "report_14_guestValidForDays", 80));
    columns.push_back(
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_NUM_ACCESS_RIGHTS, "report_14_guestNumAccessRights", 200));
    ViewColumn preferences =
        ViewColumn::Keyed(DOORGROUPS_COL_GUEST_PREFERENCES, "report_14_guestPreferences", 120);
    // The guest preferences cell holds only "..." with a one-item choice editor, so it is centred.
    preferences.align = ColumnAlign::Center;
    columns.push_back(preferences);
    columns.push_back(ViewColumn::Keyed(DOORGROUPS_COL_PARKING_AREA, "report_14_parkingArea", 400));
    columns.push_back(
        ViewColumn::Keyed(DOORGROUPS_COL_MAX_OVERPARKING_MINS, "report_14_maxOverParkingMins", 120));
    columns.push_back(ViewColumn::Keyed(DOORGROUPS_COL_NTAK_READY, "report_14_ntakReady", 120));
    return columns;
}

void DoorGroupsView::Prepare(ViewFill& fill) {
    const std::string notDefined = NotDefined();
    // A fresh list instead of clearing the old one: a save section made earlier keeps the list it
    // shares, while rows and editors made from now on use this one.
    m_doors = std::make_shared<DoorChoiceList>(kNoDoor);
    ReadChoiceRows(fill.session, fill.messages, BuildDoorGroupsDoorList(),
                   [this](const ResultRow& row) { m_doors->Add(row.Unsigned(0), row.Text(1)); });
    // Reset to the id 0 entry first, then the areas with their firms are appended in id order.
    m_areas = {IdReferenceText(0, notDefined)};
    AppendAreaWithFirmChoices(fill.session, fill.messages, notDefined, AreaOrder::kById, m_areas);
    m_groups = ReadIdNameChoices(fill.session, fill.messages, BuildDoorGroupsGroupList(), notDefined);
}

std::string DoorGroupsView::SelectStatement(const ViewFill& fill) const {
    // Holding Shift and Ctrl together when the list is filled shows only the guest groups.
    return BuildDoorGroupsSelect(fill.bar.shiftHeld && fill.bar.ctrlHeld);
}

void DoorGroupsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    // Fields 2 and 4 are the emergency control door and guest exit reader ids, used both for the
    // cells and for the loaded list below.
    const LoadedDoorGroupReaders readers{fields.Unsigned(2), fields.Unsigned(4)};
    row.Set(DOORGROUPS_COL_ID, IdText(fields.Unsigned(0)));
    row.Set(DOORGROUPS_COL_NAME, fields.Text(1));
    row.Set(DOORGROUPS_COL_EMERGENCY_CONTROL_DOOR, m_doors->EntryOf(readers.emergencyReader));
    // Stored 0 shows "NC", any other value "NO"; WriteStatements maps them back.
    row.Set(DOORGROUPS_COL_EMERGENCY_INPUT, fields.Unsigned(3) != 0 ? "NO" : "NC");
    row.Set(DOORGROUPS_COL_GUEST_LEAVING_READER, m_doors->EntryOf(readers.guestExitReader));
    row.Set(DOORGROUPS_COL_GUEST_LEAVING_READERS_GROUP, EntryOfId(m_groups, fields.Unsigned(5)));
    row.Set(DOORGROUPS_COL_MONTHLY_PRICE, fields.Text(6));
    row.Set(DOORGROUPS_COL_MINIMAL_PRICE, fields.Text(7));
    row.Set(DOORGROUPS_COL_DISABLE_RELAY_BOARD, YesNoText(fields.Unsigned(8)));
    // Fields 9 to 12 in kGuestUnitColumns order: unit price, base units, max units, minimum group
    // members.
    for (int index = 0; index < static_cast<int>(std::size(kGuestUnitColumns)); ++index)
        row.Set(kGuestUnitColumns[index].columnId, fields.Text(9 + index));
    row.Set(DOORGROUPS_COL_GUEST_SELECTABLE_FROM, fields.Text(13));
    row.Set(DOORGROUPS_COL_GUEST_SELECTABLE_TO, fields.Text(14));
    // Example: a stored mask of 127 shows "1111111".
    row.Set(DOORGROUPS_COL_GUEST_SELECTABLE_ON_DAYS, WeekdayText(fields.Unsigned(15)));
    row.Set(DOORGROUPS_COL_GUEST_VALID_FOR_DAYS, fields.Text(16));
    row.Set(DOORGROUPS_COL_GUEST_NUM_ACCESS_RIGHTS, fields.Text(17));
    row.Set(DOORGROUPS_COL_GUEST_PREFERENCES, "...");
    row.Set(DOORGROUPS_COL_PARKING_AREA, EntryOfId(m_areas, fields.Unsigned(18)));
    row.Set(DOORGROUPS_COL_MAX_OVERPARKING_MINS, fields.Text(19));
    row.Set(DOORGROUPS_COL_NTAK_READY, YesNoText(fields.Unsigned(20)));
    // The tag is the list's size after the push, so the first loaded row gets 1, and 0 stays free
    // for rows that were never loaded.
    m_loaded->push_back(readers);
    row.tag = static_cast<std::uint32_t>(m_loaded->size());
}

std::vector<ColumnEditor> DoorGroupsView::Editors() const {
    const ColumnEditor digits = ColumnEditor::Text(10, true, false);
    const std::vector<std::string> yesNo(g_yesNoChoices.begin(), g_yesNoChoices.end());
    // One editor per column in Columns order; the id and NTAK readiness cells get none, the
    // weekday text is capped at seven characters and the two times at eight.
    return {ColumnEditor::None(),
            ColumnEditor::Text(128, false, false),
            ColumnEditor::Choice(m_doors->Entries()),
            ColumnEditor::Choice(std::vector<std::string>{"NC", "NO"}),
            ColumnEditor::Choice(m_doors->Entries()),
            ColumnEditor::Choice(m_groups),
            digits,
            digits,
            ColumnEditor::Choice(yesNo),
            digits,
            digits,
            digits,
            digits,
            ColumnEditor::TextOrChoice(8, false, false, {}),
            ColumnEditor::TextOrChoice(8, false, false, {}),
            ColumnEditor::TextOrChoice(7, false, false, {}),
            digits,
            digits,
            ColumnEditor::Choice(std::vector<std::string>{g_languageTable.GetText("common_edit")}),
            ColumnEditor::Choice(m_areas),
            digits,
            ColumnEditor::None()};
}

std::unique_ptr<SaveSection> DoorGroupsView::MakeSaveSection() const {
    return std::make_unique<DoorGroupsSaveSection>(m_loaded, m_doors);
}
