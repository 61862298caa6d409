// The rules of the door opening panel, the note dialog and the plate popup, without widgets.
#include "app/panels/LicensePlateDecision.h"
#include "app/panels/ManualDoorOpening.h"
#include "app/panels/PictureCover.h"
#include "app/panels/RecordMessageForm.h"
#include "common/DoorAddress.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Each row text starts with a bracketed address of four bus digits, three node digits and two
// channel digits, zero-padded and slash-separated, and any name after it is optional; for example
// "[0255/200/01]" becomes PackDoorId(200, 1, 255, 0), so the node is given first, then the
// channel, then the bus.
TEST(DoorRowAddressTest, ReadsBusNodeAndChannelFromTheirPlacesOnly) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> door;
    };
    // The rejected cases cover a missing closing digit, other brackets or separators, a letter, a
    // space or a sign in a digit field, and a value that needs one bit more than its field holds.
    const Case cases[] = {
        {"[0001/002/00] Főbejárat", PackDoorId(2, 0, 1, 0)},
        {"[0255/200/01] Sorompó ki", PackDoorId(200, 1, 255, 0)},
        {"[1023/255/15] Utolsó", PackDoorId(255, 15, 1023, 0)},
        {"[0001/002/00]", PackDoorId(2, 0, 1, 0)},
        // Too short, or not the row form: no door rather than a wrong one.
        {"", std::nullopt},
        {"[0001/002/0", std::nullopt},
        {"[0001/002/0] x", std::nullopt},
        {"(0001/002/00) x", std::nullopt},
        {"[0001-002-00] x", std::nullopt},
        {"[00a1/002/00] x", std::nullopt},
        {"[ 001/002/00] x", std::nullopt},
        {"[-001/002/00] x", std::nullopt},
        // Beyond the address fields: bus 10 bits, node 8 bits, channel 4 bits.
        {"[1024/002/00] x", std::nullopt},
        {"[0001/256/00] x", std::nullopt},
        {"[0001/002/16] x", std::nullopt},
    };
    // The row text is streamed with the check, so a failing case names its own input.
    for (const Case& c : cases)
        EXPECT_EQ(DoorAddressFromRowText(c.text), c.door) << c.text;
}

