/*
 * Tests the doors view and its helpers with no server behind them: cell texts for device types,
 * bit depths, tape types, function codes and door addresses, then rows mapped from fill fields and
 * saved through a harness that records every statement. LoadedView prepares a DoorsView from
 * canned list answers and maps field vectors built by DoorFields into rows. WrittenValues gives
 * what a save of such an unchanged row writes. The save tests build their expected statements with
 * the same builders the save section uses, and RunSaveCase compares statement order, messages and
 * questions. Several tests set the language table, operator names or edit rights as globals before
 * they run.
 */
#include "views/doors/DoorsView.h"

#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/doors/DoorCellTexts.h"
#include "views/doors/DoorsSaveSection.h"
#include "views/doors/DoorsStatements.h"
#include "views/doors/FunctionCodeList.h"
#include "views/frame/DoorChoiceList.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

// A row with pending edits, which a save writes as an update.
constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
// A row marked for deletion, which a save deletes under the id it was loaded with.
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;
// Shown as "[0003/012/01]": the third argument is the first group of the text, the first argument
// the second and the second argument the third.
const std::uint32_t kDoor = PackDoorId(12, 1, 3, 0);
// The same address with the further bits 22-31 set.
const std::uint32_t kHighDoor = PackDoorId(12, 1, 3, 0x3FF);
// The door the fill's door list answers with as "Hátsó"; it shows as "[0001/002/00] Hátsó". Its
// bits 22-31 are set, so only its listed id carries them.
const std::uint32_t kAlternate = PackDoorId(2, 0, 1, 0x155);

// In the harness output every written statement is followed by its audit record, which carries
// this prefix.
std::string Audit(const std::string& statement) {
    return "audit: " + statement;
}

// Type 24 shows a camera id worked out from the address, type 25 an IO channel, and type 2 a
// reader name picked by the address's third group: 1 and 3 give "<wiegand>", 2 gives the Soyal
// reader.
TEST(DoorCellTexts, DeviceTypes) {
    const std::tuple<int, std::uint32_t, std::string> cases[] = {
        {24, PackDoorId(5, 0, 2, 0), "Barrier camera [ID: 9]"},
        {25, PackDoorId(3, 0, 0, 0), "Korvanta NBKQ IO [IN/OUT CH3]"},
        {25, PackDoorId(4, 1, 0, 0), "Korvanta NBKQ IO [IN/OUT CH4]"},
        {25, PackDoorId(7, 0, 0, 0), "Korvanta NBKQ IO [OUT CH7]"},
        {2, PackDoorId(1, 1, 0, 0), "<wiegand>"},
        {2, PackDoorId(1, 3, 0, 0), "<wiegand>"},
        {2, PackDoorId(1, 2, 0, 0), "Soyal AR-721H"},
        {24, PackDoorId(1, 1, 0, 0), "Barrier camera [ID: 1]"},
    };
    for (const auto& [type, door, text] : cases)
        EXPECT_EQ(DeviceTypeText(type, door), text) << type << " " << door;
}

// Depths 0 and 40 show as 32. Unsupported depths such as 12, 31 or -3 show an empty cell, and an
// empty cell reads back as 0.
TEST(DoorCellTexts, BitDepthShownAndReadBack) {
    const std::tuple<std::int32_t, std::string, std::int32_t> cases[] = {
        {0, "32 (Wiegand 34)", 32},
        {24, "24 (Wiegand 26)", 24},
        {32, "32 (Wiegand 34)", 32},
        {40, "32 (Wiegand 34)", 32},
        {12, "", 0},
        {31, "", 0},
        {-3, "", 0},
    };
    for (const auto& [depth, text, readBack] : cases) {
        EXPECT_EQ(BitDepthText(depth), text) << depth;
        EXPECT_EQ(ReadBitDepth(text), readBack) << depth;
    }
    // The choices are indexed by depth minus one: index 23 is depth 24 and index 31 is depth 32.
    // Only those two are filled, so 30 of the 32 are empty.
    const std::vector<std::string> choices = BitDepthChoices();
    ASSERT_EQ(choices.size(), 32u);
    EXPECT_EQ(choices[23], "24 (Wiegand 26)");
    EXPECT_EQ(choices[31], "32 (Wiegand 34)");
    EXPECT_EQ(std::count(choices.begin(), choices.end(), std::string()), 30);
}

