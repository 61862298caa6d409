/*
 * Defines the areas list: its ten columns, its query and row mapping, an editor for each column,
 * and its save section. Prepare has to run before a fill, because MapRow and Editors read the
 * firm, door-group and door choices it loads. The door list is shared with the save section, so
 * saving resolves door cells against the same entries the list showed.
 */
#include "views/areas/AreasView.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "views/areas/AreasSaveSection.h"
#include "views/areas/AreasStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ChoiceListReading.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

namespace {

// The door list's entry for no sensor door. It is handed to DoorChoiceList exactly as written.
constexpr const char* kNoDoor = "[0000/000/00] <Nincs kijelölve>";

std::string NotDefined() {
    return g_languageTable.GetText("common_notDefined");
}

} // namespace

// A door list exists from construction on, so MapRow and MakeSaveSection always have one, even
// before the first Prepare.
AreasView::AreasView() : ViewDefinition(kViewAreas), m_doors(std::make_shared<DoorChoiceList>(kNoDoor)) {}

std::vector<ViewColumn> AreasView::Columns() const {
    return {ViewColumn::Keyed(AREAS_COL_ID, "report_12_identifier", 70),
            ViewColumn::Keyed(AREAS_COL_NAME, "report_12_name", 200),
            ViewColumn::Keyed(AREAS_COL_FIRM, "report_12_company", 200, "[ID] "),
            ViewColumn::Keyed(AREAS_COL_LUNCH_AREA, "report_12_lunchArea", 100),
            ViewColumn::Keyed(AREAS_COL_EXCLUDE_FROM_FIRE_SERVICE, "report_12_excludeFromFireService", 100),
            ViewColumn::Keyed(AREAS_COL_CAPACITY, "report_12_capacity", 100),
            ViewColumn::Keyed(AREAS_COL_DOORGROUP_OF_OWNERS, "report_12_doorGroupOfOwners", 240),
            ViewColumn::Keyed(AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION,
                              "report_12_doorIdOfSensorInputForOccupation", 250),
            ViewColumn::Keyed(AREAS_COL_MAIL_RECIPIENTS, "report_12_mailRecipients", 400),
            ViewColumn::Keyed(AREAS_COL_ENTERING_DELAY_IN_SECONDS, "report_12_enteringDelayInSeconds", 200)};
}

void AreasView::Prepare(ViewFill& fill) {
    m_firms = ReadIdNameChoices(fill.session, fill.messages, BuildAreasFirmList(), NotDefined());
    m_doorGroups = ReadIdNameChoices(fill.session, fill.messages, BuildAreasDoorGroupList(), NotDefined());
    // A new list replaces the old one instead of being refilled. A save section made earlier keeps
    // pointing at the previous list.
    m_doors = std::make_shared<DoorChoiceList>(kNoDoor);
    ReadChoiceRows(fill.session, fill.messages, BuildAreasDoorList(),
                   [this](const ResultRow& row) { m_doors->Add(row.Unsigned(0), row.Text(1)); });
}

std::string AreasView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildAreasSelect(NotDefined());
}

void AreasView::MapRow(const ResultRow& fields, MappedRow& row) const {
    // Field indexes follow BuildAreasSelect. The sensor door id is also kept in the row's tag,
    // which AreasSaveSection falls back on when the door cell is unchanged.
    const std::uint32_t sensorDoor = fields.Unsigned(9);
    row.Set(AREAS_COL_ID, IdText(fields.Unsigned(0)));
    row.Set(AREAS_COL_NAME, fields.Text(1));
    row.Set(AREAS_COL_FIRM, IdReferenceText(fields.Unsigned(2), fields.Text(3)));
    row.Set(AREAS_COL_LUNCH_AREA, YesNoText(fields.Unsigned(4)));
    row.Set(AREAS_COL_EXCLUDE_FROM_FIRE_SERVICE, YesNoText(fields.Unsigned(5)));
    row.Set(AREAS_COL_CAPACITY, fields.Text(6));
    row.Set(AREAS_COL_DOORGROUP_OF_OWNERS, IdReferenceText(fields.Unsigned(7), fields.Text(8)));
    row.Set(AREAS_COL_DOORID_OF_SENSOR_INPUT_FOR_OCCUPATION, m_doors->EntryOf(sensorDoor));
    row.Set(AREAS_COL_MAIL_RECIPIENTS, fields.Text(10));
    // A delay of "0" shows as an empty cell.
    row.Set(AREAS_COL_ENTERING_DELAY_IN_SECONDS, fields.Text(11) == "0" ? std::string() : fields.Text(11));
    row.tag = sensorDoor;
}

std::vector<ColumnEditor> AreasView::Editors() const {
    // One editor per column, in the order of Columns(); the id column gets none. The firm,
    // door-group and door choices are the lists Prepare read.
    const std::vector<std::string> yesNo(g_yesNoChoices.begin(), g_yesNoChoices.end());
    return {ColumnEditor::None(),
            ColumnEditor::Text(128, false, false),
            ColumnEditor::Choice(m_firms),
            ColumnEditor::Choice(yesNo),
            ColumnEditor::Choice(yesNo),
            ColumnEditor::Text(10, true, false),
            ColumnEditor::Choice(m_doorGroups),
            ColumnEditor::Choice(m_doors->Entries()),
            ColumnEditor::Text(512, false, false),
            ColumnEditor::Text(10, true, false)};
}

std::unique_ptr<SaveSection> AreasView::MakeSaveSection() const {
    // Passes the current door list, shared, so the section resolves door cells against the entries
    // the editors offered.
    return std::make_unique<AreasSaveSection>(m_doors);
}
