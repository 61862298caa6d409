/*
 * Defines the doors view: its 33 columns, the statements that fill it, how each result row becomes
 * cell texts, and which editor each column gets. Prepare has to run before rows are mapped,
 * because MapRow and Editors use the tape types, areas, function codes, door list and time zones
 * it loads. MapRow also appends one LoadedDoor per row to m_loaded and tags the row with its
 * position. MakeSaveSection hands m_loaded and the door list to DoorsSaveSection, which uses them
 * to find each row's door id and the kept values.
 */
#include "views/doors/DoorsView.h"

#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/OperatorSession.h"
#include "common/TextFormat.h"
#include "views/doors/DoorCellTexts.h"
#include "views/doors/DoorsSaveSection.h"
#include "views/doors/DoorsStatements.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ChoiceListReading.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewCatalogue.h"

namespace {

// Offered as the one ready-made entry of the camera URL editor, which also accepts free text.
constexpr const char* kCameraSuggestion = "[VIVOTEK] http://HOST:PORT/cgi-bin/viewer/video.jpg";

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

std::vector<std::string> Items(const std::string* entries, std::size_t count) {
    // Copies a fixed choice list into the vector that the choice editors take.
    return {entries, entries + count};
}

template <std::size_t N>
std::vector<std::string> Items(const std::array<std::string, N>& entries) {
    return Items(entries.data(), N);
}

// A written text column of the doors: its id, caption key, default width and longest text.
struct TextColumn {
    int columnId;
    const char* key;
    int width;
    int maxLength;
    // Passed to the text editor as its second flag; it is set for the timeout, the access
    // decrement and the camera id.
    bool digits;
};

// Columns 19 to 32 after the sensor polarity, in column order; the camera id and the upload switch
// are set apart.
constexpr TextColumn kTextColumns[] = {
    {DOORS_COL_DOOR_OPEN_MESSAGE, "report_13_doorOpenMessage", 200, 256, false},
    {DOORS_COL_DOOR_CLOSE_MESSAGE, "report_13_doorCloseMessage", 200, 256, false},
    {DOORS_COL_DOOR_FORCE_OPEN_MESSAGE, "report_13_doorForceOpenMessage", 200, 256, false},
    {DOORS_COL_DOOR_OPEN_TIMEOUT_MESSAGE, "report_13_doorOpenTimeoutMessage", 200, 256, false},
    {DOORS_COL_DOOR_OPEN_TIMEOUT_SECONDS, "report_13_doorOpenTimeoutSeconds", 200, 10, true},
    {DOORS_COL_DOOR_ALARM_INPUT_ACTIVATED_MESSAGE, "report_13_doorAlarmInputActivatedMessage", 200, 256,
     false},
    {DOORS_COL_DOOR_ALARM_INPUT_DEACTIVATED_MESSAGE, "report_13_doorAlarmInputDeactivatedMessage", 200, 256,
     false},
    {DOORS_COL_DOOR_TAMPER_OPENED_MESSAGE, "report_13_doorTamperOpenedMessage", 200, 256, false},
    {DOORS_COL_DOOR_TAMPER_CLOSED_MESSAGE, "report_13_doorTamperClosedMessage", 200, 256, false},
    {DOORS_COL_DECREMENTS_NUM_ACCESS_RIGHTS_LEFT, "report_13_decrementsNumAccessRightsLeft", 200, 10, true},
    {DOORS_COL_K4_SERIAL_DEVICE_PATH, "report_13_K4SerialDevicePath", 200, 256, false},
    {DOORS_COL_CAM_ID, "report_13_camID", 100, 10, true},
};

// Field of the fill statement where each column's value starts.
constexpr int kFirstTextField = 25;

} // namespace

DoorsView::DoorsView()
    : ViewDefinition(kViewDoors), m_tapeTypes(kDefaultTapeTypes),
      m_doors(std::make_shared<DoorChoiceList>("[0000/000/00] ")),
      m_loaded(std::make_shared<std::vector<LoadedDoor>>()) {}

bool DoorsView::MayEditDoors() const {
    return MayEditView(View(), g_editRights);
}

ListPopupSettings DoorsView::Popup(const TextLookup& text) const {
    ListPopupSettings popup = ListPopupSettings::ForView(text, "title_13_doors", MayEditDoors());
    // Inserting rows is switched off, whatever the edit right.
    popup.insertEnabled = false;
    popup.dontSaveEnabled = true;
    return popup;
}