// The server's setting is split on ';' and read only up to its first empty entry. A trailing ';'
// therefore drops nothing, while a leading ';' leaves no types at all.
TEST(DoorCellTexts, TapeTypesOfTheServersSetting) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"10000 (30 mm);18000 (40 mm);", {"10000 (30 mm)", "18000 (40 mm)"}},
        {"10000 (30 mm);;18000 (40 mm)", {"10000 (30 mm)"}},
        {"12000", {"12000"}},
        {"", {}},
        {";12000", {}},
    };
    for (const auto& [value, types] : cases)
        EXPECT_EQ(ParseTapeTypes(value), types) << value;
    // TapeDigits keeps the leading run of digits, so a text that starts with anything else gives
    // an empty string.
    EXPECT_EQ(TapeDigits("18000 (40 mm átmérő)"), "18000");
    EXPECT_EQ(TapeDigits("x18000"), "");
}

// Codes are found by their own number, so a gap in the server's codes shifts no label.
TEST(DoorCellTexts, FunctionCodesByCode) {
    // Codes 256 and 0 have fixed entries. A code that was never added, such as 2, or whose label
    // is the hidden one, such as 4, has an empty entry. Listed codes are shown with their number
    // padded to ten digits.
    FunctionCodeList codes;
    codes.Add(1, "Belépés");
    codes.Add(3, "Kilépés");
    codes.Add(4, "<rejtett>");
    const std::pair<std::uint32_t, std::string> cases[] = {
        {256, "[0000000256] [olvasó funkciógombjai szerinti működés]"},
        {0, "[0000000000] [nem része a munkaidő nyilvántartásnak]"},
        {1, "[0000000001] Belépés"},
        {3, "[0000000003] Kilépés"},
        {2, ""},
        {4, ""},
        {900, ""},
    };
    for (const auto& [code, entry] : cases)
        EXPECT_EQ(codes.EntryOf(code), entry) << code;
    // Five entries in all, the last of them empty.
    EXPECT_EQ(codes.Entries().size(), 5u);
    EXPECT_EQ(codes.Entries()[4], "");
}

// The address text pads its groups to 4, 3 and 2 digits, and reading it back ignores the name that
// follows the bracket.
TEST(DoorChoiceList, AddressTextAndId) {
    const std::pair<std::uint32_t, std::string> cases[] = {
        {PackDoorId(12, 1, 3, 0), "[0003/012/01]"},
        {PackDoorId(255, 15, 1023, 0), "[1023/255/15]"},
        {PackDoorId(0, 0, 0, 0), "[0000/000/00]"},
    };
    for (const auto& [id, text] : cases) {
        EXPECT_EQ(FormatDoorAddress(id), text);
        EXPECT_EQ(ReadDoorAddress(text + " név"), id) << text;
    }
    // The further bits cannot be read from the text, only from the entry's id.
    EXPECT_EQ(ReadDoorAddress(FormatDoorAddress(kHighDoor)), kDoor);
    // Both doors share one address and one name, so the cell text alone cannot tell them apart.
    // IdOfCell keeps the id the row was loaded with when that id's entry matches the cell. With 0
    // as the loaded id it takes the first entry added with that text, here kHighDoor.
    DoorChoiceList doors("[0000/000/00] none");
    doors.Add(kHighDoor, "Kapu");
    doors.Add(kDoor, "Kapu");
    EXPECT_EQ(doors.IdOfCell("[0003/012/01] Kapu", kDoor), kDoor);
    EXPECT_EQ(doors.IdOfCell("[0003/012/01] Kapu", kHighDoor), kHighDoor);
    EXPECT_EQ(doors.IdOfCell("[0003/012/01] Kapu", 0), kHighDoor);
    // The none entry reads as 0 whatever the row was loaded with, and an id that is not listed
    // shows as the none entry.
    EXPECT_EQ(doors.IdOfCell("[0000/000/00] none", kHighDoor), 0u);
    EXPECT_EQ(doors.EntryOf(77), "[0000/000/00] none");
    EXPECT_EQ(doors.IdOfCell("[0000/000/00] none", 77), 0u) << "a door no longer listed reads as none";
}

