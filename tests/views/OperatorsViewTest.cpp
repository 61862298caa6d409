/*
 * Tests the operators view: how the LDAP assignment is built, how Prepare loads the choice lists
 * and empties the changed-id lists, how MapRow masks the password and LDAP cells depending on the
 * edit right, and how the save section writes, deletes or refuses operator rows. The behaviour
 * depends on shared globals (g_operatorId, g_operatorFirmId, g_columnSettings,
 * g_changedPasswordOperatorIds, g_changedLdapOperatorIds, g_reloginPending), which the tests set
 * before each run and clear at the end. For an existing row, the changed-id lists decide whether
 * its password and LDAP cells count as typed. g_reloginPending tells whether a save touched the
 * operator's own row.
 */
#include "views/operators/OperatorsView.h"

#include "common/CLanguageTable.h"
#include "common/LanguageNames.h"
#include "common/OperatorSession.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/SaveFrame.h"
#include "views/operators/ChangedLdapOperators.h"
#include "views/operators/ChangedPasswordOperators.h"
#include "views/operators/OperatorsSaveSection.h"
#include "views/operators/OperatorsStatements.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;
// Rights value for the editing pass of the MapRow cases. With it, the stored password and LDAP
// cells are shown as stored.
constexpr std::uint32_t kOperatorsEditRight = 0x4;
constexpr const char* kSaved = "notice: A változások mentésre kerültek!";

// Every cell except id, login name, password and LDAP name is fixed. The bracketed cells carry the
// ids the section reads back: "[0000000012] ..." becomes user id 12 and "[0000000003] ..." becomes
// firm 3 in the expected values.
TestRow Operator(std::uint32_t flags, const std::string& id, const std::string& name,
                 const std::string& password, const std::string& ldap) {
    return {flags,
            {{INSTALLERS_COL_ID, id},
             {INSTALLERS_COL_LOGIN_NAME, name},
             {INSTALLERS_COL_PASSWORD, password},
             {INSTALLERS_COL_LDAP_USER_NAME, ldap},
             {INSTALLERS_COL_USER_CLIENT_AS_DEFAULT, "[1] Yes"},
             {INSTALLERS_COL_USER_ID, "[0000000012] Kiss Anna"},
             {INSTALLERS_COL_FIRM, "[0000000003] Cég"},
             {INSTALLERS_COL_RIGHTS, "[0000000002] Portás"},
             {INSTALLERS_COL_COLUMN_WIDTHS, "i1;50;I1;0;"},
             {INSTALLERS_COL_LANGUAGE, "[hun] Magyar"},
             {INSTALLERS_COL_NOTE, "éjszakás"},
             {INSTALLERS_COL_BUS_SERVICE_ID, "[0000000000] -"}}};
}

// Column settings are written for a new row (its cell) and the own row (the present layout) only.
OperatorValues Values(const std::string& name, std::optional<std::string> password, std::uint32_t firmId,
                      std::optional<std::string> columnSettings = std::nullopt) {
    // Positional values that mirror Operator's fixed cells: 1 from "[1] Yes", user id 12, the
    // firm, template 2, the column settings, the language key "lang_hun" from "[hun]", the note,
    // and bus service 0.
    return {name, std::move(password),       1,          12,         firmId,
            2,    std::move(columnSettings), "lang_hun", "éjszakás", 0};
}

TEST(OperatorsView, TheLdapNameIsSetOnlyWhereItsCellWasEdited) {
    // When the cell was not edited the result is empty whatever the cell holds, even the "*****"
    // marker. When it was edited, an empty cell stores an empty name and any other text is wrapped
    // in SRVHashPersonalData with its quote escaped. The trailing ", " lets the assignment be
    // spliced in front of the other SET columns.
    const std::tuple<bool, const char*, const char*> cases[] = {
        {false, "", ""},
        {false, "*****", ""},
        {true, "", "`ldapUserName`= '', "},
        {true, "kiss.o'anna", "`ldapUserName`=SRVHashPersonalData('kiss.o\\'anna'), "},
    };
    for (const auto& [edited, cell, assignment] : cases)
        EXPECT_EQ(LdapAssignment(edited, cell), assignment) << edited << " '" << cell << "'";
}