std::vector<ViewColumn> DoorsView::Columns() const {
    std::vector<ViewColumn> columns{
        ViewColumn::Literal(DOORS_COL_ID, "[BUS/ID/CH]", 85),
        ViewColumn::Keyed(DOORS_COL_NAME, "report_13_name", 200),
        ViewColumn::Keyed(DOORS_COL_TYPE, "report_13_type", 150),
        ViewColumn::Keyed(DOORS_COL_AREA_FROM, "report_13_areaFrom", 400, "[ID] "),
        ViewColumn::Keyed(DOORS_COL_AREA_TO, "report_13_areaTo", 400, "[ID] "),
        ViewColumn::Keyed(DOORS_COL_ANTIPASSBACK, "report_13_antiPassBack", 100),
        ViewColumn::Keyed(DOORS_COL_OPEN_IN_EMERGENCY, "report_13_openInEmergency", 170),
        ViewColumn::Keyed(DOORS_COL_GUEST_REGISTER, "report_13_guestRegister", 120),
        ViewColumn::Keyed(DOORS_COL_DENY_BY_INPUT_LINE, "report_13_denyByInputLine", 160),
        ViewColumn::Keyed(DOORS_COL_FUNCTION_CODE, "report_13_functionCode", 300),
        ViewColumn::Keyed(DOORS_COL_PRINTER_TAPE_LENGTH, "report_13_printerTapeLength", 160),
        ViewColumn::Keyed(DOORS_COL_NOTIFY_ON_TAPE_LESS_THAN, "report_13_notifyOnTapeLessThan", 280),
        ViewColumn::Keyed(DOORS_COL_IP_CAM_URL, "report_13_ipCamUrl", 280),
        ViewColumn::Keyed(DOORS_COL_ALTERNATE_TRIGGER_DOOR_ID, "report_13_alternateTriggerDoorId", 280),
        ViewColumn::Keyed(DOORS_COL_ALTERNATE_TRIGGER_TWO_DOORS_MODE,
                          "report_13_alternateTriggerTwoDoorsMode", 280),
        ViewColumn::Keyed(DOORS_COL_AUTO_OPEN_TIME_ZONE, "report_13_autoOpenTimeZone", 280),
        ViewColumn::Keyed(DOORS_COL_AUTO_OPEN_START_BY_ACCESS, "report_13_autoOpenStartByAccess", 280),
        ViewColumn::Keyed(DOORS_COL_CARDCODE_BITDEPTH, "report_13_cardCodeBitDepth", 200),
        ViewColumn::Keyed(DOORS_COL_DOOR_SENSOR_POLARITY, "report_13_doorSensorPolarity", 160)};
    // The text columns follow in kTextColumns order, which must match kDoorTextFields and fields
    // 25 to 36 of the select.
    for (const TextColumn& column : kTextColumns)
        columns.push_back(ViewColumn::Keyed(column.columnId, column.key, column.width));
    columns.push_back(ViewColumn::Keyed(DOORS_COL_AUTO_UPLOAD_ENABLED, "report_13_autoUploadEnabled", 150));
    columns.push_back(ViewColumn::Keyed(DOORS_COL_MAP_TITLE, "report_13_mapTitle", 200));
    return columns;
}

