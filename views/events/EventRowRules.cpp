/*
 * Maps one fetched event row into list cells, row flags and a sound file name, and decides whether
 * the row is shown at all. MapEventRow first filters by administrator rights, firm and
 * vehicle-count mode. It then moves the CVehicleCounter on, whose armed doors and running count
 * persist between rows, and finally fills the cell columns. Guest events take their door group,
 * firm and note from the guest fields, and user events from the user's.
 */
#include "views/events/EventRowRules.h"

#include "common/DoorAddress.h"
#include "platform/core/Cp1250.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"

#include <algorithm>

namespace {

// Field numbers of the select statement.
enum Field {
    // Positions follow the column order of BuildEventSelectStatement; fields 24 and 25 (license
    // plate and target firm) are fetched but not read here.
    kId = 0,
    kTime = 1,
    kDoorId = 2,
    kDoorName = 3,
    kEvent = 4,
    kEventLabel = 5,
    kFunctionCode = 6,
    kFunctionLabel = 7,
    kUserId = 8,
    kUserName = 9,
    kFirmId = 10,
    kFirmName = 11,
    kVehicleCount = 12,
    kCostCenter = 13,
    kUserDoorGroupId = 14,
    kDoorGroupName = 15,
    kDepartmentId = 16,
    kDepartmentName = 17,
    kWorkGroupId = 18,
    kWorkGroupName = 19,
    kNote = 20,
    kGuestId = 21,
    kGuestDoorGroupId = 22,
    kGuestName = 23,
    kGuestTargetPerson = 26,
    kGuestNote = 27,
    kGuestDoorGroupName = 28,
    kServer = 29,
    kGuestPaid = 30,
    kDisabled = 31,
    kCardCode = 32,
    kTargetPersonName = 33,
};

constexpr std::uint32_t kEventLoggedIn = 24;
constexpr std::uint32_t kEventLoggedOut = 25;
constexpr std::uint32_t kEventRed = 39;
constexpr std::uint32_t kEventVehicleArm = 43;
constexpr std::uint32_t kEventGreen = 84;
constexpr std::uint32_t kEventWithDoorGroup = 66;
constexpr const char* kNotAvailable = "<n/a>";

// `value` in decimal, with leading zeros to `width` digits.
std::string ZeroPadded(std::uint32_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    // ZeroPadded(7, 3) gives "007"; a value already as wide or wider, such as 1234 at width 3,
    // comes back unchanged.
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

// The number of continuation bytes a lead byte announces: 0 for ASCII, 1 to 3 for the two- to
// four-byte forms, and -1 for a continuation byte or any other lead.
int Utf8TrailCount(unsigned char lead) {
    if (lead < 0x80)
        return 0;
    if ((lead & 0xE0) == 0xC0)
        return 1;
    if ((lead & 0xF0) == 0xE0)
        return 2;
    if ((lead & 0xF8) == 0xF0)
        return 3;
    return -1;
}

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const int trail = Utf8TrailCount(static_cast<unsigned char>(text[i]));
        if (trail < 0 || text.size() - i < static_cast<std::size_t>(trail) + 1)
            return false;
        for (int k = 1; k <= trail; ++k)
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<std::size_t>(trail) + 1;
    }
    return true;
}

bool IsTaken(std::uint32_t event, std::uint32_t firmId, const EventRowContext& context) {
    // In vehicle-count mode only events 43, 24 and 25 are taken; after that, a row passes when it
    // has no firm, when the operator has no firm, or when the two firms match.
    const bool vehicleEvent =
        event == kEventVehicleArm || event == kEventLoggedIn || event == kEventLoggedOut;
    if (context.vehicleCountMode && !vehicleEvent)
        return false;
    return firmId == 0 || context.operatorFirmId == 0 || firmId == context.operatorFirmId;
}

std::string DoorText(const ResultRow& fields) {
    const std::uint32_t doorId = fields.Unsigned(kDoorId);
    return doorId == 0 ? fields.Text(kDoorName) : FormatDoorText(doorId, fields.Text(kDoorName));
}