// The fields of the fill statement for a door; `changes` replaces some of them.
std::vector<std::string> DoorFields(std::uint32_t id, const std::map<int, std::string>& changes = {}) {
    // Index 0 is the id and 1 the name. Indices 11 to 15 are anti-passback, emergency opening,
    // guest entry, deny on input and function code. 16 is the tape and 17 the tape alert, 18 the
    // camera URL, 19 the alternate door, 21 the time zone, 22 start by access, 23 the bit depth
    // and 24 the door sensor polarity.
    std::vector<std::string> fields = {std::to_string(id),
                                       "Főbejárat",
                                       "2",
                                       "4",
                                       "Raktár",
                                       "0",
                                       "common_notDefined",
                                       "0",
                                       "common_outside",
                                       "0",
                                       "common_notDefined",
                                       "1",
                                       "1",
                                       "0",
                                       "2",
                                       "3",
                                       "18000",
                                       "500",
                                       " http://kamera/ ",
                                       std::to_string(kAlternate),
                                       "0",
                                       "9",
                                       "1",
                                       "24",
                                       "0"};
    // Twelve texts follow at indices 25 to 36. WrittenValues expects the last of them, "0", to be
    // written as an empty text.
    for (const char* text : {"nyitva", "zárva", "feltörve", "nyitva maradt", "30", "riasztás",
                             "riasztás vége", "szabotázs", "szabotázs vége", "1", "/dev/ttyS0", "0"})
        fields.emplace_back(text);
    // Index 37 is auto upload and index 38 the map title, the last field.
    fields.emplace_back("1");
    fields.emplace_back("Térkép");
    // Each change replaces the field at its index, so a test can set odd values by position.
    for (const auto& [index, text] : changes)
        fields[static_cast<std::size_t>(index)] = text;
    return fields;
}

// A doors view whose lists came from a server with these rows, and the rows it loaded.
struct LoadedView {
    DoorsView view;
    std::vector<TestRow> rows;

    // The fake session answers the three list queries by a fragment of their text: function
    // labels, the door list and time zones. Prepare reads them so that choice cells can show a
    // name next to each number.
    LoadedView() {
        FakeSqlSession lists;
        lists.Open();
        lists.AnswerRows("`functionlabels`", {{"1", "Be"}, {"3", "Ki"}});
        lists.AnswerRows("FROM `doors` ORDER BY", {{std::to_string(kAlternate), "Hátsó"}});
        lists.AnswerRows("`timezones`", {{"9", "Reggel"}});
        RecordingMessages messages;
        ViewFill fill{lists, messages, {}, {}};
        view.Prepare(fill);
    }
    // MapRow turns the fill fields into cells keyed by column id plus a tag. The row is stored
    // with the flags given, and the returned reference lets a test edit cells as an operator
    // would.
    TestRow& Load(std::uint32_t flags, const std::vector<std::string>& fields) {
        MappedRow mapped;
        view.MapRow(ResultRow(fields), mapped);
        TestRow row{flags, {}, mapped.tag};
        for (const auto& [columnId, text] : mapped.cells)
            row.cells[columnId] = text;
        rows.push_back(row);
        return rows.back();
    }
};

// What a save writes for DoorFields with no changes, for the given tape. The camera URL is written
// trimmed, and every member that is not set here keeps the default of DoorValues.
DoorValues WrittenValues(std::uint32_t tape) {
    DoorValues values;
    values.name = "Főbejárat";
    values.areaFrom = 4;
    values.antiPassBack = 1;
    values.emergencyOpening = 1;
    values.denyOnInput = 2;
    values.baseFunctionCode = 3;
    values.printerTapeLengthInMm = tape;
    values.printerTapeAlertUnderMm = 500;
    values.ipCamUrl = "http://kamera/";
    values.alternateTriggerDoorId = kAlternate;
    values.autoOpenTimeZone = 9;
    values.autoOpenStartByAccess = 1;
    values.cardCodeBitDepth = 24;
    values.texts = {
        "nyitva",    "zárva",          "feltörve", "nyitva maradt", "30", "riasztás", "riasztás vége",
        "szabotázs", "szabotázs vége", "1",        "/dev/ttyS0",    ""};
    values.autoUploadEnabled = 1;
    values.mapTitle = "Térkép";
    return values;
}

