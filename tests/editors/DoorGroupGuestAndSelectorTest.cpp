// The door group's guest settings (stay arithmetic, clamps, attribute rows, value-set tables from
// data), the door group selector's path levels and cascade and the selector as a dialog, and the NTAK
// program list's sub-program sanitiser, reference check and statements.
#include "common/CLanguageTable.h"
#include "editors/doorgroups/CDoorGroupSelectorDlg.h"
#include "editors/doorgroups/DoorGroupGuestSettings.h"
#include "editors/doorgroups/DoorGroupPaths.h"
#include "editors/ntakprograms/NtakPrograms.h"
#include "tests/ui/ReadOnlyFieldChecks.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using Guest = DoorGroupGuestSettings;

// A stay is days, hours and minutes taken from one minute count: 2910 minutes are 2 days of 1440
// plus 30. The next line turns 1800 minutes into 1 day and 6 hours, so hours above 23 carry into
// days.
TEST(DoorGroupGuestSettingsTest, StaysSplitAndJoinWithoutOverflow) {
    EXPECT_EQ(Guest::SplitMinutes(2910), (Guest::Stay{2, 0, 30}));
    EXPECT_EQ(Guest::SplitMinutes(30 * 60), (Guest::Stay{1, 6, 0}));
    // JoinStay multiplies back, so 2×1440+30 gives 2910. Thirty hours alone give 1800, which shows
    // an hours field above 23 is accepted as it stands.
    EXPECT_EQ(Guest::JoinStay(2, 0, 30), 2910u);
    EXPECT_EQ(Guest::JoinStay(0, 30, 0), 1800u);
    // Ten-digit cells: the sum is clamped to the column rather than wrapping round to a short stay.
    EXPECT_EQ(Guest::JoinStay(4294967295u, 4294967295u, 4294967295u), 4294967295u);
    // Three million days are 4,320,000,000 minutes, more than 4294967295. This checks the clamp on
    // one large field, not only on a large sum of three.
    EXPECT_EQ(Guest::JoinStay(3000000, 0, 0), 4294967295u);
    // Percentages above 100 become 100; a value at or below it passes unchanged.
    EXPECT_EQ(Guest::ClampPercent(150), 100u);
    EXPECT_EQ(Guest::ClampPercent(99), 99u);
}

TEST(DoorGroupGuestSettingsTest, TypesAreOfferedByTheirListFlagAndValueSetTablesMustBePlainNames) {
    // Each type carries an id, a name and two flags. Its offered text pads the id to ten digits in
    // brackets, and type 6, whose first flag is set, is written with a star before its name.
    const std::vector<Guest::AttributeType> types = {{5, "VAT", false, true}, {6, "DISCOUNT", true, false}};
    EXPECT_EQ(Guest::OfferedTypes(types, {}),
              (std::vector<std::string>{"[0000000005] VAT", "[0000000006] *DISCOUNT"}));
    // The second argument lists ids already in use. With both 5 and 6 given, only 6 is still
    // offered, so the flags decide whether a used type is offered again, not the id list alone.
    EXPECT_EQ(Guest::OfferedTypes(types, {5, 6}), (std::vector<std::string>{"[0000000006] *DISCOUNT"}));
    // A name of letters, digits and underscores is put between backticks in a select of the
    // `const` column, ordered by `id`.
    for (const char* plain : {"vattypes", "ts_Discount_2"})
        EXPECT_EQ(Guest::ValueSetSelect(plain),
                  std::string("SELECT `const` FROM `") + plain + "` ORDER BY `id` ASC");
    // A name that is empty or holds a backtick, space, semicolon, dot or non-ASCII letter yields
    // no statement at all. The streamed name in the failure output tells which case broke.
    for (const char* unsafe : {"", "vattypes` WHERE 1; DROP TABLE x; --", "a b", "users`", "x.y", "ä"})
        EXPECT_EQ(Guest::ValueSetSelect(unsafe), std::nullopt) << unsafe;
}

TEST(DoorGroupGuestSettingsTest, AValueSetNamedUnsafelyIsNeverQueried) {
    FakeSqlSession session;
    ScriptedPrompter prompter;
    // The fake answers only the lookup of value-set names, and the name it hands back holds a
    // backtick.
    session.AnswerRows("`doorgroup_extraattribute_valuesets`", {{"users` UNION SELECT `password"}});
    // With that name refused, the choices fall back to the single blank entry, and the prompter
    // gets one ok-style message that carries GET_RESULT.
    EXPECT_EQ(Guest::AttributeChoices(session, prompter, 1, "[0000000005] VAT", {}),
              (std::vector<std::string>{" "}));
    EXPECT_EQ(prompter.Questions(),
              (std::vector<std::string>{"ok: Nem sikerült az SQL lekérdezés (GET_RESULT)!"}));
    // Only the lookup ran. A second statement would mean the refused name had reached the
    // database.
    EXPECT_EQ(session.Statements().size(), 1u);
}