void DoorsView::Prepare(ViewFill& fill) {
    // The server's tape types replace the default ones; a failed read leaves those, silently.
    fill.session.Read(BuildPrinterTapeTypesRead(), [this, first = true](const ResultRow& row) mutable {
        if (first)
            m_tapeTypes = ParseTapeTypes(row.Text(0));
        first = false;
    });
    const std::string notDefined = Text("common_notDefined");
    // Position 0 is the outside entry for id 0, which the select also shows for a door with no
    // area.
    m_areas = {IdReferenceText(0, Text("common_outside"))};
    ReadChoiceRows(
        fill.session, fill.messages, BuildAreaWithFirmList(notDefined), [this](const ResultRow& row) {
            // Field 2 is the firm id: with a firm, the entry names both, as the mapped rows do;
            // otherwise it names only the area.
            m_areas.push_back(row.Unsigned(2) != 0
                                  ? DoorAreaText(row.Unsigned(0), row.Text(1), row.Unsigned(2), row.Text(3))
                                  : IdReferenceText(row.Unsigned(0), row.Text(1)));
        });
    // Started afresh on each Prepare, as are the area and time zone lists.
    m_functions = FunctionCodeList();
    ReadChoiceRows(fill.session, fill.messages, BuildFunctionLabelList(),
                   [this](const ResultRow& row) { m_functions.Add(row.Unsigned(0), row.Text(1)); });
    // A new list object, so a save section made earlier keeps the list it was given.
    m_doors = std::make_shared<DoorChoiceList>("[0000/000/00] " + notDefined);
    ReadChoiceRows(fill.session, fill.messages, BuildDoorsDoorList(),
                   [this](const ResultRow& row) { m_doors->Add(row.Unsigned(0), row.Text(1)); });
    m_timeZones = {IdReferenceText(0, notDefined)};
    ReadChoiceRows(fill.session, fill.messages, BuildTimeZoneList(), [this](const ResultRow& row) {
        m_timeZones.push_back(IdReferenceText(row.Unsigned(0), row.Text(1)));
    });
}

std::string DoorsView::SelectStatement(const ViewFill& /*fill*/) const {
    return BuildDoorsSelect(Text("common_outside"), Text("common_notDefined"));
}

std::string DoorsView::TimeZoneEntryOf(std::uint32_t id) const {
    for (const std::string& entry : m_timeZones) {
        if (ParseUnsignedAt(entry, 1, 10) == id)
            return entry;
    }
    // An unknown id shows the first entry, the not-defined one for id 0. For example, a door set
    // to a zone 7 that no longer exists shows not-defined, while setKept in MapRow still keeps 7.
    return m_timeZones.front();
}

void DoorsView::MapRow(const ResultRow& fields, MappedRow& row) const {
    LoadedDoor loaded;
    loaded.id = fields.Unsigned(0);
    // Kept for the save section, which passes it to IdOfCell when reading the trigger door cell.
    loaded.alternateTriggerDoorId = fields.Unsigned(19);
    // A cell whose text stands for more than one stored value keeps the value it was loaded with.
    const auto setKept = [&](int columnId, std::string text, std::int64_t value) {
        // Keep runs before the move, while text still holds the shown string.
        loaded.Keep(columnId, text, value);
        row.Set(columnId, std::move(text));
    };
    const auto yesNo = [&](int columnId, int field) {
        setKept(columnId, YesNoText(fields.Unsigned(field)), fields.Unsigned(field));
    };
    row.Set(DOORS_COL_ID, FormatDoorAddress(loaded.id));
    row.Set(DOORS_COL_NAME, fields.Text(1));
    row.Set(DOORS_COL_TYPE, DeviceTypeText(fields.Signed(2), loaded.id));
    row.Set(DOORS_COL_AREA_FROM,
            DoorAreaText(fields.Unsigned(3), fields.Text(4), fields.Unsigned(5), fields.Text(6)));
    row.Set(DOORS_COL_AREA_TO,
            DoorAreaText(fields.Unsigned(7), fields.Text(8), fields.Unsigned(9), fields.Text(10)));
    // Any nonzero value shows the '+' entry, so a stored 3 shows as enabled and 3 is kept.
    setKept(DOORS_COL_ANTIPASSBACK, kAntiPassBackChoices[fields.Unsigned(11) != 0 ? 1 : 0],
            fields.Unsigned(11));
    // A value past the end of the list, such as 4, shows an empty cell but is still kept.
    setKept(DOORS_COL_OPEN_IN_EMERGENCY,
            PositionalText(kEmergencyChoices.data(), kEmergencyChoices.size(), fields.Unsigned(12)),
            fields.Unsigned(12));
    yesNo(DOORS_COL_GUEST_REGISTER, 13);
    setKept(DOORS_COL_DENY_BY_INPUT_LINE,
            PositionalText(kInputLineChoices.data(), kInputLineChoices.size(), fields.Unsigned(14)),
            fields.Unsigned(14));
    setKept(DOORS_COL_FUNCTION_CODE, m_functions.EntryOf(fields.Unsigned(15)), fields.Unsigned(15));
    // Kept as loaded, so that the save section can tell whether the tape cell was changed.
    loaded.tapeText = fields.Text(16);
    row.Set(DOORS_COL_PRINTER_TAPE_LENGTH, loaded.tapeText);
    row.Set(DOORS_COL_NOTIFY_ON_TAPE_LESS_THAN, fields.Text(17));
    row.Set(DOORS_COL_IP_CAM_URL, fields.Text(18));
    row.Set(DOORS_COL_ALTERNATE_TRIGGER_DOOR_ID, m_doors->EntryOf(loaded.alternateTriggerDoorId));
    yesNo(DOORS_COL_ALTERNATE_TRIGGER_TWO_DOORS_MODE, 20);
    setKept(DOORS_COL_AUTO_OPEN_TIME_ZONE, TimeZoneEntryOf(fields.Unsigned(21)), fields.Unsigned(21));
    yesNo(DOORS_COL_AUTO_OPEN_START_BY_ACCESS, 22);
    setKept(DOORS_COL_CARDCODE_BITDEPTH, BitDepthText(fields.Signed(23)), fields.Signed(23));
    setKept(DOORS_COL_DOOR_SENSOR_POLARITY, kSensorPolarityChoices[fields.Unsigned(24) != 0 ? 1 : 0],
            fields.Unsigned(24));
    for (int index = 0; index < static_cast<int>(std::size(kTextColumns)); ++index) {
        const std::string& text = fields.Text(kFirstTextField + index);
        const int columnId = kTextColumns[index].columnId;
        // A camera id of "0" shows as an empty cell.
        row.Set(columnId, columnId == DOORS_COL_CAM_ID && text == "0" ? std::string() : text);
    }
    yesNo(DOORS_COL_AUTO_UPLOAD_ENABLED, 37);
    row.Set(DOORS_COL_MAP_TITLE, fields.Text(38));
    m_loaded->push_back(std::move(loaded));
    // The tag is the position counted from 1, so the first row gets tag 1, which
    // DoorsSaveSection::Loaded maps back to index 0.
    row.tag = static_cast<std::uint32_t>(m_loaded->size());
}