// Red and the '!' label exclude each other through the else. The '!' label replaces any earlier
// flag with ROWFLAG_DELETE, and a guest row replaces everything here with ROWFLAG_CHANGED. So
// event 84 with a '*' label gives green plus amber, while any guest event gives only changed.
std::uint32_t RowFlags(std::uint32_t event, const std::string& label, bool guest) {
    std::uint32_t flags = 0;
    if (event == kEventGreen)
        flags |= ROWFLAG_GREEN;
    if (event == kEventRed)
        flags |= ROWFLAG_RED;
    else if (!label.empty() && label[0] == '!')
        flags = ROWFLAG_DELETE;
    if (!label.empty() && (label[0] == '*' || label[0] == '+'))
        flags |= ROWFLAG_AMBER;
    if (guest)
        flags = ROWFLAG_CHANGED;
    return flags;
}

bool NoteIsRaw(std::uint32_t event) {
    return event == 67 || event == 76 || event == 81 || event == 82;
}

std::string GuestNote(const ResultRow& fields) {
    std::string note = fields.Text(kGuestNote);
    const std::string eventNote = UndoDoubleEncodedNote(fields.Text(kNote));
    if (!eventNote.empty())
        note += (note.empty() ? "" : "; ") + eventNote;
    const std::uint32_t guestId = fields.Unsigned(kGuestId);
    const std::uint32_t targetPerson = fields.Unsigned(kGuestTargetPerson);
    // With a target person, the text gains that person's id and name before the note: guest 12
    // with target 5 gives "ID: 12; Fogadó személy: [5] <name>; Megjegyzés: ...".
    if (targetPerson != 0)
        return "ID: " + std::to_string(guestId) + "; Fogadó személy: [" + std::to_string(targetPerson) +
               "] " + fields.Text(kTargetPersonName) + "; Megjegyzés: " + note;
    return "ID: " + std::to_string(guestId) + "; Megjegyzés: " + note;
}

std::string IdOrName(std::uint32_t id, const std::string& name) {
    return id != 0 ? IdReferenceText(id, name) : name;
}

void SetReferenceCells(const ResultRow& fields, bool guest, EventRow& row) {
    row.cells.Set(EVENTLIST_COL_FUNCTION,
                  "[" + ZeroPadded(fields.Unsigned(kFunctionCode), 2) + "] " + fields.Text(kFunctionLabel));
    const std::uint32_t firmId = fields.Unsigned(kFirmId);
    row.cells.Set(EVENTLIST_COL_FIRM,
                  guest && firmId == 0 ? kNotAvailable : IdOrName(firmId, fields.Text(kFirmName)));
    row.cells.Set(EVENTLIST_COL_COST_CENTER, guest ? kNotAvailable : fields.Text(kCostCenter));
    // Guest rows take the guest's door group id and name, and user rows the user's; an id of 0
    // shows '<n/a>' with no id.
    const std::uint32_t doorGroupId = fields.Unsigned(guest ? kGuestDoorGroupId : kUserDoorGroupId);
    row.cells.Set(EVENTLIST_COL_DOORGROUP,
                  doorGroupId == 0 ? kNotAvailable
                                   : IdReferenceText(doorGroupId, fields.Text(guest ? kGuestDoorGroupName
                                                                                    : kDoorGroupName)));
    row.cells.Set(EVENTLIST_COL_DEPARTMENT,
                  guest ? kNotAvailable
                        : IdOrName(fields.Unsigned(kDepartmentId), fields.Text(kDepartmentName)));
    row.cells.Set(EVENTLIST_COL_WORKGROUP,
                  guest ? kNotAvailable
                        : IdOrName(fields.Unsigned(kWorkGroupId), fields.Text(kWorkGroupName)));
    row.cells.Set(EVENTLIST_COL_SERVER, fields.Text(kServer));
}

} // namespace

void CVehicleCounter::Reset() {
    m_count = -1;
    m_highest = 0;
    m_armed.reset();
}

CVehicleCounter::Step CVehicleCounter::Apply(std::uint32_t event, std::uint32_t doorId, int countField) {
    // Only the low byte of the door id picks the armed bit, so door ids that differ only above bit
    // 7 share one bit of the 256-bit set.
    const std::size_t door = doorId & 0xFFu;
    if (event == kEventVehicleArm) {
        m_armed.set(door);
        return Step::kArmed;
    }
    if (event != kEventLoggedIn && event != kEventLoggedOut)
        return Step::kNotCounted;
    if (!m_armed.test(door))
        return Step::kDropped;
    // The first counted event takes the count field as its starting value; later events step from
    // the running count, and logging out never goes below 0. For example, a field of 10 on the
    // first 24 gives 10, and a later 25 gives 9.
    if (event == kEventLoggedIn)
        m_count = m_count == -1 ? countField : m_count + 1;
    else
        m_count = m_count == -1 ? countField : std::max(m_count - 1, 0);
    m_highest = std::max(m_highest, m_count);
    m_armed.reset(door);
    return Step::kCounted;
}