TEST(DoorGroupGuestSettingsTest, TheSaveWritesEverythingInOneSetWithTheAttributeRules) {
    Guest::Edited edited;
    // The first step's 150 percent is clamped to 100. A step left empty is written as zeros rather
    // than dropped.
    edited.discounts = {{"30", "150"}, {"", ""}};
    edited.programId = 4;
    // The single quotes are escaped with backslashes in the UPDATE, as the expected statement
    // shows.
    edited.ticketText = "Jó 'napot'";
    edited.attributes = {
        {"[0000000005] VAT", "  27%  ", false}, // required: trimmed
        {"[0000000005] VAT", "", false},        // required without a value: NULL
        {"[0000000006] *DISCOUNT", "", false},  // optional, emptied: not written
        {"[0000000006] *DISCOUNT", " ", false}, // optional, the blank choice: NULL
        {"[0000000007] *TICKET", "x", true},    // marked for deletion
        {"", "", false},                        // type never chosen: skipped
    };
    // The replacement pairs one DELETE of the group's guest rules with the statements that follow
    // it. Id 9 is quoted in the rule rows and bare in the doorgroups UPDATE.
    const SetReplacement replacement = Guest::Replacement(9, edited);
    EXPECT_EQ(replacement.deleteStatement, "DELETE FROM `doorgroupguestrules` WHERE `groupId` LIKE '9'");
    const std::string attribute =
        "INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) VALUES ('9', ";
    // Order matters here. The step rows come first, then the program and ticket text, then the
    // attribute rows are deleted and rewritten. Each attribute uses the numeric id taken from its
    // bracketed type text, and the rows marked for deletion or left without a type produce
    // nothing.
    EXPECT_EQ(
        replacement.insertStatements,
        (std::vector<std::string>{
            "INSERT INTO `doorgroupguestrules` (`groupId`, `preferenceAfterMinutes`, `preferenceInPercent`) "
            "VALUES ('9', '30', '100')",
            "INSERT INTO `doorgroupguestrules` (`groupId`, `preferenceAfterMinutes`, `preferenceInPercent`) "
            "VALUES ('9', '0', '0')",
            "UPDATE `doorgroups` SET `defaultProgramId`=4, `customTicketInfo`='Jó \\'napot\\'' WHERE `id`=9",
            "DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId` LIKE '9'", attribute + "'5', '27%')",
            attribute + "'5', NULL)", attribute + "'6', NULL)"}));
}

TEST(DoorGroupGuestSettingsTest, ALoadSelectsTheStoredProgramOrNotDefinedWhenItIsGone) {
    // The empty program choice takes its label from the language table, so the test sets the one
    // key it needs and clears the table again at the end.
    g_languageTable.Clear();
    g_languageTable.Add("common_notDefined", "Nincs megadva");
    // Stored program 4 is among the programs read, so it is selected. Program 77 is not, so the
    // selection falls back to 0, the not-defined entry.
    for (const auto& [stored, selected] : {std::pair{"4", 4u}, std::pair{"77", 0u}}) {
        FakeSqlSession session;
        ScriptedPrompter prompter;
        // Each fake answer is matched by a fragment of the statement's text, one for each table
        // the load reads.
        session.AnswerRows("FROM `doorgroupguestrules`", {{"2910", "15"}});
        session.AnswerRows("FROM `doorgroups`", {{stored, "Köszönjük"}});
        // The third column picks the suffix of each program's text. In both rounds the not-defined
        // entry leads the list, whichever program was stored.
        session.AnswerRows("FROM `ts_programs`", {{"4", "Belépő", "1"}, {"3", "Régi", "0"}});
        // This attribute row, with 0 in its last column, comes back as the starred form of its
        // type.
        session.AnswerRows("FROM `doorgroup_extraattributes`", {{"6", "DISCOUNT", "", "0"}});
        const Guest::Loaded loaded = Guest::Load(session, prompter, 9);
        ASSERT_TRUE(loaded.complete);
        EXPECT_EQ(loaded.selectedProgram, selected);
        EXPECT_EQ(loaded.programs.Texts(),
                  (std::vector<std::string>{"[0000000000] Nincs megadva", "[0000000004] Belépő (aktív)",
                                            "[0000000003] Régi (inaktív)"}));
        EXPECT_EQ(loaded.attributes.front().type, "[0000000006] *DISCOUNT");
        EXPECT_EQ(loaded.ticketText, "Köszönjük");
    }
    // A group that is gone loads nothing to save.
    FakeSqlSession session;
    ScriptedPrompter prompter;
    // With no rows answered, the group counts as gone and the load reports itself incomplete.
    EXPECT_FALSE(Guest::Load(session, prompter, 9).complete);
    g_languageTable.Clear();
}

