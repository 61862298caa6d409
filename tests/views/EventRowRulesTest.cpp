/*
 * Checks MapEventRow, which turns one select row and an EventRowContext into a fate, row flags, a
 * sound file and text cells. A CVehicleCounter carries per-door state from row to row.
 * UndoDoubleEncodedNote is checked on its own. EventFields gives a full row as the statement
 * yields it for a plain user's event and lets each case overwrite a few fields by index, and Cell
 * reads a cell back.
 */
#include "views/events/EventRowRules.h"

#include "platform/core/Cp1250.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

// A select row with the fields a case names; the rest as the statement gives them for a plain
// user's event.
ResultRow EventFields(std::initializer_list<std::pair<int, std::string>> set) {
    // As the cases use them: 2 door id, 3 door name, 4 event code, 5 event label, 8 and 9 user id
    // and name, 10 and 11 firm id and name, 12 the vehicle count, 20 the note, 21 the ID in a
    // guest's note, 22 the door group id and 23 the guest name. Then 26 and 33 are the target
    // person's id and name, 27 the remark, 28 the door group name, 31 the disabled mark, and 32
    // the number after a guest's user id.
    std::vector<std::string> fields = {"1",     "2026-12-14 08:00:00",
                                       "0",     "<n/a>",
                                       "12",    "Belépés",
                                       "0",     "Nincs",
                                       "0",     "<n/a>",
                                       "0",     "<n/a>",
                                       "",      "",
                                       "0",     "<n/a>",
                                       "0",     "<n/a>",
                                       "0",     "<n/a>",
                                       "",      "0",
                                       "0",     "",
                                       "",      "",
                                       "",      "",
                                       "<n/a>", "srv1",
                                       "0",     "0",
                                       "0",     "<n/a>"};
    for (const auto& [index, text] : set)
        fields[static_cast<std::size_t>(index)] = text;
    return ResultRow(fields);
}

std::string Cell(const EventRow& row, int columnId) {
    const std::string* text = row.cells.Find(columnId);
    // Gives "<unset>" for a missing cell so it is told apart from an empty one, as in the guest
    // case that expects an empty note.
    return text != nullptr ? *text : "<unset>";
}

struct RowCase {
    const char* what;
    ResultRow fields;
    EventRowContext context;
    EventRowFate fate;
    std::uint32_t flags;
    const char* sound;
    std::vector<std::pair<int, std::string>> cells;
};