// The door's controller type decides which row carries the request and what the request value is.
TEST(DoorRowAddressTest, OpenRequestFollowsTheControllerType) {
    const std::uint32_t first = PackDoorId(200, 0, 255, 0);
    // Setting kSecondChannelBit on the controller's id gives the id of its second door; with type
    // 16 that door's request goes onto the first row as value 2.
    const std::uint32_t second = first | kSecondChannelBit;
    struct Case {
        std::uint32_t door;
        unsigned type;
        std::string statement;
    };
    const Case cases[] = {
        {first, 16,
         "update `doors` set `openRequest`=1, `openRequestAfter`=now() where `id`=" + std::to_string(first)},
        // The second door of a two-door controller is opened on the controller's (first channel's) row.
        {second, 16,
         "update `doors` set `openRequest`=2, `openRequestAfter`=now() where `id`=" + std::to_string(first)},
        // Any other type: its own row, whatever its channel.
        {second, 0,
         "update `doors` set `openRequest`=1, `openRequestAfter`=now() where `id`=" + std::to_string(second)},
        {second, 2,
         "update `doors` set `openRequest`=1, `openRequestAfter`=now() where `id`=" + std::to_string(second)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenRequestStatement(c.door, c.type), c.statement) << c.door << " type " << c.type;
    // The type is always read from the controller's row, even when the id given is that of the
    // second door.
    EXPECT_EQ(DoorTypeStatement(second),
              "select `type` from `doors` where `id`='" + std::to_string(first) + "' LIMIT 1");
}

// Every operator text is escaped once, where the statement is made.
TEST(DoorRowAddressTest, StatementsEscapeTheOperatorsTextsOnce) {
    // A quote, a double quote and a backslash each get a backslash in front; the door and the
    // event code are also written as quoted values.
    EXPECT_EQ(DoorOpenedEventStatement(518, "O'Brien \\ Kft", "vendég's \"auto\""),
              "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), '518', '28', "
              "'Nyitott: O\\'Brien \\\\ Kft; Megjegyzés: vendég\\'s \\\"auto\\\"')");
    // The operator's note carries no doorId column, and a dollar sign is escaped too, so "$5"
    // becomes "\$5".
    EXPECT_EQ(OperatorNoteStatement("Kovács Anna", "it's $5"),
              "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '37', "
              "'Rögzítette: Kovács Anna; Üzenet: it\\'s \\$5')");
    UnknownPlate plate;
    plate.cameraId = 1;
    plate.doorId = 1048;
    plate.openDoorId = 1047;
    plate.snapshotPath = ".\\lpr\\cam0001.jpg";
    // The procedure takes the camera id, the door id, the door to open, the plate, the snapshot
    // path and the note, in that order; every backslash in the path is doubled.
    EXPECT_EQ(BarrierCallStatement(plate, "ABC123", "Szállító, 'előre' jelezte"),
              "call LPRProcessingData(1, 1048, 1047, 'ABC123', '.\\\\lpr\\\\cam0001.jpg', "
              "'Szállító, \\'előre\\' jelezte')");
}

// With no entries the choice is disabled and the initial index is -1; OK is disabled only when a
// choice is required and there is nothing to choose.
TEST(RecordMessageFormTest, ChoiceAndOkFollowTheEntriesAndTheRequiredFlag) {
    struct Case {
        int entries;
        bool required;
        bool choiceEnabled;
        bool okEnabled;
        int initial;
    };
    const Case cases[] = {
        {0, false, false, true, -1},
        {0, true, false, false, -1},
        {1, true, true, true, 0},
        {3, false, true, true, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh form, so the entries of one case never carry over into the next.
        RecordMessageForm form;
        form.SetChoiceRequired(c.required);
        for (int entry = 0; entry < c.entries; ++entry)
            form.AddEntry("ajtó " + std::to_string(entry), static_cast<std::uint32_t>(100 + entry));
        EXPECT_EQ(form.ChoiceEnabled(), c.choiceEnabled) << c.entries << " " << c.required;
        EXPECT_EQ(form.OkEnabled(), c.okEnabled) << c.entries << " " << c.required;
        EXPECT_EQ(form.InitialChoice(), c.initial) << c.entries << " " << c.required;
    }
}

TEST(RecordMessageFormTest, OnlyANoteThatIsNotBlankConfirms) {
    // The cases share one form with two entries, whose ids are 1026 and 1027.
    RecordMessageForm form;
    form.AddEntry("[0001/002/00] Főbejárat", 1026);
    form.AddEntry("[0001/003/00] Hátsó", 1027);
    struct Case {
        int chosen;
        const char* note;
        std::optional<std::uint32_t> id;
        std::optional<std::string> kept;
    };
    // The note is trimmed of spaces, tabs, CR and LF. An index outside the entries still confirms,
    // keeping the note but giving no entry id, while a blank note refuses.
    const Case cases[] = {
        {0, "Futár", 1026u, "Futár"},
        {1, "  \t csomag \r\n", 1027u, "csomag"},
        {-1, "nincs választva", std::nullopt, "nincs választva"},
        {7, "kívül", std::nullopt, "kívül"},
        {0, "", std::nullopt, std::nullopt},
        {0, "    ", std::nullopt, std::nullopt},
        {0, "\t\r\n", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto answer = form.Confirm(c.chosen, c.note);
        // An ASSERT is used here so that a missing answer stops the loop before it is
        // dereferenced.
        ASSERT_EQ(answer.has_value(), c.kept.has_value()) << c.note;
        if (!answer)
            continue;
        EXPECT_EQ(answer->note, *c.kept);
        EXPECT_EQ(answer->entryId, c.id) << c.note;
    }
    RecordMessageForm required;
    required.SetChoiceRequired(true);
    EXPECT_FALSE(required.Confirm(-1, "van szöveg")) << "a required choice with nothing to choose";
}

// Only ASCII letters and digits survive, so the accented "Á" is dropped and "'; DROP" keeps only
// "DROP"; apart from the two quote characters, accented note text passes through unchanged.
TEST(PlatePopupTextsTest, PlateKeepsLettersAndDigitsAndNoteLosesQuotes) {
    const std::pair<const char*, const char*> plates[] = {
        {"ABC-123", "ABC123"}, {"abc 12", "abc12"}, {"ÁBC123", "BC123"}, {"'; DROP", "DROP"}, {"", ""},
    };
    for (const auto& [typed, kept] : plates)
        EXPECT_EQ(KeepPlateCharacters(typed), kept) << typed;
    EXPECT_EQ(DropNoteQuotes("a 'b' \"c\" d"), "a b c d");
    EXPECT_EQ(DropNoteQuotes("árvíztűrő"), "árvíztűrő");
}

// Four characters or fewer are refused, counted as characters rather than bytes.
TEST(PlatePopupTextsTest, ANoteNeedsMoreThanFourCharacters) {
    // Length is counted in characters: "őőőő" is eight bytes in UTF-8 but four characters, so it
    // is still refused.
    const std::pair<const char*, bool> notes[] = {
        {"", false}, {"abcd", false}, {"abcde", true}, {"őőőő", false}, {"őőőőő", true}, {"ab cd", true},
    };
    for (const auto& [note, enough] : notes)
        EXPECT_EQ(IsNoteLongEnough(note), enough) << note;
}

// The picture is scaled by the larger of the two ratios between the area and the picture, then
// centred. For 320x240 in 608x300, the ratios are 1.9 and 1.25, so it is scaled by 1.9 to 608x456;
// the extra 156 pixels split 78 above and 78 below, giving a top of 46 - 78 = -32.
TEST(PictureCoverTest, ThePictureCoversTheAreaWithItsAspectKept) {
    struct Case {
        QSize picture;
        QRect area;
        QRect drawn;
    };
    const Case cases[] = {
        // A wide picture in a narrower area: the area's height, overhanging left and right equally.
        {QSize(400, 100), QRect(10, 20, 200, 100), QRect(-90, 20, 400, 100)},
        // A tall picture: the area's width, overhanging at the top and the bottom.
        {QSize(100, 400), QRect(10, 20, 200, 100), QRect(10, -330, 200, 800)},
        {QSize(320, 240), QRect(16, 46, 608, 300), QRect(16, -32, 608, 456)},
        // The same aspect: exactly the area.
        {QSize(60, 30), QRect(0, 0, 200, 100), QRect(0, 0, 200, 100)},
        // Nothing to scale.
        {QSize(0, 0), QRect(0, 0, 200, 100), QRect(0, 0, 200, 100)},
        {QSize(50, 0), QRect(0, 0, 200, 100), QRect(0, 0, 200, 100)},
    };
    for (const Case& c : cases) {
        const QRect drawn = CoverRectangle(c.picture, c.area);
        EXPECT_EQ(drawn, c.drawn) << c.picture.width() << "x" << c.picture.height();
        // Containment is only checked for pictures that actually have a size.
        if (!c.picture.isEmpty()) {
            EXPECT_TRUE(drawn.contains(c.area));
        }
    }
}

} // namespace
