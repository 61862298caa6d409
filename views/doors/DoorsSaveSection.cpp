/*
 * Turns the edited rows of the doors view into SQL that deletes and updates doors. Each row is
 * matched through its tag to the LoadedDoor that MapRow kept for it, which gives the door id and
 * the stored values of cells whose text stands for more than one value. For each written row,
 * ReadBeforeWrite runs first and leaves the stored tape length in m_storedTape. WriteStatements
 * then compares it to decide on the tape event and the tape column. m_tapesNotStored collects
 * doors across rows until AfterSave reports them.
 */
#include "views/doors/DoorsSaveSection.h"

#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "common/TextFormat.h"
#include "platform/core/NumberText.h"
#include "views/doors/DoorCellTexts.h"
#include "views/doors/DoorsStatements.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"

namespace {

std::string DeleteErrorText(const ListRow& row) {
    return "Hiba történt a(z) " + row.Text(DOORS_COL_ID) + " azonosítójú ajtó törlése közben (QUERY)!";
}

std::string UpdateErrorText(const ListRow& row) {
    return "Hiba történt a(z) " + row.Text(DOORS_COL_ID) + " azonosítójú ajtó módosítása közben (QUERY)!";
}

std::string GoneText(const ListRow& row) {
    return GoneRecordText(row.Text(DOORS_COL_ID) + " azonosítójú ajtó");
}

constexpr const char* kTable = "doors";

std::uint32_t Digit(const ListRow& row, int columnId) {
    // Reads one digit from position 1, matching choice texts such as "[2] ...".
    return ParseUnsignedAt(row.Text(columnId), 1, 1);
}

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // A cell of only blanks gives an empty URL; without this check, find_last_not_of would return
    // npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::uint32_t TapeOf(const ListRow& row) {
    return plat::LeadingUint32(TapeDigits(row.Text(DOORS_COL_PRINTER_TAPE_LENGTH)));
}

std::string OperatorPerson() {
    // Falls back to the login name when no person name is known.
    return g_operatorPersonName != kNotAvailable ? g_operatorPersonName : g_operatorName;
}

} // namespace

const LoadedDoor* DoorsSaveSection::Loaded(const ListRow& row) const {
    const std::uint32_t tag = row.Tag();
    // Tags count from 1, so a tag of 0 or one past the loaded doors means the row has no
    // LoadedDoor.
    return tag != 0 && tag <= m_loaded->size() ? &(*m_loaded)[tag - 1] : nullptr;
}

std::uint32_t DoorsSaveSection::DoorIdOf(const ListRow& row) const {
    const LoadedDoor* loaded = Loaded(row);
    // Without a loaded door, the id is read back from the address text in the ID column.
    return loaded != nullptr ? loaded->id : ReadDoorAddress(row.Text(DOORS_COL_ID));
}

RowStatements DoorsSaveSection::DeleteStatements(const ListRow& row) {
    const std::uint32_t id = DoorIdOf(row);
    RowStatements deletion;
    deletion.errorText = DeleteErrorText(row);
    deletion.goneText = GoneText(row);
    // An id of 0 yields no statement, only the texts; the delete runs only while the door still
    // exists.
    if (id != 0)
        deletion.statements.push_back(
            SaveStatement::Audited(BuildDoorDelete(id)).OnExistingRecord(BuildRowGuardById(kTable, id)));
    return deletion;
}

bool DoorsSaveSection::ReadBeforeWrite(const ListRow& row, SaveContext& context) {
    std::optional<std::string> stored;
    const ISqlSession::ReadResult result =
        context.session.Read(BuildStoredTapeRead(DoorIdOf(row)), [&](const ResultRow& fields) {
            // Only the first result row is taken.
            if (!stored)
                stored = fields.Text(0);
        });
    // Cleared after every read, so a value from an earlier row never carries over when this read
    // fails.
    m_storedTape.reset();
    if (result != ISqlSession::ReadResult::kRead) {
        const LoadedDoor* loaded = Loaded(row);
        // The row is still written. The door is listed only when its tape cell differs from the
        // loaded text, for example 18000 chosen over a loaded 10000, because an untouched tape
        // loses nothing.
        if (loaded == nullptr || row.Text(DOORS_COL_PRINTER_TAPE_LENGTH) != loaded->tapeText)
            m_tapesNotStored.push_back(row.Text(DOORS_COL_ID));
        return true;
    }
    if (!stored) {
        // The read worked but found no row, so the door has been deleted meanwhile and this row
        // fails.
        context.messages.ShowError(GoneText(row));
        return false;
    }
    m_storedTape = plat::LeadingUint32(*stored);
    return true;
}