TEST(OperatorsView, RowsShowMarkersAndTheChoiceEntries) {
    // Language entries use the "[code] name" form, and MapRow matches the stored "lang_hun" to the
    // "[hun]" entry.
    g_languageList = {"[eng] English", "[hun] Magyar"};
    g_languageTable.Clear();
    // This text becomes the name of the zero entry for firms and bus services. Right templates use
    // "-" for their zero entry instead.
    g_languageTable.Add("common_notDefined", "nincs");
    OperatorsView view;
    FakeSqlSession session;
    session.Open();
    session.AnswerRows("`righttemplates`", {{"1", "Supervisor"}, {"2", "Portás"}});
    session.AnswerRows("`firms`", {{"3", "Cég"}});
    // The bus-services query fails, to show that Prepare still completes and that the list keeps
    // only its zero entry.
    session.FailWhenContains("`busservices`");
    RecordingMessages messages;
    ViewFill fill{session, messages, FilterBarSnapshot(), ""};
    // Preset to {4} so the test can observe that Prepare empties both lists; otherwise stale ids
    // would mark cells as typed.
    g_changedLdapOperatorIds = {4};
    g_changedPasswordOperatorIds = {4};
    view.Prepare(fill);
    EXPECT_TRUE(g_changedLdapOperatorIds.empty());
    EXPECT_TRUE(g_changedPasswordOperatorIds.empty());
    // Ids are zero-padded to ten digits and a zero entry is put first.
    EXPECT_EQ(view.RightTemplates(),
              (std::vector<std::string>{"[0000000000] -", "[0000000001] Supervisor", "[0000000002] Portás"}));
    EXPECT_EQ(view.Firms(), (std::vector<std::string>{"[0000000000] nincs", "[0000000003] Cég"}));
    EXPECT_EQ(view.BusServices(), std::vector<std::string>{"[0000000000] nincs"});
    // The only message is the one for the failed bus-services query. With the language table
    // holding no translation for it, the raw key is shown.
    EXPECT_EQ(messages.Shown(), std::vector<std::string>{"error: message_errorSQLQuery"});

    struct Case {
        std::uint32_t rights;
        const char* pass;
        const char* ldap;
        const char* templateId;
        const char* shownPass;
        const char* shownLdap;
        const char* shownRights;
    };
    // With the edit right, the stored password and LDAP values are shown unchanged, including an
    // empty one. Without it, both are shown as "*****" even when empty. Template 9 is missing from
    // the list, so the rights cell falls back to the zero entry.
    const Case cases[] = {
        {kOperatorsEditRight, "*****", "", "2", "*****", "", "[0000000002] Portás"},
        {kOperatorsEditRight, "", "*****", "9", "", "*****", "[0000000000] -"},
        {0, "", "", "1", "*****", "*****", "[0000000001] Supervisor"},
    };
    for (const Case& c : cases) {
        g_editRights = c.rights;
        MappedRow row;
        // The column order of the result row is id, login, password, LDAP, client flag, user id,
        // user name, firm id, firm name, template id, column widths, language key, note, bus
        // service id and bus service name. Firm 3 with its name gives "[0000000003] Cég".
        view.MapRow(ResultRow({"4", "kiss", c.pass, c.ldap, "0", "12", "Kiss Anna", "3", "Cég", c.templateId,
                               "i1;", "lang_hun", "", "0", "nincs"}),
                    row);
        EXPECT_EQ(*row.Find(INSTALLERS_COL_PASSWORD), c.shownPass);
        EXPECT_EQ(*row.Find(INSTALLERS_COL_LDAP_USER_NAME), c.shownLdap);
        EXPECT_EQ(*row.Find(INSTALLERS_COL_RIGHTS), c.shownRights);
        EXPECT_EQ(*row.Find(INSTALLERS_COL_LANGUAGE), "[hun] Magyar");
        EXPECT_EQ(*row.Find(INSTALLERS_COL_FIRM), "[0000000003] Cég");
    }
    // Restores the shared globals so later tests start from empty rights and lists.
    g_editRights = 0;
    g_languageList.clear();
    g_languageTable.Clear();
}

