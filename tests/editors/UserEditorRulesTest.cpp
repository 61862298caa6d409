// The user editor's rules without widgets: the pickers' reading of cells, the write-back of a control,
// the proposed pass end, the photo's cover geometry, the event picture's name and the card-code
// converter.
#include "editors/users/UserEditorRules.h"

#include "common/CColumnChangeMasks.h"
#include "common/DateTime.h"
#include "editors/users/CardCodeConversion.h"
#include "editors/users/EventImageNames.h"
#include "editors/users/UserRowWriteBack.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(UserEditorRulesTest, APickerShowsACellAsItsTimeWithZeroFieldsAsTheFirstOf1900) {
    const struct {
        const char* cell;
        const char* shown;
    } cases[] = {
        {"", "1900-01-01 00:00:00"},
        {"0000-00-00 00:00:00", "1900-01-01 00:00:00"},
        {"0000-00-00", "1900-01-01 00:00:00"},
        {"2024-05-07 13:45:09", "2024-05-07 13:45:09"},
        {"2024-05-07", "2024-05-07 00:00:00"},
        {"2024-00-00 08:30:00", "2024-01-01 08:30:00"},
        {"0000-03-15", "1900-03-15 00:00:00"},
        {"2024-05-07 13:45", "1900-01-01 00:00:00"},    // neither a date nor a date and time
        {"2024-02-30 00:00:00", "1900-01-01 00:00:00"}, // no such day
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(PickerTimeOfCell(c.cell)), c.shown) << c.cell;
}

// A row of cells in memory, with the number of times it was marked changed.
class MemoryRow final : public IUserRowCells {
public:
    std::map<int, std::string> cells;
    int marked = 0;
    std::string Cell(int position) const override {
        const auto found = cells.find(position);
        return found != cells.end() ? found->second : std::string();
    }
    void SetCell(int position, const std::string& text) override { cells[position] = text; }
    void MarkChanged() override { ++marked; }
};

TEST(UserEditorRulesTest, AControlsTextGoesIntoItsCellWithTheUsersMaskUnlessQuietOrEqual) {
    const struct {
        const char* id;
        int position;
        const char* before;
        const char* text;
        bool quiet;
        WriteBack result;
        std::uint32_t maskedUser;
        std::uint64_t mask;
        int marked;
    } cases[] = {
        {"42", 1, "Kis Anna", "Kis Anna", false, WriteBack::kUnchanged, 42, 0, 0},
        {"42", 1, "Kis Anna", "Nagy Anna", false, WriteBack::kMarked, 42, 1u << 1, 1},
        {"42", 29, "2024-01-01 00:00:00", "2025-01-01 00:00:00", true, WriteBack::kQuiet, 42, 0, 0},
        {"42", 9, "", "123456", false, WriteBack::kMarked, 42, 1u << 9, 1},
        // A row not saved yet: the change goes to the mask of id 0 and still marks the row.
        {"", 27, "", "a@b.hu", false, WriteBack::kMarked, 0, 1u << 27, 1},
        // A user beyond the mask table: no mask, the row is marked all the same.
        {"5000", 8, "", "[0000000003] Portások", false, WriteBack::kMarked, 5000, 0, 1},
    };
    for (const auto& c : cases) {
        CColumnChangeMasks masks;
        masks.Allocate(100);
        MemoryRow row;
        row.cells[kUserIdPosition] = c.id;
        row.cells[c.position] = c.before;
        EXPECT_EQ(WriteFieldBack(row, c.position, c.text, c.quiet, masks), c.result) << c.text;
        EXPECT_EQ(row.Cell(c.position), c.text);
        EXPECT_EQ(masks.GetEntry(c.maskedUser), c.mask) << c.text;
        EXPECT_EQ(row.marked, c.marked) << c.text;
    }
}

TEST(UserEditorRulesTest, APassRunsFromTheLaterOfStartAndEnd) {
    const struct {
        const char* start;
        const char* end;
        long long minutes;
        const char* proposed;
    } cases[] = {
        {"2024-03-01 00:00:00", "", 60 * 24 * 30, "2024-03-31 00:00:00"},               // no end yet
        {"2024-03-01 00:00:00", "0000-00-00 00:00:00", 60, "2024-03-01 01:00:00"},      // zero end
        {"2024-03-01 00:00:00", "2024-04-10 12:00:00", 60 * 24, "2024-04-11 12:00:00"}, // still valid
        {"2024-05-01 08:00:00", "2024-04-10 12:00:00", 60 * 24, "2024-05-02 08:00:00"}, // lapsed
        {"2024-03-01 00:00:00", "2024-04-10 12:00:00", 0, "2024-04-10 12:00:00"},       // no period
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtendValidityEnd(c.start, c.end, c.minutes), c.proposed) << c.start << " / " << c.end;
}