RowStatements DoorsSaveSection::WriteStatements(const ListRow& row) {
    const LoadedDoor* loaded = Loaded(row);
    // For a row without a loaded door, kept gives the cell's reading. Otherwise it leaves the
    // choice to LoadedDoor::ValueOf, given the column, its text and that reading.
    const auto kept = [&](int columnId, std::int64_t fromCell) {
        return loaded != nullptr ? loaded->ValueOf(columnId, row.Text(columnId), fromCell) : fromCell;
    };
    const auto keptNumber = [&](int columnId, std::uint32_t fromCell) {
        return static_cast<std::uint32_t>(kept(columnId, fromCell));
    };
    const std::uint32_t id = DoorIdOf(row);
    DoorValues values;
    values.name = row.Text(DOORS_COL_NAME);
    // The area choices begin with "[ID] ", so the id is read from position 1.
    values.areaFrom = ParseUnsignedAt(row.Text(DOORS_COL_AREA_FROM), 1, 10);
    values.areaTo = ParseUnsignedAt(row.Text(DOORS_COL_AREA_TO), 1, 10);
    values.antiPassBack =
        keptNumber(DOORS_COL_ANTIPASSBACK, row.Text(DOORS_COL_ANTIPASSBACK).starts_with('+') ? 1 : 0);
    values.emergencyOpening =
        keptNumber(DOORS_COL_OPEN_IN_EMERGENCY, Digit(row, DOORS_COL_OPEN_IN_EMERGENCY));
    values.guestEntry = keptNumber(DOORS_COL_GUEST_REGISTER, Digit(row, DOORS_COL_GUEST_REGISTER));
    values.denyOnInput = keptNumber(DOORS_COL_DENY_BY_INPUT_LINE, Digit(row, DOORS_COL_DENY_BY_INPUT_LINE));
    values.baseFunctionCode =
        keptNumber(DOORS_COL_FUNCTION_CODE, ParseUnsignedAt(row.Text(DOORS_COL_FUNCTION_CODE), 1, 10));
    values.printerTapeLengthInMm = TapeOf(row);
    values.printerTapeAlertUnderMm = plat::LeadingUint32(row.Text(DOORS_COL_NOTIFY_ON_TAPE_LESS_THAN));
    values.ipCamUrl = Trimmed(row.Text(DOORS_COL_IP_CAM_URL));
    // The loaded trigger door, or 0 for a row that was not loaded, is handed to IdOfCell alongside
    // the cell text.
    values.alternateTriggerDoorId = m_doors->IdOfCell(row.Text(DOORS_COL_ALTERNATE_TRIGGER_DOOR_ID),
                                                      loaded != nullptr ? loaded->alternateTriggerDoorId : 0);
    values.alternateTriggerTwoDoorsMode = keptNumber(DOORS_COL_ALTERNATE_TRIGGER_TWO_DOORS_MODE,
                                                     Digit(row, DOORS_COL_ALTERNATE_TRIGGER_TWO_DOORS_MODE));
    values.autoOpenTimeZone = keptNumber(DOORS_COL_AUTO_OPEN_TIME_ZONE,
                                         ParseUnsignedAt(row.Text(DOORS_COL_AUTO_OPEN_TIME_ZONE), 1, 10));
    values.autoOpenStartByAccess =
        keptNumber(DOORS_COL_AUTO_OPEN_START_BY_ACCESS, Digit(row, DOORS_COL_AUTO_OPEN_START_BY_ACCESS));
    // Signed, so it is cast back from kept's 64-bit value rather than going through keptNumber.
    values.cardCodeBitDepth = static_cast<std::int32_t>(
        kept(DOORS_COL_CARDCODE_BITDEPTH, ReadBitDepth(row.Text(DOORS_COL_CARDCODE_BITDEPTH))));
    values.doorSensorPolarity =
        keptNumber(DOORS_COL_DOOR_SENSOR_POLARITY, Digit(row, DOORS_COL_DOOR_SENSOR_POLARITY));
    // Relies on the twelve text columns having consecutive ids from DOORS_COL_DOOR_OPEN_MESSAGE,
    // in the order of kDoorTextFields.
    for (std::size_t index = 0; index < values.texts.size(); ++index)
        values.texts[index] = row.Text(DOORS_COL_DOOR_OPEN_MESSAGE + static_cast<int>(index));
    values.autoUploadEnabled =
        keptNumber(DOORS_COL_AUTO_UPLOAD_ENABLED, Digit(row, DOORS_COL_AUTO_UPLOAD_ENABLED));
    values.mapTitle = row.Text(DOORS_COL_MAP_TITLE);

    RowStatements writing;
    writing.errorText = UpdateErrorText(row);
    writing.goneText = GoneText(row);
    // An unknown stored tape writes neither the tape nor its event.
    const bool tapeChanged = m_storedTape && values.printerTapeLengthInMm != *m_storedTape;
    if (tapeChanged) {
        writing.statements.push_back(SaveStatement::Audited(
            BuildTapeChangeEvent(id, OperatorPerson(), TapeDigits(row.Text(DOORS_COL_PRINTER_TAPE_LENGTH)))));
    }
    // The update always comes after the event; withTape leaves the stored tape as it is when it
    // did not change or was unknown.
    writing.statements.push_back(SaveStatement::Audited(BuildDoorUpdate(values, id, tapeChanged)));
    // The guard is set on the first statement, which is the event when the tape changed and the
    // update otherwise.
    writing.statements.front().rowGuard = BuildRowGuardById(kTable, id);
    return writing;
}

bool DoorsSaveSection::FinishOnSlot(SaveContext& context) {
    // Whatever the rows were; the results are not examined.
    for (const std::string& refresh : {BuildEmergencyActionRefresh(), BuildAutoOpenActionRefresh()}) {
        // Each refresh is followed by its own audit record.
        context.session.Execute(refresh);
        context.session.Execute(BuildAuditQuery(refresh));
    }
    return true;
}

void DoorsSaveSection::AfterSave(SaveContext& context) {
    // The main window's door lists are read again before any tape message is shown.
    context.neighbours.ReloadDoorLists();
    // Told after the closing notice, which would hide it.
    for (const std::string& door : m_tapesNotStored)
        context.messages.ShowError("A(z) " + door + kTapeNotStoredText);
}