std::vector<ColumnEditor> DoorsView::Editors() const {
    const ColumnEditor tapeTypes = ColumnEditor::Choice(m_tapeTypes);
    if (!MayEditDoors()) {
        // Without the edit right, every column is read-only except the tape column at position 10,
        // so the tape choice stays available.
        std::vector<ColumnEditor> editors(Columns().size(), ColumnEditor::None());
        editors[10] = tapeTypes;
        return editors;
    }
    const std::vector<std::string> yesNo(g_yesNoChoices.begin(), g_yesNoChoices.end());
    // The positions follow Columns, so a column added there needs its editor at the same place
    // here.
    std::vector<ColumnEditor> editors{ColumnEditor::None(),
                                      ColumnEditor::Text(128, false, false),
                                      ColumnEditor::None(),
                                      ColumnEditor::Choice(m_areas),
                                      ColumnEditor::Choice(m_areas),
                                      ColumnEditor::Choice(Items(kAntiPassBackChoices)),
                                      ColumnEditor::Choice(Items(kEmergencyChoices)),
                                      ColumnEditor::Choice(yesNo),
                                      ColumnEditor::Choice(Items(kInputLineChoices)),
                                      ColumnEditor::Choice(m_functions.Entries()),
                                      tapeTypes,
                                      ColumnEditor::Text(100, true, false),
                                      ColumnEditor::TextOrChoice(256, false, false, {kCameraSuggestion}),
                                      ColumnEditor::Choice(m_doors->Entries()),
                                      ColumnEditor::Choice(yesNo),
                                      ColumnEditor::Choice(m_timeZones),
                                      ColumnEditor::Choice(yesNo),
                                      ColumnEditor::Choice(BitDepthChoices()),
                                      ColumnEditor::Choice(Items(kSensorPolarityChoices))};
    // The twelve text columns come next, then the upload switch and the map title, as in Columns.
    for (const TextColumn& column : kTextColumns)
        editors.push_back(ColumnEditor::Text(column.maxLength, column.digits, false));
    editors.push_back(ColumnEditor::Choice(yesNo));
    editors.push_back(ColumnEditor::Text(256, false, false));
    return editors;
}

std::unique_ptr<SaveSection> DoorsView::MakeSaveSection() const {
    // The section shares this view's loaded doors and its current door list, rather than copies of
    // them.
    return std::make_unique<DoorsSaveSection>(m_loaded, m_doors);
}