TEST(EventRowRules, RowAlgorithm) {
    // The administrator context; its third value is false here and true in the vehicle test.
    const EventRowContext admin{true, 0, false};
    // An operator bound to firm 7 takes rows of firm 7 or of no firm, but not of firm 8, and event
    // 49 is hidden from it.
    const EventRowContext firm7{false, 7, false};
    // Ids come out zero-padded: user 42 as [0000000042], firm 7 as [0000000007] and event 12 as
    // [012] with the sound 012.wav. For colours, 84 is green, 39 is red even over a '!' label, '!'
    // marks for delete, '*' is amber, the remark note is green and field 31 set to 1 is dark. Rows
    // with a guest ID in field 21 end ROWFLAG_CHANGED whatever their label, and their sound gets a
    // leading '_'.
    const RowCase cases[] = {
        {"a user's event at a door",
         EventFields({{2, "518"}, {3, "Főkapu"}, {8, "42"}, {9, "Kiss Anna"}, {10, "7"}, {11, "Acme"}}),
         firm7,
         EventRowFate::kShown,
         0,
         "012.wav",
         {{EVENTLIST_COL_DOOR, "[0001/006/00] Főkapu"},
          {EVENTLIST_COL_EVENT, "[012] Belépés"},
          {EVENTLIST_COL_USER, "[0000000042] Kiss Anna"},
          {EVENTLIST_COL_FIRM, "[0000000007] Acme"},
          {EVENTLIST_COL_DEPARTMENT, "<n/a>"}}},
        {"another firm's event is not taken",
         EventFields({{10, "8"}}),
         firm7,
         EventRowFate::kNotTaken,
         0,
         "",
         {}},
        {"an event without a firm is taken",
         EventFields({{10, "0"}}),
         firm7,
         EventRowFate::kShown,
         0,
         "012.wav",
         {{EVENTLIST_COL_FIRM, "<n/a>"}, {EVENTLIST_COL_DOOR, "<n/a>"}}},
        {"49 is hidden from an operator", EventFields({{4, "49"}}), firm7, EventRowFate::kHidden, 0, "", {}},
        {"50 is shown to the administrator",
         EventFields({{4, "50"}}),
         admin,
         EventRowFate::kShown,
         0,
         "050.wav",
         {}},
        {"84 is green", EventFields({{4, "84"}}), admin, EventRowFate::kShown, ROWFLAG_GREEN, "084.wav", {}},
        {"39 is red even with a '!' label",
         EventFields({{4, "39"}, {5, "!Riasztás"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_RED,
         "039.wav",
         {}},
        {"a '!' label marks the row",
         EventFields({{5, "!Tamper"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_DELETE,
         "012.wav",
         {}},
        {"a '*' label is amber",
         EventFields({{5, "*Figyelem"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_AMBER,
         "012.wav",
         {}},
        {"a note naming a remark turns green",
         EventFields({{20, "Megjegyzés: kulcs"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_GREEN,
         "012.wav",
         {{EVENTLIST_COL_NOTE, "Megjegyzés: kulcs"}}},
        {"a disabled event is dark",
         EventFields({{31, "1"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_DARK,
         "012.wav",
         {}},
        {"a guest's event ends changed whatever its label",
         EventFields({{5, "+Vendég"},
                      {8, "90"},
                      {21, "5"},
                      {22, "3"},
                      {23, "Vendég Béla"},
                      {27, "VIP"},
                      {28, "Uszoda"},
                      {32, "123456"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_CHANGED,
         "_012.wav",
         {{EVENTLIST_COL_USER, "[0000000090, 123456] Vendég Béla"},
          {EVENTLIST_COL_NOTE, "ID: 5; Megjegyzés: VIP"},
          {EVENTLIST_COL_DOORGROUP, "[0000000003] Uszoda"},
          {EVENTLIST_COL_FIRM, "<n/a>"},
          {EVENTLIST_COL_COST_CENTER, "<n/a>"}}},
        {"a guest's note with its target person and the event's own note",
         EventFields({{8, "90"},
                      {21, "5"},
                      {22, "3"},
                      {26, "77"},
                      {33, "Nagy Pál"},
                      {27, "VIP"},
                      {20, plat::Cp1250ToUtf8("Érkezés")}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_CHANGED,
         "_012.wav",
         {{EVENTLIST_COL_NOTE, "ID: 5; Fogadó személy: [77] Nagy Pál; Megjegyzés: VIP; Érkezés"}}},
        {"a guest without a door group has no note and no name",
         EventFields({{8, "90"}, {21, "5"}, {23, "Vendég Béla"}, {20, "x"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_CHANGED,
         "_012.wav",
         {{EVENTLIST_COL_NOTE, ""}, {EVENTLIST_COL_USER, "[0000000090, 0] "}}},
        {"guest event 67 keeps the event's note",
         EventFields({{4, "67"}, {21, "5"}, {22, "3"}, {20, "raw"}}),
         admin,
         EventRowFate::kShown,
         ROWFLAG_CHANGED,
         "_067.wav",
         {{EVENTLIST_COL_NOTE, "raw"}}},
    };
    // A guest note joins the ID, the target person when field 26 is set, the remark and the
    // event's own note with "; ", undoing the last one's double encoding. With door group 0 the
    // note and the guest's name stay empty, and event 67 keeps the raw note.
    for (const RowCase& c : cases) {
        // A new counter per case keeps vehicle state from passing between cases.
        CVehicleCounter vehicles;
        const EventRow row = MapEventRow(c.fields, c.context, vehicles);
        EXPECT_EQ(row.fate, c.fate) << c.what;
        // Rows not shown carry no cells or flags worth checking, so only their fate is compared.
        if (c.fate != EventRowFate::kShown)
            continue;
        EXPECT_EQ(row.cells.flags, c.flags) << c.what;
        EXPECT_EQ(row.soundFile, c.sound) << c.what;
        for (const auto& [columnId, text] : c.cells)
            EXPECT_EQ(Cell(row, columnId), text) << c.what << ", column " << columnId;
    }
}

// In vehicle mode only events 43, 24 and 25 are taken. A 43 shows with an empty count and lets one
// following 24 or 25 at the same door through; one without an unused 43 before it is dropped. The
// first such row takes its count from field 12 and later ones run on from it, 24 adding one and 25
// taking one off but never below 0. So the third case shows 1, 0, 0 and 1, with highest 1.
TEST(EventRowRules, VehicleCountMode) {
    struct Step {
        std::uint32_t event;
        std::uint32_t door;
        int countField;
        EventRowFate fate;
        const char* cell;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int highest;
    };
    const Case cases[] = {
        {"43, 24, 24 at one door counts once",
         {{43, 1, 0, EventRowFate::kShown, ""},
          {24, 1, 10, EventRowFate::kShown, "10"},
          {24, 1, 11, EventRowFate::kDropped, ""}},
         10},
        {"43, 25 with count 0 stays 0",
         {{43, 2, 0, EventRowFate::kShown, ""}, {25, 2, 0, EventRowFate::kShown, "0"}},
         0},
        {"the count runs on from the first field and never below 0",
         {{43, 1, 0, EventRowFate::kShown, ""},
          {25, 1, 1, EventRowFate::kShown, "1"},
          {43, 1, 0, EventRowFate::kShown, ""},
          {25, 1, 9, EventRowFate::kShown, "0"},
          {43, 1, 0, EventRowFate::kShown, ""},
          {25, 1, 9, EventRowFate::kShown, "0"},
          {43, 1, 0, EventRowFate::kShown, ""},
          {24, 1, 9, EventRowFate::kShown, "1"}},
         1},
        {"doors are told apart by their low 8 bits",
         {{43, 0x105, 0, EventRowFate::kShown, ""},
          {24, 0x205, 3, EventRowFate::kShown, "3"},
          {24, 0x006, 3, EventRowFate::kDropped, ""}},
         3},
        {"other events are not taken", {{12, 1, 0, EventRowFate::kNotTaken, ""}}, 0},
    };
    for (const Case& c : cases) {
        CVehicleCounter vehicles;
        vehicles.Reset();
        // Administrator context with vehicle counting on for every step of every case.
        const EventRowContext context{true, 0, true};
        for (const Step& step : c.steps) {
            // Doors pair up by their low 8 bits: 0x105 and 0x205 both end in 0x05, while 0x006 has
            // no 43 before it, so its 24 is dropped.
            const EventRow row = MapEventRow(EventFields({{2, std::to_string(step.door)},
                                                          {4, std::to_string(step.event)},
                                                          {12, std::to_string(step.countField)}}),
                                             context, vehicles);
            EXPECT_EQ(row.fate, step.fate) << c.what << ", event " << step.event;
            if (row.fate == EventRowFate::kShown) {
                EXPECT_EQ(Cell(row, EVENTLIST_COL_NUM_VEHICLES_IN_PARKING_LOT), step.cell) << c.what;
            }
        }
        // Highest keeps the largest count shown over the case, 10 when the count came straight
        // from field 12.
        EXPECT_EQ(vehicles.Highest(), c.highest) << c.what;
    }
}

// Each pair is the text as the link gives it and the text expected back; Cp1250ToUtf8 builds the
// first from the second to make the double encoding.
TEST(EventRowRules, GuestNotesComeBackAsWritten) {
    const std::pair<std::string, std::string> cases[] = {
        // UTF-8 bytes read as Windows-1250 by the link.
        {plat::Cp1250ToUtf8("Érkezett, kulcs: ő"), "Érkezett, kulcs: ő"},
        {plat::Cp1250ToUtf8("Árvíztűrő tükörfúrógép"), "Árvíztűrő tükörfúrógép"},
        {"plain ASCII", "plain ASCII"},
        // Not such a note (its bytes are no UTF-8): kept as the link gave it.
        {"Érkezett", "Érkezett"},
        {"", ""},
    };
    for (const auto& [linkText, written] : cases)
        EXPECT_EQ(UndoDoubleEncodedNote(linkText), written) << linkText;
}

} // namespace