std::string UndoDoubleEncodedNote(const std::string& linkText) {
    // Converting the link text back to Windows-1250 bytes recovers the UTF-8 bytes as stored; if
    // those bytes are not valid UTF-8, the text stays as read.
    std::string bytes = plat::Utf8ToCp1250(linkText);
    return IsValidUtf8(bytes) ? bytes : linkText;
}

EventRow MapEventRow(const ResultRow& fields, const EventRowContext& context, CVehicleCounter& vehicles) {
    EventRow row;
    row.eventId = fields.Unsigned(kId);
    row.event = fields.Unsigned(kEvent);
    row.doorId = fields.Unsigned(kDoorId);
    row.guestId = fields.Unsigned(kGuestId);
    row.guestPaid = fields.Unsigned(kGuestPaid) != 0;
    // Checked before the firm filter and the vehicle counter, so these events never move the
    // counter.
    if (!context.isAdminOperator && (row.event == 49 || row.event == 50)) {
        row.fate = EventRowFate::kHidden;
        return row;
    }
    if (!IsTaken(row.event, fields.Unsigned(kFirmId), context)) {
        row.fate = EventRowFate::kNotTaken;
        return row;
    }
    std::string vehicleCell = fields.Text(kVehicleCount);
    // Outside vehicle-count mode, the vehicle cell keeps the select's field. In that mode the cell
    // shows the running count after a counted step, and stays empty after an arm or any other
    // step.
    if (context.vehicleCountMode) {
        const CVehicleCounter::Step step =
            vehicles.Apply(row.event, row.doorId, fields.Signed(kVehicleCount));
        if (step == CVehicleCounter::Step::kDropped) {
            row.fate = EventRowFate::kDropped;
            return row;
        }
        vehicleCell = step == CVehicleCounter::Step::kCounted ? std::to_string(vehicles.Count()) : "";
    }
    const bool guest = row.guestId != 0;
    const std::string& label = fields.Text(kEventLabel);
    row.cells.Set(EVENTLIST_COL_DATETIME, fields.Text(kTime));
    row.cells.Set(EVENTLIST_COL_DOOR, DoorText(fields));
    row.cells.Set(EVENTLIST_COL_EVENT, "[" + ZeroPadded(row.event, 3) + "] " + label);
    row.cells.flags = RowFlags(row.event, label, guest);
    row.soundFile = (guest ? "_" : "") + ZeroPadded(row.event, 3) + ".wav";

    const std::uint32_t doorGroupId = fields.Unsigned(guest ? kGuestDoorGroupId : kUserDoorGroupId);
    // Event 66 counts as having a door group even with id 0, so its guest note and guest name are
    // shown.
    const bool hasDoorGroup = doorGroupId != 0 || row.event == kEventWithDoorGroup;
    std::string note;
    // User rows and guest events 67, 76, 81 and 82 show the raw note, turned green when it holds
    // "Megjegyzés: ". Other guest events show the built guest note only when they have a door
    // group, and an empty note otherwise.
    if (!guest || NoteIsRaw(row.event)) {
        note = fields.Text(kNote);
        if (note.find("Megjegyzés: ") != std::string::npos)
            row.cells.flags |= ROWFLAG_GREEN;
    } else if (hasDoorGroup) {
        note = GuestNote(fields);
    }
    row.cells.Set(EVENTLIST_COL_NOTE, note);

    const std::uint32_t userId = fields.Unsigned(kUserId);
    std::string user;
    if (userId == 0)
        user = fields.Text(kUserName);
    else if (guest)
        user = "[" + ZeroPadded(userId, 10) + ", " + std::to_string(fields.Unsigned(kCardCode)) + "] " +
               (hasDoorGroup ? fields.Text(kGuestName) : std::string());
    else
        user = IdReferenceText(userId, fields.Text(kUserName));
    row.cells.Set(EVENTLIST_COL_USER, user);
    SetReferenceCells(fields, guest, row);
    row.cells.Set(EVENTLIST_COL_NUM_VEHICLES_IN_PARKING_LOT, vehicleCell);
    if (fields.Unsigned(kDisabled) != 0)
        row.cells.flags |= ROWFLAG_DARK;
    return row;
}
