// The right flags: one table for every screen that tests a right, and the arithmetic of the template
// editor on a template's two masks.
#include "common/RightFlags.h"

#include "common/CLanguageTable.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The AND against the bits seen so far catches any mask that overlaps an earlier row. The set
// catches repeated keys. Rows 0 to 16 must name views 0 to 16 and give their masks through
// ViewRightMask; every later row has view -1 and no view mask.
TEST(RightFlags, TheTableNamesEachBitOnceAndGovernsTheSeventeenViewsInOrder) {
    std::uint32_t seen = 0;
    std::set<std::string> keys;
    for (std::size_t row = 0; row < kRightFlags.size(); ++row) {
        const RightFlag& flag = kRightFlags[row];
        EXPECT_EQ(seen & flag.mask, 0u) << flag.key << " shares a bit";
        seen |= flag.mask;
        EXPECT_TRUE(keys.insert(flag.key).second) << flag.key;
        EXPECT_EQ(flag.view, row < 17 ? static_cast<int>(row) : -1) << flag.key;
        EXPECT_EQ(ViewRightMask(static_cast<int>(row)), row < 17 ? flag.mask : 0u) << flag.key;
    }
    // An index outside the views, such as -1, gives an empty mask.
    EXPECT_EQ(ViewRightMask(-1), 0u);
    // The map viewer is the one function with three states.
    EXPECT_EQ(kRightFlags[25].kind, RightFlagKind::kThreeState);
    EXPECT_EQ(kRightFlags[17].kind, RightFlagKind::kTwoState);
}

// A flag counts only when every one of its bits is set. All bits in the rights give read-only
// (enabled for a two-state flag), and all bits in the editor mask as well make it editable. The
// editor mask alone counts for nothing.
TEST(RightFlags, StatesAreReadOnlyWhenEveryBitOfTheFlagIsSet) {
    struct Case {
        std::uint32_t rights;
        std::uint32_t rightsEditor;
        std::uint32_t mask;
        int threeState;
        int twoState;
    };
    // The event list's mask is 0x80000001, two bits, so setting either bit alone gives none.
    // kSupervisorRights lacks at least one bit of kPassEditorOnly, so that flag stays none even
    // for the supervisor.
    const Case cases[] = {
        {0, 0, RightMask::kUsers, kRightNone, kRightNone},
        {0x2, 0, RightMask::kUsers, kRightReadOnly, kRightEnabled},
        {0x2, 0x2, RightMask::kUsers, kRightEditable, kRightEnabled},
        // Edit bits without the view bit give nothing.
        {0, 0x2, RightMask::kUsers, kRightNone, kRightNone},
        // One of the event list's two bits is not the flag.
        {0x00000001, 0x80000001, RightMask::kEventList, kRightNone, kRightNone},
        {0x80000000, 0, RightMask::kEventList, kRightNone, kRightNone},
        {0x80000001, 0x00000001, RightMask::kEventList, kRightReadOnly, kRightEnabled},
        {0x80000001, 0x80000001, RightMask::kEventList, kRightEditable, kRightEnabled},
        {kSupervisorRights, kSupervisorRights, RightMask::kPassEditorOnly, kRightNone, kRightNone},
        {kSupervisorRights, kSupervisorRights, RightMask::kMapViewer, kRightEditable, kRightEnabled},
    };
    for (const Case& c : cases) {
        const RightMasks masks{c.rights, c.rightsEditor};
        EXPECT_EQ(GetFlagState(masks, c.mask), c.threeState) << std::hex << c.rights << " " << c.mask;
        EXPECT_EQ(IsFlagSet(masks, c.mask), c.twoState) << std::hex << c.rights << " " << c.mask;
    }
}