// A cell whose value has a choice entry shows that entry's text. The tape shows only its digits,
// because "18000" matches no tape type of the list.
TEST(DoorsView, LoadedRowsShowTheirChoices) {
    g_languageTable.Clear();
    LoadedView loaded;
    const TestRow& row = loaded.Load(0, DoorFields(kHighDoor));
    const std::map<int, std::string> expected = {
        {DOORS_COL_ID, "[0003/012/01]"},
        {DOORS_COL_TYPE, "<wiegand>"},
        {DOORS_COL_AREA_FROM, "[0000000004] Raktár / [0000000000] common_notDefined"},
        {DOORS_COL_AREA_TO, "[0000000000] common_outside / [0000000000] common_notDefined"},
        {DOORS_COL_ANTIPASSBACK, "+ Engedélyezve"},
        {DOORS_COL_OPEN_IN_EMERGENCY, "[1] Ajtórelé"},
        {DOORS_COL_DENY_BY_INPUT_LINE, "[2] Tiltás, ha a bemenet zárt"},
        {DOORS_COL_FUNCTION_CODE, "[0000000003] Ki"},
        {DOORS_COL_PRINTER_TAPE_LENGTH, "18000"},
        {DOORS_COL_ALTERNATE_TRIGGER_DOOR_ID, "[0001/002/00] Hátsó"},
        {DOORS_COL_AUTO_OPEN_TIME_ZONE, "[0000000009] Reggel"},
        {DOORS_COL_CARDCODE_BITDEPTH, "24 (Wiegand 26)"},
        {DOORS_COL_DOOR_SENSOR_POLARITY, "[0] Alapban zárt (NC)"},
        {DOORS_COL_CAM_ID, ""},
    };
    for (const auto& [columnId, text] : expected)
        EXPECT_EQ(row.cells.at(columnId), text) << GetListColumnIdName(columnId);
    EXPECT_EQ(row.cells.size(), 33u);
    EXPECT_EQ(row.tag, 1u);
    // Every column has an editor entry, so editor and column indices line up.
    EXPECT_EQ(loaded.view.Columns().size(), loaded.view.Editors().size());
}

// Column 10 is the tape, the only column an operator without the edit right may still change. The
// popup then offers neither mark nor insert, but still offers don't-save.
TEST(DoorsView, WithoutTheEditRightOnlyTheTapeHasAnEditor) {
    g_editRights = 0;
    const DoorsView view;
    const std::vector<ColumnEditor> editors = view.Editors();
    ASSERT_EQ(editors.size(), 33u);
    for (std::size_t column = 0; column < editors.size(); ++column)
        EXPECT_EQ(editors[column].kind, column == 10 ? EDITOR_CHOICE : EDITOR_NONE) << column;
    EXPECT_EQ(editors[10].items, kDefaultTapeTypes);
    EXPECT_FALSE(view.Popup([](std::string_view key) { return std::string(key); }).markEnabled);
    EXPECT_FALSE(view.Popup([](std::string_view key) { return std::string(key); }).insertEnabled);
    EXPECT_TRUE(view.Popup([](std::string_view key) { return std::string(key); }).dontSaveEnabled);
}

