#pragma once

#include "views/frame/ResultRow.h"
#include "views/frame/ViewColumn.h"

#include <bitset>
#include <cstdint>
#include <string>

// Who is looking and how the load runs: what decides which event rows are shown and how.
struct EventRowContext {
    bool isAdminOperator = false;
    // 0: the operator belongs to no firm and sees every firm's events.
    std::uint32_t operatorFirmId = 0;
    bool vehicleCountMode = false;
};

// The vehicle-count mode's running count (Shift held at the rebuild): an event 43 arms its door, the
// next 24 or 25 at that door counts one vehicle in or out; 24 and 25 at a door not armed are dropped.
class CVehicleCounter {
public:
    enum class Step { kNotCounted, kArmed, kCounted, kDropped };

    void Reset();
    Step Apply(std::uint32_t event, std::uint32_t doorId, int countField);
    // The count after the last kCounted step; -1 before the first.
    int Count() const { return m_count; }
    // The highest count of the load so far (0 before any), for the closing row.
    int Highest() const { return m_highest; }
    void StartLoad() { m_highest = 0; }

private:
    int m_count = -1;
    int m_highest = 0;
    std::bitset<256> m_armed;
};

// What becomes of one fetched row.
enum class EventRowFate {
    kShown,
    // Outside the operator's firm, or not a vehicle event in vehicle-count mode: counted for the
    // progress but not shown.
    kNotTaken,
    // Events 49 and 50 for an operator other than the administrator: neither shown nor counted.
    kHidden,
    // A vehicle event at a door that was not armed: not shown.
    kDropped,
};

// One mapped event row: its cells (all but the row number, which the list gives), its flags, the
// sound it plays and the facts the guest panels decide on.
struct EventRow {
    EventRowFate fate = EventRowFate::kShown;
    MappedRow cells;
    // "012.wav" for a user's event 12, "_012.wav" for a guest's.
    std::string soundFile;
    std::uint32_t eventId = 0;
    std::uint32_t event = 0;
    std::uint32_t doorId = 0;
    std::uint32_t guestId = 0;
    bool guestPaid = false;
};

// The text the server keeps in a guest event's note is UTF-8 bytes that the link read as
// Windows-1250; this gives the note back as written (the text unchanged when it was no such note).
std::string UndoDoubleEncodedNote(const std::string& linkText);

// The row algorithm of the event list: one row of the select statement (34 fields) into cells,
// flags and sound, with the vehicle count moved on.
EventRow MapEventRow(const ResultRow& fields, const EventRowContext& context, CVehicleCounter& vehicles);