// SetFlagState touches only the flag's bits. None clears them in both masks. Read-only and enabled
// set them in the rights and clear them in the editor mask, and editable sets them in both.
TEST(RightFlags, SettingAStateChangesOnlyTheFlagsBits) {
    struct Case {
        RightMasks before;
        std::uint32_t mask;
        int state;
        RightMasks after;
    };
    // Worked numbers: 0x80000203 with the event list set to read-only keeps its rights, and its
    // editor mask loses 0x80000001 to become 0x202. Clearing the departments flag from all ones
    // leaves 0xFFFFFDFF, which is the flag's bit 0x200 removed.
    const Case cases[] = {
        // Read-only sets both bits of the event list in the rights only.
        {{0x00000001, 0}, RightMask::kEventList, kRightReadOnly, {0x80000001, 0}},
        {{0x10, 0x10}, RightMask::kEventList, kRightEditable, {0x80000011, 0x80000011}},
        // Editable to read-only clears the edit bits only.
        {{0x80000203, 0x80000203}, RightMask::kEventList, kRightReadOnly, {0x80000203, 0x202}},
        {{0xFFFFFFFF, 0xFFFFFFFF}, RightMask::kDepartments, kRightNone, {0xFFFFFDFF, 0xFFFFFDFF}},
        // A two-state flag enabled keeps its edit bit clear.
        {{0, 0x00010000}, RightMask::kModifier, kRightEnabled, {0x00010000, 0}},
    };
    for (const Case& c : cases) {
        RightMasks masks = c.before;
        SetFlagState(masks, c.mask, c.state);
        EXPECT_EQ(masks, c.after) << std::hex << c.before.rights << " " << c.mask << " " << c.state;
    }
}

// Each state text is "[n] " plus the language text, except state 0, which is "[0] -".
TEST(RightFlags, StateTextsAreReadBackWithinTheirKind) {
    // Clearing the global table before and after keeps these texts from mixing with those of other
    // tests.
    g_languageTable.Clear();
    g_languageTable.Add("rightFlagState_readOnly", "Csak olvasható");
    g_languageTable.Add("rightFlagState_editable", "Szerkeszthető");
    g_languageTable.Add("rightFlagState_enabled", "Engedélyezett");
    EXPECT_EQ(RightFlagStateTexts(RightFlagKind::kThreeState),
              (std::vector<std::string>{"[0] -", "[1] Csak olvasható", "[2] Szerkeszthető"}));
    EXPECT_EQ(RightFlagStateTexts(RightFlagKind::kTwoState),
              (std::vector<std::string>{"[0] -", "[1] Engedélyezett"}));
    g_languageTable.Clear();

    struct Case {
        const char* text;
        RightFlagKind kind;
        int state;
    };
    // Only the number in brackets is read. A number above the kind's highest state reads as that
    // state ("[2]" gives enabled for a two-state flag, "[7]" gives editable). An empty text or one
    // without a number reads as none.
    const Case cases[] = {
        {"[0] -", RightFlagKind::kThreeState, kRightNone},
        {"[1] Csak olvasható", RightFlagKind::kThreeState, kRightReadOnly},
        {"[2] Szerkeszthető", RightFlagKind::kThreeState, kRightEditable},
        {"[2] Szerkeszthető", RightFlagKind::kTwoState, kRightEnabled},
        {"[7]", RightFlagKind::kThreeState, kRightEditable},
        {"", RightFlagKind::kThreeState, kRightNone},
        {"x", RightFlagKind::kTwoState, kRightNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadRightFlagState(c.text, c.kind), c.state) << c.text;
}

// The no-rights template gives zeroed masks, not an empty result. The supervisor template has
// every event-list column, and 0xFFEFFFFF in both masks. Any other id has no fixed masks.
TEST(RightFlags, TheFixedTemplatesAreNothingAndSupervisor) {
    EXPECT_EQ(FixedTemplateMasks(kNoRightsTemplateId), RightTemplateMasks{});
    const std::optional<RightTemplateMasks> supervisor = FixedTemplateMasks(kSupervisorTemplateId);
    ASSERT_TRUE(supervisor.has_value());
    EXPECT_EQ(supervisor->eventListColumns, 0xFFFFFFFFu);
    EXPECT_EQ(supervisor->masks, (RightMasks{0xFFEFFFFF, 0xFFEFFFFF}));
    // The template texts show the id as ten zero-padded digits in brackets, as the ParseUnsignedAt
    // test in the text helpers expects.
    EXPECT_FALSE(FixedTemplateMasks(2).has_value());
    EXPECT_EQ(FixedTemplateTexts(),
              (std::array<std::string, 2>{"[0000000000] -", "[0000000001] Supervisor"}));
}

} // namespace