TEST(OperatorsView, SavingTheOperators) {
    g_languageTable.Clear();
    g_languageTable.Add("message_saveChanges", "Changed: %u, marked: %u");
    // Operator 5 is the own row: a row with id "0000000005" gets the present layout and asks for a
    // new login.
    g_operatorId = 5;
    // The present layout that the own row stores in place of its column-widths cell.
    g_columnSettings = "i15;70;I15;0;";
    // Id 6 counts as having a typed password and an edited LDAP name. Row 7 is in neither list, so
    // its "*****" cells are not written.
    g_changedLdapOperatorIds = {6};
    g_changedPasswordOperatorIds = {6};
    // For the own row the password is left unset (nullopt), the LDAP assignment is empty, the firm
    // is 3, and the present column settings are written.
    const std::string ownUpdate = BuildOperatorUpdate(Values("en", std::nullopt, 3, "i15;70;I15;0;"), "", 5);
    const std::string otherUpdate = BuildOperatorUpdate(
        Values("kiss", "új jelszó", 3), "`ldapUserName`=SRVHashPersonalData('kiss.anna'), ", 6);
    // The column-widths cell from Operator. Inserted rows store it as it is.
    const std::string cell = "i1;50;I1;0;";
    // Every update and delete of an existing row is preceded by this guard on its id.
    const auto guard = [](std::uint32_t id) { return BuildRowGuardById("installers", id); };
    const auto refused = [](const char* name) {
        return "error: A(z) \"" + std::string(name) + "\" nevű felhasználó" + kNoCredentialText;
    };
    // The "ok:" question that follows a successful save touching the own row.
    const std::string ownLoginAgain = "ok: " + std::string(kOwnSettingsChangedText);
    struct OperatorCase {
        std::uint32_t operatorFirmId;
        bool relogin;
        SaveCase save;
    };
    // In the first case, row 7 is updated without password or LDAP name, row 6 with both, and row
    // 8 is deleted. The row that is both marked and changed but has no id writes nothing, yet it
    // is counted in both numbers, giving 3 changed and 2 marked. Inserts run without guard or
    // transaction markers. When operatorFirmId is 7 they take firm 7 instead of the cell's 3. In
    // the failure case the own row is already committed, yet no new login is requested.
    const OperatorCase cases[] = {
        {0,
         false,
         {.name = "only a typed password and an edited LDAP name are written; no audit rows",
          .rows = {Operator(kChanged, "0000000007", "nagy", "*****", "*****"),
                   Operator(kChanged, "0000000006", "kiss", "új jelszó", "kiss.anna"),
                   Operator(kMarked, "0000000008", "régi", "*****", ""),
                   Operator(kMarked | kChanged, "", "meggondolt", "x", "")},
          .answers = {kYes},
          .statements = {kBegin, guard(7), BuildOperatorUpdate(Values("nagy", std::nullopt, 3), "", 7),
                         kCommit, kBegin, guard(6), otherUpdate, kCommit, kBegin, guard(8),
                         BuildOperatorDelete(8), kCommit},
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 3, marked: 2"}}},
        {7,
         false,
         {.name = "an operator bound to a firm keeps every row in that firm",
          .rows = {Operator(kChanged, "", "új", "titok", "uj.ldap"),
                   Operator(kChanged, "", "új2", "", "uj2")},
          .answers = {kYes},
          .statements = {BuildOperatorInsert(Values("új", "titok", 7, cell), "uj.ldap"),
                         BuildOperatorInsert(Values("új2", "", 7, cell), "uj2")},
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 2, marked: 0"}}},
        {0,
         true,
         {.name = "the own row takes the present column settings and asks for a new login",
          .rows = {Operator(kChanged, "0000000005", "en", "*****", "")},
          .answers = {kYes},
          .statements = {kBegin, guard(5), ownUpdate, kCommit},
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0", ownLoginAgain}}},
        {0,
         true,
         {.name = "deleting the own row asks for a new login",
          .rows = {Operator(kMarked, "0000000005", "en", "*****", "")},
          .answers = {kYes},
          .statements = {kBegin, guard(5), BuildOperatorDelete(5), kCommit},
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 0, marked: 1", ownLoginAgain}}},
        {0,
         false,
         {.name = "a failure after the own row: no new login, the edits stay pending",
          .rows = {Operator(kChanged, "0000000005", "en", "*****", ""),
                   Operator(kChanged, "0000000006", "kiss", "új jelszó", "kiss.anna")},
          .answers = {kYes},
          .failing = {"UPDATE `installers` SET `name`='kiss'"},
          .result = false,
          .statements = {kBegin, guard(5), ownUpdate, kCommit, kBegin, guard(6), otherUpdate, kRollback},
          .messages = {"error: Hiba történt a(z) \"kiss\" nevű felhasználó módosítása közben (QUERY)!"},
          .questions = {"yes/no/cancel: Changed: 2, marked: 0"}}},
        {0,
         false,
         {.name = "a failed insert names the login name",
          .rows = {Operator(kChanged, "", "új", "titok", "")},
          .answers = {kYes},
          .failing = {"INSERT INTO `installers`"},
          .result = false,
          .statements = {BuildOperatorInsert(Values("új", "titok", 3, cell), "")},
          .messages = {"error: Hiba történt a(z) \"új\" nevű felhasználó létrehozása közben (QUERY)!"},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0"}}},
    };
    // Typed empty: an empty password; untyped: its marker, or none stored.
    g_changedPasswordOperatorIds.push_back(9);
    // These run with g_operatorId 9, so the first refusal targets the own row. A refusal writes
    // nothing for the refused row and opens no transaction for it, but inserts that came before it
    // stay written.
    const OperatorCase refusals[] = {
        {0,
         false,
         {.name = "an empty password typed over the own row's, without an LDAP name, is refused",
          .rows = {Operator(kChanged, "0000000009", "üres", "", "")},
          .answers = {kYes},
          .result = false,
          .messages = {refused("üres")},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0"}}},
        {0,
         false,
         {.name = "a new row without a password and an LDAP name is refused; the rows before it are written",
          .rows = {Operator(kChanged, "", "új", "titok", ""), Operator(kChanged, "", "senki", "", "")},
          .answers = {kYes},
          .result = false,
          .statements = {BuildOperatorInsert(Values("új", "titok", 3, cell), "")},
          .messages = {refused("senki")},
          .questions = {"yes/no/cancel: Changed: 2, marked: 0"}}},
        {0,
         false,
         {.name = "an operator another session deleted is told",
          .rows = {Operator(kChanged, "0000000007", "nagy", "*****", "")},
          .answers = {kYes},
          .removed = {"`installers`"},
          .result = false,
          .statements = {kBegin, guard(7), kRollback},
          .messages = {"error: A(z) \"nagy\" nevű felhasználó már nem létezik, időközben törölték!"},
          .questions = {"yes/no/cancel: Changed: 1, marked: 0"}}},
    };
    g_operatorId = 9;
    // g_reloginPending starts false and must stay false: no refusal or vanished row requests a new
    // login, even on the own row.
    for (const OperatorCase& operatorCase : refusals) {
        g_reloginPending = false;
        RunSaveCase(operatorCase.save, [] { return std::make_unique<OperatorsSaveSection>(); });
        EXPECT_FALSE(g_reloginPending) << operatorCase.save.name;
    }
    g_operatorId = 5;
    for (const OperatorCase& operatorCase : cases) {
        g_operatorFirmId = operatorCase.operatorFirmId;
        // Set to true before each case, so the cases with relogin false show that the section
        // clears a pending relogin when the own row was not saved.
        g_reloginPending = true;
        RunSaveCase(operatorCase.save, [] { return std::make_unique<OperatorsSaveSection>(); });
        EXPECT_EQ(g_reloginPending, operatorCase.relogin) << operatorCase.save.name;
    }
    // Clears every global the test touched so the other view tests start clean.
    g_reloginPending = false;
    g_operatorFirmId = 0;
    g_operatorId = 0;
    g_columnSettings.clear();
    g_changedLdapOperatorIds.clear();
    g_changedPasswordOperatorIds.clear();
    g_languageTable.Clear();
}

} // namespace