// Values without a choice entry of their own come back as loaded while their cells are untouched; a
// door is written and deleted under the id it was loaded with. An alternate door no longer listed
// shows as none and is written so.
TEST(DoorsView, UntouchedCellsWriteBackWhatWasLoaded) {
    // Tape events carry g_operatorPersonName, which is cleared at the end.
    g_languageTable.Clear();
    g_operatorPersonName = "Kiss Anna";
    LoadedView loaded;
    // Bit depth 12, function code 2 (a gap), emergency 7, deny 5, anti-passback 3, polarity 2, a guest
    // entry of 4 and an unknown time zone and alternate door.
    const std::map<int, std::string> odd = {{11, "3"},  {12, "7"},  {13, "4"},  {14, "5"}, {15, "2"},
                                            {19, "77"}, {21, "55"}, {23, "12"}, {24, "2"}};
    // The first row keeps its odd values untouched; the second row, kDoor, gets four of its cells
    // picked as an operator would; the third, kHighDoor again, is marked for deletion.
    loaded.Load(kChanged, DoorFields(kHighDoor, odd));
    TestRow& picked = loaded.Load(kChanged, DoorFields(kDoor, odd));
    picked.cells[DOORS_COL_CARDCODE_BITDEPTH] = "24 (Wiegand 26)";
    picked.cells[DOORS_COL_OPEN_IN_EMERGENCY] = "[3] Ajtórelé és riasztás kimenet";
    picked.cells[DOORS_COL_ALTERNATE_TRIGGER_DOOR_ID] = "[0001/002/00] Hátsó";
    picked.cells[DOORS_COL_PRINTER_TAPE_LENGTH] = "25000 (44 mm átmérő)";
    loaded.Load(kMarked, DoorFields(kHighDoor));

    // Index 19 held 77, which the door list does not hold, so the untouched row writes 0 as its
    // alternate door. Every other odd value is written as it was loaded.
    DoorValues kept = WrittenValues(18000);
    kept.antiPassBack = 3;
    kept.emergencyOpening = 7;
    kept.guestEntry = 4;
    kept.denyOnInput = 5;
    kept.baseFunctionCode = 2;
    kept.alternateTriggerDoorId = 0;
    kept.autoOpenTimeZone = 55;
    kept.cardCodeBitDepth = 12;
    kept.doorSensorPolarity = 2;
    DoorValues changed = kept;
    changed.cardCodeBitDepth = 24;
    changed.emergencyOpening = 3;
    changed.alternateTriggerDoorId = kAlternate;
    changed.printerTapeLengthInMm = 25000;
    // The third argument adds the tape to the update. The first row's tape is left out, because
    // the stored tape read back as 18000, the value it was loaded with.
    const std::string keptUpdate = BuildDoorUpdate(kept, kHighDoor, false);
    const std::string tapeEvent = BuildTapeChangeEvent(kDoor, "Kiss Anna", "25000");
    const std::string changedUpdate = BuildDoorUpdate(changed, kDoor, true);
    const std::string deletion = BuildDoorDelete(kHighDoor);
    const std::string emergency = BuildEmergencyActionRefresh();
    const std::string autoOpen = BuildAutoOpenActionRefresh();
    // Each changed row reads its stored tape first, then runs in its own transaction: guard, then
    // the tape event before the update, then commit. The deletion comes after both, and the
    // emergency and auto-open refreshes run once, at the very end.
    const SaveCase saveCase{
        .rows = loaded.rows,
        .answers = {kYes},
        .reads = {{BuildStoredTapeRead(kHighDoor), {{"18000"}}}, {BuildStoredTapeRead(kDoor), {{"18000"}}}},
        .statements = {BuildStoredTapeRead(kHighDoor),
                       kBegin,
                       BuildRowGuardById("doors", kHighDoor),
                       keptUpdate,
                       Audit(keptUpdate),
                       kCommit,
                       BuildStoredTapeRead(kDoor),
                       kBegin,
                       BuildRowGuardById("doors", kDoor),
                       tapeEvent,
                       Audit(tapeEvent),
                       changedUpdate,
                       Audit(changedUpdate),
                       kCommit,
                       kBegin,
                       BuildRowGuardById("doors", kHighDoor),
                       deletion,
                       Audit(deletion),
                       kCommit,
                       emergency,
                       Audit(emergency),
                       autoOpen,
                       Audit(autoOpen)},
        .messages = {"notice: A változások mentésre kerültek!"},
        .questions = {"yes/no/cancel: message_saveChanges"}};
    RunSaveCase(saveCase, [&] { return loaded.view.MakeSaveSection(); });
    g_operatorPersonName.clear();
}