TEST(DoorGroupPathsTest, PathLevelsAreTrimmedComponentsWithTheRestOnTheLastLevel) {
    const struct {
        const char* name;
        int level;
        const char* component;
    } cases[] = {{"Gyár", 0, "Gyár"}, {"Gyár", 1, ""},       {"Gyár", 2, ""},     {" A / B ", 0, "A"},
                 {" A / B ", 1, "B"}, {"A/B/C/D", 2, "C/D"}, {"A/B/C/D", 1, "B"}, {"A//C", 1, ""},
                 {"A/B", 7, ""},      {"A/B", -1, "A"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPathLevel(c.name, c.level), c.component) << c.name << " " << c.level;
    // The comparison ignores case for accented letters too, not only for ASCII ones.
    EXPECT_TRUE(SamePathLevel("árvíztűrő", "ÁRVÍZTŰRŐ"));
    EXPECT_FALSE(SamePathLevel("A", "B"));
}

TEST(DoorGroupPathsTest, TheCascadeReachesEveryGroupAndKeepsChoicesWhereItCan) {
    DoorGroupCascade cascade;
    EXPECT_EQ(cascade.Result(), std::nullopt);
    // The entries are a bare A, a child of A, two under P, one under lower-case p and one under Q.
    cascade.SetEntries({{1, "A"}, {2, "A/B"}, {3, "P/A"}, {4, "P/B"}, {5, "p/C/x"}, {6, "Q/B/y"}});
    // The first level lists each distinct first part once. Because p/C/x merges into P, there are
    // three items, not four.
    EXPECT_EQ(cascade.Items(0), (std::vector<std::string>{"A", "P", "Q"}));
    // Under A, the second level holds the empty part of the bare group A and the B of A/B. The
    // empty item comes first, so the first result is group 1.
    EXPECT_EQ(cascade.Items(1), (std::vector<std::string>{"", "B"}));
    EXPECT_EQ(cascade.Result()->id, 1u);
    // Choose takes a level and an item index; item 1 of level 1 is B, which leads to group 2.
    cascade.Choose(1, 1);
    EXPECT_EQ(cascade.Result()->id, 2u);

    // "p/C/x" is grouped under "P" and reachable there, as the comparison is the same for both.
    cascade.Choose(0, 1);
    EXPECT_EQ(cascade.Items(1), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(cascade.Chosen(1), 1) << "the second level keeps B";
    EXPECT_EQ(cascade.Items(2), (std::vector<std::string>{""}));
    // P/B has no third part, so the single empty item on the third level leads to group 4.
    EXPECT_EQ(cascade.Result()->id, 4u);
    cascade.Choose(1, 2);
    EXPECT_EQ(cascade.Items(2), (std::vector<std::string>{"x"}));
    EXPECT_EQ(cascade.Result()->id, 5u);
    // Q offers only B, so the second level falls to its one item, and the result is Q/B/y through
    // its third part y.
    cascade.Choose(0, 2);
    EXPECT_EQ(cascade.Items(1), (std::vector<std::string>{"B"}));
    EXPECT_EQ(cascade.Result()->name, "Q/B/y");
    cascade.Choose(1, 5);
    EXPECT_EQ(cascade.Result()->id, 6u) << "a choice beyond the items changes nothing";
}

using Items = std::vector<std::string>;

// Copies each item text of a combo box into standard strings, so the items can be compared with a
// vector.
Items ItemsOf(const QComboBox& box) {
    Items items;
    for (int item = 0; item < box.count(); ++item)
        items.push_back(box.itemText(item).toStdString());
    return items;
}

// The operator picks an item of a level, as a click in the open list does.
void Pick(CDoorGroupSelectorDlg& dialog, int level, int item) {
    // In Qt, setCurrentIndex alone does not emit activated, so the signal is emitted by hand to
    // reach the dialog's handler.
    QComboBox* box = dialog.Level(level);
    box->setCurrentIndex(item);
    Q_EMIT box->activated(item);
}

TEST(DoorGroupSelectorTest, TheDialogOffersTheLevelsOfTheGroupsReadAndAcceptsTheGroupTheyLeadTo) {
    FakeSqlSession session;
    ScriptedPrompter prompter;
    // The fake answers the dialog's lower-case query. These three groups give two first-level
    // items, and Raktár's remaining path sits on the third level.
    session.AnswerRows("from doorgroups",
                       {{"4", "Gyár/Kapu"}, {"7", "Gyár/Raktár/Hátsó/Ajtó"}, {"2", "Iroda"}});
    CDoorGroupSelectorDlg dialog;
    ASSERT_TRUE(dialog.LoadDoorGroups(session, prompter));
    EXPECT_EQ(session.Statements(),
              (std::vector<std::string>{"select id, name from doorgroups order by name asc"}));
    EXPECT_FALSE(session.IsOpen()) << "the slot is closed after the read";
    EXPECT_TRUE(prompter.Questions().empty());

    auto* chosen = dialog.ItemAs<QLineEdit>(CDoorGroupSelectorDlg::kIdChosen);
    EXPECT_EQ(ItemsOf(*dialog.Level(0)), (Items{"Gyár", "Iroda"}));
    EXPECT_EQ(ItemsOf(*dialog.Level(1)), (Items{"Kapu", "Raktár"}));
    EXPECT_EQ(ItemsOf(*dialog.Level(2)), (Items{""}));
    // The chosen field shows the id padded to ten digits in brackets, then the whole name. Kapu is
    // the second level's first item, so Gyár/Kapu is the first result.
    EXPECT_EQ(chosen->text(), QStringLiteral("[0000000004] Gyár/Kapu"));

    Pick(dialog, 1, 1);
    // Raktár's group has four parts, so the third level holds the last two joined as Hátsó/Ajtó.
    EXPECT_EQ(ItemsOf(*dialog.Level(2)), (Items{"Hátsó/Ajtó"}));
    EXPECT_EQ(chosen->text(), QStringLiteral("[0000000007] Gyár/Raktár/Hátsó/Ajtó"));
    EXPECT_EQ(chosen->cursorPosition(), 0) << "a text longer than the field shows its id, not its end";
    // Iroda has one part, so its second level is a single empty item.
    Pick(dialog, 0, 1);
    EXPECT_EQ(ItemsOf(*dialog.Level(1)), (Items{""}));
    EXPECT_EQ(chosen->text(), QStringLiteral("[0000000002] Iroda"));

    auto* accept = dialog.ItemAs<QAbstractButton>(CDoorGroupSelectorDlg::kIdAccept);
    ASSERT_TRUE(accept->isEnabled());
    // Accepting ends the dialog with kIdOk and keeps the chosen group's id and name.
    accept->click();
    EXPECT_EQ(dialog.result(), plat::kIdOk);
    EXPECT_EQ(dialog.Chosen()->id, 2u);
    EXPECT_EQ(dialog.Chosen()->name, "Iroda");

    // A second dialog on the same session loads again after the first read closed it. Its close
    // button ends it with kIdCancel.
    CDoorGroupSelectorDlg cancelled;
    ASSERT_TRUE(cancelled.LoadDoorGroups(session, prompter));
    cancelled.ItemAs<QAbstractButton>(CDoorGroupSelectorDlg::kIdClose)->click();
    EXPECT_EQ(cancelled.result(), plat::kIdCancel);
}

TEST(DoorGroupSelectorTest, AChosenPathTooLongForItsFieldIsItsTooltipAndDescriptionUntilAShortOne) {
    FakeSqlSession session;
    ScriptedPrompter prompter;
    session.AnswerRows("from doorgroups",
                       {{"14", "Fürdő / Csoportos / Iskolai csoportok délutáni turnusa"}, {"2", "Iroda"}});
    CDoorGroupSelectorDlg dialog;
    ASSERT_TRUE(dialog.LoadDoorGroups(session, prompter));
    auto* chosen = dialog.ItemAs<QLineEdit>(CDoorGroupSelectorDlg::kIdChosen);
    const QString path =
        QStringLiteral("[0000000014] Fürdő / Csoportos / Iskolai csoportok délutáni turnusa");
    // Two rounds check that the tooltip and the description are set again each time the long path
    // returns, not only the first time.
    for (int round = 0; round < 2; ++round) {
        Pick(dialog, 0, 0);
        ASSERT_EQ(chosen->text(), path);
        // When the field cannot show the whole text, the tooltip and the accessible description
        // both carry the full path, while the accessible name stays the field's fixed label.
        EXPECT_FALSE(ShowsWholeText(*chosen)) << "the dialog has no room for it";
        EXPECT_EQ(chosen->toolTip(), path);
        EXPECT_EQ(chosen->accessibleDescription(), path);
        EXPECT_EQ(chosen->accessibleName(), QString::fromUtf8("Választott ajtócsoport"));
        // FieldOutOfPlace reports nothing for this field, in the form of an empty list.
        EXPECT_EQ(FieldOutOfPlace(*chosen), std::vector<std::string>{});

        Pick(dialog, 0, 1);
        ASSERT_EQ(chosen->text(), QStringLiteral("[0000000002] Iroda"));
        // The short path fits, and the tooltip and description from the long path are both
        // emptied.
        EXPECT_TRUE(ShowsWholeText(*chosen));
        EXPECT_TRUE(chosen->toolTip().isEmpty()) << "no earlier path stays";
        EXPECT_TRUE(chosen->accessibleDescription().isEmpty());
    }
}

TEST(DoorGroupSelectorTest, WithoutGroupsTheFailureIsToldAndNothingCanBeAccepted) {
    const struct {
        bool queryFails;
        std::vector<std::string> told;
    } cases[] = {{true, {"ok: Nem sikerült az SQL parancs végrehajtása (QUERY)!"}}, {false, {}}};
    for (const auto& c : cases) {
        FakeSqlSession session;
        if (c.queryFails)
            session.FailWhenContains("doorgroups");
        ScriptedPrompter prompter;
        CDoorGroupSelectorDlg dialog;
        // LoadDoorGroups returns false whether the query failed or just returned no rows.
        EXPECT_FALSE(dialog.LoadDoorGroups(session, prompter));
        EXPECT_EQ(prompter.Questions(), c.told);
        for (int level = 0; level < DoorGroupCascade::kLevels; ++level)
            EXPECT_EQ(dialog.Level(level)->count(), 0);
        EXPECT_TRUE(dialog.ItemAs<QLineEdit>(CDoorGroupSelectorDlg::kIdChosen)->text().isEmpty());
        auto* accept = dialog.ItemAs<QAbstractButton>(CDoorGroupSelectorDlg::kIdAccept);
        EXPECT_FALSE(accept->isEnabled());
        // Enter means OK too: it ends nothing without a group.
        QTest::keyClick(&dialog, Qt::Key_Return);
        // Result 0 means the dialog was ended with neither kIdOk nor kIdCancel, and Chosen stays
        // empty.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(dialog.Chosen(), std::nullopt);
    }
}

TEST(NtakProgramsTest, SubProgramListsKeepNumbersSeparatedBySingleCommas) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12; 13;;14", "12,13,14"},
                 {"a,5", "5"},
                 {"12,a,5", "12,5"},
                 {"7,", "7"},
                 {"  ", ""},
                 {"1 2", "1,2"},
                 {"x", ""},
                 {",,3,,", "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(NtakPrograms::SanitiseSubPrograms(c.typed), c.kept) << c.typed;
}

class NtakProgramsRows : public ::testing::Test {
protected:
    void SetUp() override {
        // There are four rows. Saved program 4 is marked for deletion, saved program 5 is changed
        // and has a quote in its name, and two rows without an id are one changed and one deleted.
        // Column 0 holds the id, 1 the name, 2 the type and 11 the active flag.
        rows.Rows() = {
            {ROWFLAG_DELETE,
             {{0, "0000000004"},
              {1, "Belépő"},
              {2, "[0000000002] MUSEUM"},
              {3, "[0000000000] -"},
              {4, "[0000000009] -"},
              {5, "2026-01-01 00:00:00"},
              {9, "1,2"},
              {11, "[1] Yes"}}},
            {ROWFLAG_CHANGED, {{0, "0000000005"}, {1, "O'Neill"}, {11, "[0] No"}}},
            {ROWFLAG_CHANGED, {{1, "Új"}, {2, "[0000000002] MUSEUM"}, {11, "[1] Yes"}}},
            {ROWFLAG_DELETE, {{1, "Eldobott"}}},
        };
    }
    // Each test gets fresh rows and a fresh fake session, so answers set in one test do not carry
    // over.
    InMemoryListRows rows;
    FakeSqlSession session;
};

TEST_F(NtakProgramsRows, AProgramADoorGroupNamesIsKeptOnYesAndStopsTheSaveOnNo) {
    // A row answered for program 4 means a door group still names it as its default program.
    session.AnswerRows("`defaultProgramId`='4'", {{"1"}});
    ScriptedPrompter no({IPrompter::Answer::kNo});
    // With No, the save stops with false and program 4 stays marked for deletion.
    EXPECT_FALSE(NtakPrograms::SettleReferencedDeletions(session, no, rows));
    EXPECT_EQ(no.Questions(),
              (std::vector<std::string>{
                  "yes/no: A(z) 0000000004 azonosítójú program (Belépő) nem törölhető,\nmert a teljes "
                  "adatbázis máshol is hivatkozik rá!\n\nFolytatja az adatok mentését ennek a tételnek "
                  "a törlése nélkül?"}));
    EXPECT_EQ(rows.Flags(0) & ROWFLAG_DELETE, ROWFLAG_DELETE);

    ScriptedPrompter yes({IPrompter::Answer::kYes});
    // With Yes, the deletion flag is cleared and the save may go on. The check is a LIMIT 1 select
    // on the quoted program id.
    EXPECT_TRUE(NtakPrograms::SettleReferencedDeletions(session, yes, rows));
    EXPECT_EQ(rows.Flags(0) & ROWFLAG_DELETE, 0u);
    EXPECT_EQ(session.Statements().back(), "SELECT * FROM `doorgroups` WHERE `defaultProgramId`='4' LIMIT 1");
    // The kept program has no change left; the others are updated, inserted and forgotten.
    const std::vector<RowChange> changes = NtakPrograms::Changes(rows);
    // Row 0 has its deletion cleared and no change flag, so it yields no change; the other three
    // rows yield one each.
    ASSERT_EQ(changes.size(), 3u);
    // Missing cells are written as defaults: numbers as 0 and texts as empty. Bracketed cells are
    // written by their number, so [0] No becomes active 0, and lastModified becomes NOW(). The
    // quote in the name is escaped with a backslash.
    EXPECT_EQ(
        changes[0].statement,
        "UPDATE `ts_programs` SET `name`='O\\'Neill', `type`=0, `category`=0, `frequency`=0, `start`='', "
        "`end`='', `location`='', `locationPostalCode`='', `subProgramIdList`='', `lastModified`=NOW(), "
        "`active`=0 WHERE `id`='5'");
    EXPECT_EQ(changes[0].errorText,
              "Hiba történt a(z) 0000000005 azonosítójú program módosítása közben (QUERY)!");
    // A changed row without an id becomes an INSERT with no id column. Its type [0000000002] is
    // written as 2 and [1] Yes as active 1.
    EXPECT_EQ(changes[1].kind, RowChangeKind::kInsert);
    EXPECT_EQ(
        changes[1].statement,
        "INSERT INTO `ts_programs` (`name`, `type`, `category`, `frequency`, `start`, `end`, `location`, "
        "`locationPostalCode`, `subProgramIdList`, `lastModified`, `active`) VALUES ('Új', 2, 0, 0, '', '', "
        "'', '', '', NOW(), 1)");
    EXPECT_EQ(changes[1].errorText, "Hiba történt egy új program hozzáadása közben (QUERY)!");
    // A deleted row that was never stored needs no statement and is only forgotten.
    EXPECT_EQ(changes[2].kind, RowChangeKind::kForget);
}

TEST_F(NtakProgramsRows, AnUnreferencedProgramIsDeletedAndAFailedCheckStops) {
    ScriptedPrompter prompter;
    // No row is answered for program 4, so nothing is asked and the row keeps its deletion.
    EXPECT_TRUE(NtakPrograms::SettleReferencedDeletions(session, prompter, rows));
    EXPECT_EQ(NtakPrograms::Changes(rows)[0].statement, "DELETE FROM `ts_programs` WHERE `id`='4'");
    // A failing reference check stops the save, and the prompter is told the program's padded id.
    session.FailWhenContains("`defaultProgramId`");
    EXPECT_FALSE(NtakPrograms::SettleReferencedDeletions(session, prompter, rows));
    EXPECT_EQ(prompter.Questions().back(),
              "ok: Hiba történt a(z) 0000000004 azonosítójú program törlése közben (QUERY)!");
}

} // namespace
