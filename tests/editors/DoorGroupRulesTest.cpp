// A door group's rules as rows of the door group editor: the access-mode texts, the relay masks, the
// rule <-> row mappings with their clamps and choices kept by id, the subgroup list, and the load and
// the one-transaction save against a recording session.
#include "editors/doorgroups/DoorGroupRules.h"

#include "common/DoorAddress.h"
#include "editors/doorgroups/DoorGroupStatements.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// The cases expect both masks printed as three zero-padded digits and the names in bit order: PIN,
// Kártya, Ujjlenyomat, BlueTooth, Arc. And-bits are joined with "+", and each or-bit outside the
// and-mask becomes one "/"-separated alternative that also needs every and-bit. For or-mask 7 and
// and-mask 1, PIN is needed with either Kártya or Ujjlenyomat, giving
// "PIN+Kártya/PIN+Ujjlenyomat".
TEST(DoorRuleRowsTest, AccessModeTextsNameEveryAcceptedCombination) {
    const struct {
        std::uint32_t orMask;
        std::uint32_t andMask;
        const char* text;
    } cases[] = {
        {0, 0, "[000/000] -"},
        {7, 1, "[007/001] PIN+Kártya/PIN+Ujjlenyomat"},
        {3, 4, "[003/004] PIN+Ujjlenyomat/Kártya+Ujjlenyomat"},
        {31, 0, "[031/000] PIN/Kártya/Ujjlenyomat/BlueTooth/Arc"},
        {0, 31, "[000/031] PIN+Kártya+Ujjlenyomat+BlueTooth+Arc"},
        // The only combination has no name: the header's blank ends the text.
        {32, 0, "[032/000] "},
        // A nameless bit still writes its "+".
        {0, 33, "[000/033] PIN+"},
        // Overlapping masks: the header keeps them as stored, the and-mask wins.
        {3, 1, "[003/001] PIN+Kártya"},
        // Bits above the eighth take no part.
        {256, 0, "[256/000] -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAccessMode(c.orMask, c.andMask), c.text) << c.orMask << "/" << c.andMask;
    // The offered modes come in this fixed order, and the tests below pick them by index: entry 1
    // stores and-mask 2 and entry 4 stores and-mask 3.
    EXPECT_EQ(DoorGroupAccessModes(),
              (std::vector<std::string>{"[000/000] -", "[000/002] Kártya", "[000/001] PIN",
                                        "[003/000] PIN/Kártya", "[000/003] PIN+Kártya",
                                        "[006/000] Kártya/Ujjlenyomat", "[000/006] Kártya+Ujjlenyomat",
                                        "[000/008] BlueTooth", "[023/000] PIN/Kártya/Ujjlenyomat/Arc"}));
}

// Each channel is one character, channel 1 first: 0x8005 sets bits 0, 2 and 15, so its text has
// ones in the first, third and last of sixteen places. Parsing reads at most sixteen characters
// from the left, so "11" sets the first two channels and the ones past the sixteenth place are
// ignored. An "x" in the first place counts as set.
TEST(DoorRuleRowsTest, RelayMasksRoundTripAndShortOrLongTextsCoverTheirChannels) {
    // Every mask here fits in the sixteen channels the text has room for.
    for (const std::uint32_t mask : {0u, 1u, 0x8005u, 0xFFFFu, 0x1234u})
        EXPECT_EQ(ParseRelayMask(FormatRelayMask(mask)), mask);
    EXPECT_EQ(FormatRelayMask(0x8005), "1010000000000001");
    const struct {
        const char* text;
        std::uint32_t mask;
    } cases[] = {{"1010000000000001", 0x8005}, {"11", 0x3}, {"", 0}, {"0000000000000000111", 0}, {"x0", 0x1}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseRelayMask(c.text), c.mask) << c.text;
}

// Shared choices for the row tests are time zone 4, function labels for codes 1 and 3 only, and
// one relay panel. Row() starts from the default row of kDoor and lets PutRuleOnRow overwrite its
// cells, the way a stored rule is shown in the editor.
class DoorRuleRowsChoices : public ::testing::Test {
protected:
    void SetUp() override {
        choices.AddTimezone(4, "Munkaidő");
        choices.AddFunctionLabel(1, "Érkezés");
        choices.AddFunctionLabel(3, "Távozás"); // code 2 has no label
        // The panel is registered with second argument 1, yet a rule naming PackDoorId(12, 0, 3,
        // 0) still shows it as "Relé A", so the lookup does not compare that part of the address.
        choices.AddRelayPanel(PackDoorId(12, 1, 3, 0), "Relé A");
    }
    DoorRuleRow Row(const DoorGroupRule& rule) const {
        DoorRuleRow row = DefaultRuleRow(kDoor, "Bejárat", choices);
        PutRuleOnRow(rule, choices, row);
        return row;
    }

    // Its cell reads "[0007/005/02]": the third, first and second arguments, padded to four, three
    // and two digits.
    const std::uint32_t kDoor = PackDoorId(5, 2, 7, 0);
    DoorRuleChoices choices;
};

TEST_F(DoorRuleRowsChoices, ADefaultRowWritesNoRule) {
    DoorRuleRow row = DefaultRuleRow(kDoor, "Bejárat", choices);
    // A fresh row accepts nothing and has time zone 0 ("Bármikor") and function code 257. It also
    // has no relay panel, sixteen cleared channels, and empty percent and timeout cells.
    EXPECT_EQ(row, (DoorRuleRow{"[0007/005/02] Bejárat", "[000/000] -", "[0000000000] Bármikor",
                                "[0000000257] [ajtók szerkesztésénél beállított működés]", "[0000/000] -",
                                "0000000000000000", "", "", ""}));
    // Other cells edited do not make a rule of a row that accepts no credential.
    row[kRuleTimezone] = choices.timezones.Entries()[1].text;
    row[kRuleAlcoholPercent] = "50";
    // RuleOfRow decides by the access mode alone: with "[000/000] -" it returns no rule, however
    // the other cells read.
    EXPECT_EQ(RuleOfRow(9, kDoor, row), std::nullopt);
}

TEST_F(DoorRuleRowsChoices, AStoredRuleShowsAndSavesBackUnchanged) {
    const std::uint32_t relayPanel = PackDoorId(12, 0, 3, 0);
    // The fields follow the insert's column order: group 9, door, time zone 4, or-mask 3, and-mask
    // 0, function code 3, relay panel, channel mask 0x8005, then 20, 100 and 30 for alcohol,
    // package and timeout.
    const DoorGroupRule stored{9, kDoor, 4, 3, 0, 3, relayPanel, 0x8005, 20, 100, 30};
    const DoorRuleRow row = Row(stored);
    EXPECT_EQ(row, (DoorRuleRow{"[0007/005/02] Bejárat", "[003/000] PIN/Kártya", "[0000000004] Munkaidő",
                                "[0000000003] Távozás", "[0003/012] Relé A", "1010000000000001", "20", "100",
                                "30"}));
    // Equality with the stored rule shows that every cell parses back to the value it was written
    // from.
    EXPECT_EQ(RuleOfRow(9, kDoor, row), stored);
}

TEST_F(DoorRuleRowsChoices, CodesWithoutLabelsAndVanishedRecordsAreHandledByTheirIds) {
    // A gap in the labels: code 2 shows as unknown and saves back as 2, never as its neighbour's code.
    for (const std::uint32_t code : {2u, 256u, 257u, 0u, 3u, 4000000000u}) {
        // And-mask 2 keeps the row from being empty, so RuleOfRow yields a rule and only the
        // function code is under test. Codes 0, 256 and 4000000000 round-trip as well as the
        // labelled 3.
        const DoorGroupRule stored{9, kDoor, 0, 0, 2, code, 0, 0, 0, 0, 0};
        EXPECT_EQ(RuleOfRow(9, kDoor, Row(stored))->baseFunctionCode, code);
    }
    EXPECT_EQ(Row({9, kDoor, 0, 0, 2, 2, 0, 0, 0, 0, 0})[kRuleFunctionCode], "[0000000002] ?");
    // A deleted time zone and a relay panel that is no longer one show and save as none; the channel
    // and extra bits of a relay panel's address are not kept.
    const DoorRuleRow row = Row({9, kDoor, 77, 0, 2, 0, PackDoorId(99, 0, 1, 0), 0, 0, 0, 0});
    EXPECT_EQ(row[kRuleTimezone], "[0000000000] Bármikor");
    EXPECT_EQ(row[kRuleRelayPanel], "[0000/000] -");
    EXPECT_EQ(RuleOfRow(9, kDoor, row)->timezoneId, 0u);
    EXPECT_EQ(RuleOfRow(9, kDoor, row)->relayBoardDoorId, 0u);
    // A registered panel given with second argument 3 and fourth argument 5 is saved with both set
    // to 0.
    EXPECT_EQ(RuleOfRow(9, kDoor, Row({9, kDoor, 0, 0, 2, 0, PackDoorId(12, 3, 3, 5), 0, 0, 0, 0}))
                  ->relayBoardDoorId,
              PackDoorId(12, 0, 3, 0));
}

// The percent and timeout cells are free text. The cases expect the alcohol percent capped at 100,
// empty or non-numeric text saved as 0, and 99 and 999 kept as typed.
TEST_F(DoorRuleRowsChoices, EditedCellsAreClampedWhenSaved) {
    const struct {
        const char* alcohol;
        const char* package;
        const char* timeout;
        std::uint32_t alcoholSaved;
        std::uint32_t packageSaved;
        std::uint32_t timeoutSaved;
    } cases[] = {{"150", "99", "999", 100, 99, 999}, {"", "", "", 0, 0, 0}, {"100", "abc", "7", 100, 0, 7}};
    for (const auto& c : cases) {
        DoorRuleRow row = DefaultRuleRow(kDoor, "Bejárat", choices);
        // Entry 1 is "[000/002] Kártya", which gives the row a credential so that RuleOfRow
        // returns a rule to inspect.
        row[kRuleAccessMode] = DoorGroupAccessModes()[1];
        row[kRuleAlcoholPercent] = c.alcohol;
        row[kRulePackagePercent] = c.package;
        row[kRuleTwoCardTimeout] = c.timeout;
        const std::optional<DoorGroupRule> rule = RuleOfRow(9, kDoor, row);
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->accessMaskAnd, 2u);
        EXPECT_EQ(rule->alcoholTestPercent, c.alcoholSaved) << c.alcohol;
        EXPECT_EQ(rule->packageTestPercent, c.packageSaved) << c.package;
        EXPECT_EQ(rule->cardcodeLogicalAndTimeoutInSecs, c.timeoutSaved) << c.timeout;
    }
}

// The candidates are ids 2, 3, 5 and 7. From the stored list 5, 1, 2, id 1 is not a candidate and
// is dropped, leaving members E and B in stored order, while Available keeps the rest in id order.
TEST(DoorGroupSubgroupsTest, MembersMoveAndReturnInIdOrderAndNoOpsChangeNothing) {
    const std::vector<std::string> candidates = {"[0000000002] B", "[0000000003] C", "[0000000005] E",
                                                 "[0000000007] G"};
    // The stored order is kept; a member that is no candidate (itself, a group gone) is dropped.
    DoorGroupSubgroups lists(candidates, {5, 1, 2});
    EXPECT_EQ(lists.Members(), (std::vector<std::string>{"[0000000005] E", "[0000000002] B"}));
    EXPECT_EQ(lists.Available(), (std::vector<std::string>{"[0000000003] C", "[0000000007] G"}));

    // Moves past either end, an Add index beyond the two available entries and a negative Remove
    // index all return false and leave both lists as they were.
    EXPECT_FALSE(lists.MoveUp(0));
    EXPECT_FALSE(lists.MoveDown(1));
    EXPECT_FALSE(lists.Add(2));
    EXPECT_FALSE(lists.Remove(-1));
    EXPECT_TRUE(lists.MoveDown(0));
    EXPECT_EQ(lists.MemberIds(), (std::vector<std::uint32_t>{2, 5}));
    // Add(1) takes the second available entry, G, and appends it as the last member, giving 2, 5,
    // 7; MoveUp(2) then swaps it with 5.
    EXPECT_TRUE(lists.Add(1));
    EXPECT_TRUE(lists.MoveUp(2));
    EXPECT_EQ(lists.MemberIds(), (std::vector<std::uint32_t>{2, 7, 5}));
    // Removing B puts it back in Available ahead of C, because returned entries are placed by id
    // rather than at the end; removing E later places it after C the same way.
    EXPECT_TRUE(lists.Remove(0));
    EXPECT_EQ(lists.Available(), (std::vector<std::string>{"[0000000002] B", "[0000000003] C"}));
    EXPECT_TRUE(lists.Remove(1));
    EXPECT_EQ(lists.Available(),
              (std::vector<std::string>{"[0000000002] B", "[0000000003] C", "[0000000005] E"}));
}

// Each pair reads as a group, then a subgroup it includes. For 3, groups 2 and 4 include it
// directly, 1 includes 2, 5 includes 1, 6 includes 4, and 3 includes 6. That cycle brings 3 itself
// into the ascending result, and a group nobody includes, like 5, gets an empty list.
TEST(DoorGroupSubgroupsTest, TheGroupsIncludingAGroupAreFoundThroughEveryLevelAndCycles) {
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> links = {{1, 2}, {2, 3}, {4, 3},
                                                                        {5, 1}, {3, 6}, {6, 4}};
    EXPECT_EQ(GroupsIncluding(3, links), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(GroupsIncluding(1, links), (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(GroupsIncluding(5, links), (std::vector<std::uint32_t>{}));
}

class DoorGroupRulesTest : public ::testing::Test {
protected:
    // Each call scripts the answer for the statement that contains the given text, so every read
    // of the load finds its data.
    void AnswerSite() {
        session.AnswerRows("FROM `timezones`", {{"4", "Munkaidő"}});
        session.AnswerRows("FROM `functionlabels`", {{"1", "Érkezés"}});
        // Doors arrive sorted by the server; a relay panel is a choice, not a row.
        session.AnswerRows("WHERE `type`!='14'",
                           {{std::to_string(kDoorA), "A"}, {std::to_string(kDoorB), "B"}});
        session.AnswerRows("WHERE `type`='14'", {{std::to_string(PackDoorId(1, 0, 2, 0)), "Relé"}});
        // After the door id, the columns follow the insert's order: time zone 4, or-mask 0,
        // and-mask 2, function code 1, relay panel 0, channel mask 3, alcohol 0, package 0 and
        // timeout 5. The second rule names door 999999, which is not among the doors, and the load
        // still makes one row per door.
        session.AnswerRows("FROM `doorgrouprules` WHERE `groupId`='8'",
                           {{std::to_string(kDoorB), "4", "0", "2", "1", "0", "3", "0", "0", "5"},
                            {"999999", "0", "0", "2", "0", "0", "0", "0", "0", "0"}});
        session.AnswerRows("FROM `doorgroups`", {{"8", "Nyolc"}, {"11", "Tizenegy"}, {"12", "Tizenkettő"}});
        // Group 9, the edited one, is not among the candidate groups answered above, so its stored
        // link is dropped, while 8 stays.
        session.AnswerRows("FROM `doorgroupsubgroups` WHERE `groupId`='8'", {{"12"}, {"9"}, {"8"}});
    }

    const std::uint32_t kDoorA = PackDoorId(1, 0, 1, 0);
    const std::uint32_t kDoorB = PackDoorId(2, 0, 1, 0);
    FakeSqlSession session;
    ScriptedPrompter prompter;
};

TEST_F(DoorGroupRulesTest, ALoadMakesOneRowPerDoorAndTakesTheSourcesRulesAndSubgroups) {
    AnswerSite();
    // Group 9 loads group 8's settings as a copy.
    const DoorGroupRules::Loaded loaded = DoorGroupRules::Load(session, prompter, 9, 8);
    ASSERT_TRUE(loaded.complete);
    EXPECT_EQ(loaded.doorIds, (std::vector<std::uint32_t>{kDoorA, kDoorB}));
    EXPECT_EQ(loaded.rows[0][kRuleAccessMode], "[000/000] -");
    EXPECT_EQ(loaded.rows[1][kRuleAccessMode], "[000/002] Kártya");
    EXPECT_EQ(loaded.rows[1][kRuleTimezone], "[0000000004] Munkaidő");
    EXPECT_EQ(loaded.rows[1][kRuleFunctionCode], "[0000000001] Érkezés");
    EXPECT_EQ(loaded.rows[1][kRuleTwoCardTimeout], "5");
    // The edited group itself is dropped from the copied subgroups.
    EXPECT_EQ(loaded.subgroups.MemberIds(), (std::vector<std::uint32_t>{12, 8}));
    // The rules and subgroups are read for source group 8, while the candidate groups are selected
    // for the edited group 9; four reads come before them.
    EXPECT_EQ(session.Statements()[4], BuildRulesSelect(8));
    EXPECT_EQ(session.Statements()[5], BuildCandidateGroupsSelect(9));
    EXPECT_EQ(session.Statements()[6], BuildSubgroupsSelect(8));
    EXPECT_TRUE(prompter.Questions().empty());
    // The load closes the session when it is done, and a load that meets no error asks the
    // operator nothing.
    EXPECT_FALSE(session.IsOpen());
}

TEST_F(DoorGroupRulesTest, AFailedReadEndsTheLoadIncompleteWithItsBox) {
    AnswerSite();
    // The rules statement runs but its result cannot be fetched; the load stops there, shows one
    // box and still closes the session.
    session.FailResultWhenContains("FROM `doorgrouprules`");
    EXPECT_FALSE(DoorGroupRules::Load(session, prompter, 8, 0).complete);
    EXPECT_EQ(prompter.Questions(),
              (std::vector<std::string>{"ok: Nem sikerült az SQL lekérdezés (GET_RESULT)!"}));
    EXPECT_FALSE(session.IsOpen());
}

TEST_F(DoorGroupRulesTest, TheSaveRewritesTheGroupInOneTransactionAndMarksTheIncludingGroupsUsers) {
    // With no choices, the default rows still carry function code 257, which the insert below
    // stores.
    DoorRuleChoices choices;
    std::vector<DoorRuleRow> rows = {DefaultRuleRow(kDoorA, "A", choices),
                                     DefaultRuleRow(kDoorB, "B", choices)};
    rows[1][kRuleAccessMode] = DoorGroupAccessModes()[4];
    // The arguments are the group, its doors in row order, the rows, the subgroups in their new
    // order, and the groups that include it. Only kDoorB's row has a credential, so door A gets no
    // insert, and the subgroups are numbered from 0 in list order. The users update lists the
    // group itself first and does not repeat 8 from the including groups.
    const SetReplacement replacement =
        DoorGroupRules::Replacement(8, {kDoorA, kDoorB}, rows, {12, 11}, {3, 8});
    EXPECT_EQ(replacement.deleteStatement, "DELETE FROM `doorgrouprules` WHERE `groupId` LIKE '8'");
    EXPECT_EQ(
        replacement.insertStatements,
        (std::vector<std::string>{
            "INSERT INTO `doorgrouprules` (`groupId`, `doorId`, `timezoneId`, `accessMaskOr`, "
            "`accessMaskAnd`, `baseFunctionCode`, `relayBoardDoorId`, `relayBoardChannelMask`, "
            "`alcoholTestPercent`, `packageTestPercent`, `cardcodeLogicalAndTimeoutInSecs`) VALUES ('8', '" +
                std::to_string(kDoorB) + "', '0', '0', '3', '257', '0', '0', '0', '0', '0')",
            "DELETE FROM `doorgroupsubgroups` WHERE `groupId` LIKE '8'",
            "INSERT INTO `doorgroupsubgroups` (`groupId`, `subGroupId`, `subGroupOrder`) VALUES ('8', '12', "
            "'0')",
            "INSERT INTO `doorgroupsubgroups` (`groupId`, `subGroupId`, `subGroupOrder`) VALUES ('8', '11', "
            "'1')",
            "UPDATE `users` SET `autoUploadRequest`=1 WHERE `doorGroupId` IN ('8', '3')"}));
    EXPECT_EQ(replacement.errorText,
              "Hiba történt a(z) 8 azonosítójú ajtócsoport módosítása közben (QUERY)!");
    // With a single group, the users update compares with "=" instead of IN.
    EXPECT_EQ(BuildUsersUploadRequest({8}),
              "UPDATE `users` SET `autoUploadRequest`=1 WHERE `doorGroupId`='8'");

    // A statement refused rolls everything back and shows the group's message.
    session.FailWhenContains("'11', '1'");
    EditorSaveContext context{session, prompter};
    EXPECT_FALSE(ReplaceSet(context, replacement).stored);
    EXPECT_EQ(session.Statements().back(), "ROLLBACK");
    EXPECT_EQ(prompter.Questions().back(), "ok: " + replacement.errorText);
}

} // namespace