TEST(DoorsView, SavingDoors) {
    g_languageTable.Clear();
    // With the person's name not available, the tape event carries the login name "admin".
    g_operatorPersonName = kNotAvailable;
    g_operatorName = "admin";
    LoadedView loaded;
    loaded.Load(kChanged, DoorFields(kDoor));
    TestRow newTape = loaded.rows.front();
    newTape.cells[DOORS_COL_PRINTER_TAPE_LENGTH] = "18000 (40 mm átmérő)";
    // A marked row whose address text reads as 0 sends no deletion; a save then runs only the
    // refresh.
    TestRow zeroAddress{kMarked, {{DOORS_COL_ID, "[0000/000/00]"}}, 0};
    const std::string same = BuildDoorUpdate(WrittenValues(18000), kDoor, false);
    const std::string withTape = BuildDoorUpdate(WrittenValues(18000), kDoor, true);
    const std::string event = BuildTapeChangeEvent(kDoor, "admin", "18000");
    const std::string emergency = BuildEmergencyActionRefresh();
    const std::string autoOpen = BuildAutoOpenActionRefresh();
    const std::vector<std::string> refresh = {emergency, Audit(emergency), autoOpen, Audit(autoOpen)};
    // Appends the refresh statements that close every successful save.
    const auto then = [](std::vector<std::string> first, const std::vector<std::string>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const std::string modifyError =
        "error: Hiba történt a(z) [0003/012/01] azonosítójú ajtó módosítása közben (QUERY)!";
    const std::string gone =
        "error: A(z) [0003/012/01] azonosítójú ajtó már nem létezik, időközben törölték!";
    const std::string guard = BuildRowGuardById("doors", kDoor);
    // A failed event rolls back before the update and sends no refresh. A failed tape read saves
    // the other edits without the tape and tells so only when the tape was chosen. An empty tape
    // read, or a guard that finds the row removed, stops that row with the "already deleted" error
    // and a false result.
    const SaveCase cases[] = {
        {.name = "the tape the server holds: no event, no tape in the update",
         .rows = {loaded.rows.front()},
         .answers = {kYes},
         .reads = {{BuildStoredTapeRead(kDoor), {{"18000"}}}},
         .statements = then({BuildStoredTapeRead(kDoor), kBegin, guard, same, Audit(same), kCommit}, refresh),
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "another tape: the event with the login name, then the update with the tape",
         .rows = {newTape},
         .answers = {kYes},
         .reads = {{BuildStoredTapeRead(kDoor), {{"10000"}}}},
         .statements = then({BuildStoredTapeRead(kDoor), kBegin, guard, event, Audit(event), withTape,
                             Audit(withTape), kCommit},
                            refresh),
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "a failed event keeps the door as it was and sends no refresh",
         .rows = {newTape},
         .answers = {kYes},
         .failing = {"INSERT INTO `eventlist`"},
         .reads = {{BuildStoredTapeRead(kDoor), {{"10000"}}}},
         .result = false,
         .statements = {BuildStoredTapeRead(kDoor), kBegin, guard, event, kRollback},
         .messages = {modifyError},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "a failed read of the stored tape: the other edits without the tape and its event, told",
         .rows = {newTape},
         .answers = {kYes},
         .failing = {"SELECT `printerTapeLengthInMm`"},
         .statements = then({BuildStoredTapeRead(kDoor), kBegin, guard, same, Audit(same), kCommit}, refresh),
         .messages = {"notice: A változások mentésre kerültek!",
                      "error: A(z) [0003/012/01]" + std::string(DoorsSaveSection::kTapeNotStoredText)},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "a failed read of the stored tape of a door whose tape was not chosen is not told",
         .rows = {loaded.rows.front()},
         .answers = {kYes},
         .failing = {"SELECT `printerTapeLengthInMm`"},
         .statements = then({BuildStoredTapeRead(kDoor), kBegin, guard, same, Audit(same), kCommit}, refresh),
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "a door removed by another session: no tape to read, no event, no update, told",
         .rows = {newTape},
         .answers = {kYes},
         .reads = {{BuildStoredTapeRead(kDoor), {}}},
         .result = false,
         .statements = {BuildStoredTapeRead(kDoor)},
         .messages = {gone},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "a door removed between the tape's read and the update",
         .rows = {newTape},
         .answers = {kYes},
         .reads = {{BuildStoredTapeRead(kDoor), {{"10000"}}}},
         .removed = {guard},
         .result = false,
         .statements = {BuildStoredTapeRead(kDoor), kBegin, guard, kRollback},
         .messages = {gone},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "a marked row whose address reads 0 sends nothing",
         .rows = {zeroAddress},
         .answers = {kYes},
         .statements = refresh,
         .messages = {"notice: A változások mentésre kerültek!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
        {.name = "failed deletion",
         .rows = {{kMarked, {{DOORS_COL_ID, "[0003/012/01]"}}, 0}},
         .answers = {kYes},
         .failing = {"DELETE FROM `doors`"},
         .result = false,
         .statements = {kBegin, guard, BuildDoorDelete(kDoor), kRollback},
         .messages = {"error: Hiba történt a(z) [0003/012/01] azonosítójú ajtó törlése közben (QUERY)!"},
         .questions = {"yes/no/cancel: message_saveChanges"}},
    };
    // Each case runs on a fresh save section of the same loaded view, so no case's state carries
    // into the next.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [&] { return loaded.view.MakeSaveSection(); });
    g_operatorPersonName.clear();
    g_operatorName.clear();
}

} // namespace