TEST(UserEditorRulesTest, APictureCoversItsFrameCentredCutAtTheOverflowingSides) {
    const CoverPlace frame{10, 20, 100, 80};
    const struct {
        int width;
        int height;
        CoverPlace place;
    } cases[] = {
        {200, 80, {-40, 20, 200, 80}},   // wider: cut left and right
        {100, 200, {10, -40, 100, 200}}, // taller: cut at top and bottom
        {50, 40, {10, 20, 100, 80}},     // the frame's own ratio
        {0, 40, {10, 20, 100, 80}},      // no picture size: the frame
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoverCropPlace(frame, c.width, c.height), c.place) << c.width << "x" << c.height;
    EXPECT_EQ(UserPhotoName(42), ".\\0000000042.jpg");
}

TEST(UserEditorRulesTest, AnEventPictureIsNamedByASafeNoteNameOrByTheEventsId) {
    const struct {
        const char* note;
        std::uint32_t eventId;
        const char* name;
    } cases[] = {
        {"", 7, ".\\event0000000007.jpg"},
        {"", 0, ".\\event0000000000.jpg"},
        {"Kamera: [cam1\\snap_0042.jpg] bejárat", 7, "cam1\\snap_0042.jpg"},
        {"snap.jpg] rest", 7, "snap.jpg"},         // no "[": up to the first "]"
        {"kép: [cam/open.jpg", 7, "cam/open.jpg"}, // no closing "]": the rest
        {"[a.jpeg] x.jpg", 7, "a.jpeg"},
        {"[..\\..\\etc\\x.jpg]", 7, ".\\event0000000007.jpg"},   // climbs out: refused
        {"[config.ini] see x.jpg", 7, ".\\event0000000007.jpg"}, // not a picture's name
        {"[picture.png]", 7, ".\\event0000000007.jpg"},          // no ".jpg" in the note at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventImageNameFromNote(c.note, c.eventId), c.name) << c.note;
    EXPECT_EQ(UserIdOfReference("[0000000042] Kis Anna"), 42u);
    EXPECT_EQ(UserIdOfReference(""), 0u);
}

TEST(CardCodeConversionTest, ParsingTakesDigitsOfTheBaseOnlyAndFormattingDropsLeadingZeros) {
    EXPECT_EQ(ParseCardCode("", false), 0u);
    EXPECT_EQ(ParseCardCode("0012", false), 12u);
    EXPECT_EQ(ParseCardCode("12a", false), 0u);
    EXPECT_EQ(ParseCardCode("fF", true), 255u);
    EXPECT_EQ(ParseCardCode("fg", true), 0u);
    EXPECT_EQ(FormatCardCode(0, false, false), "0");
    EXPECT_EQ(FormatCardCode(0xABCDEF, true, false), "abcdef");
    EXPECT_EQ(FormatCardCode(0xABCDEF, true, true), "ABCDEF");
}

TEST(CardCodeConversionTest, TheFourEditsFollowTheOneTypedIntoWithItsClamps) {
    using Texts = CardCodeTexts;
    EXPECT_EQ(AfterDecimalTyped("0"), (Texts{"0", "0", "0", "0"}));
    EXPECT_EQ(AfterDecimalTyped("65537"), (Texts{"65537", "10001", "1", "1"}));
    EXPECT_EQ(AfterDecimalTyped("1099511627776"), (Texts{"1099511627775", "ffffffffff", "65535", "65535"}));
    EXPECT_EQ(AfterDecimalTyped("12x4"), (Texts{"0", "0", "0", "0"}));
    EXPECT_EQ(AfterHexadecimalTyped("1A0002"), (Texts{"1703938", "1A0002", "26", "2"}));
    EXPECT_EQ(AfterHexadecimalTyped(""), (Texts{"0", "0", "0", "0"}));
    EXPECT_EQ(AfterFacilityTyped("70000", "5"), (Texts{"4294901765", "ffff0005", "65535", "5"}));
    EXPECT_EQ(AfterFacilityTyped("", "5"), (Texts{"5", "5", "0", "5"}));
    EXPECT_EQ(AfterCardTyped("1", "99999"), (Texts{"131071", "1ffff", "1", "65535"}));
    EXPECT_EQ(ConfirmedCardCode("65535", "65535"), 4294967295u);
    EXPECT_EQ(ConfirmedCardCode("26", "2"), 1703938u);
}

} // namespace
