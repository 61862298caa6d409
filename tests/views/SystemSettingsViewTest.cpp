/*
 * Checks the system settings view and its save section. It covers which setting names count as
 * credentials, share settings or the emergency switch, how rows are mapped for drawing, and which
 * SQL, bus command, event, messages and questions a save produces. Save cases run through
 * RunSaveCase, which builds a new SystemSettingsSaveSection for each case and compares what it
 * records. The save reads the language table and the operator login and person name as globals, so
 * the save test sets them first and clears them at the end.
 */
#include "views/systemsettings/SystemSettingsView.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/systemsettings/SettingKinds.h"
#include "views/systemsettings/SystemSettingsSaveSection.h"
#include "views/systemsettings/SystemSettingsStatements.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
// This is the notice recorded when a save succeeds; the failing and declined cases expect it to be
// absent.
constexpr const char* kSaved = "notice: A változások mentésre kerültek!";

// Builds a settings row whose group cell is always "g"; the expected statements below depend only
// on the name and the value.
TestRow Setting(std::uint32_t flags, const std::string& name, const std::string& value) {
    return {flags, {{CONFIG_COL_GROUP, "g"}, {CONFIG_COL_NAME, name}, {CONFIG_COL_VALUE, value}}};
}

TEST(SystemSettingsView, WhatARowsNameSays) {
    struct Case {
        const char* name;
        bool secret;
        bool share;
        bool emergency;
    };
    // Secret matching ignores letter case, but share and emergency matching do not, so
    // "sambashareFolder" and the lower-case switch name match nothing. One name can fall in two
    // classes, and the emergency name still matches inside a longer name.
    const Case cases[] = {
        {"smtpHost", false, false, false},
        {"smtpPassword", true, false, false},
        {"smtpLoginName", true, false, false},
        // Credentials whatever the letter case of their name.
        {"ntakpassword", true, false, false},
        {"CARD_SERVICE_LOGINNAME", true, false, false},
        {"sambaShareFolder", false, true, false},
        {"sambaSharePassword", true, true, false},
        {"sambashareFolder", false, false, false},
        {"PERMANENT_CLOSE_OF_ALL_DOORS", false, false, true},
        {"X_PERMANENT_CLOSE_OF_ALL_DOORS_2", false, false, true},
        {"permanent_close_of_all_doors", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSecretSettingName(c.name), c.secret);
        EXPECT_EQ(IsShareSettingName(c.name), c.share);
        EXPECT_EQ(IsEmergencySettingName(c.name), c.emergency);
    }
    // Any non-zero decimal counts as on, even with a leading space or a sign; text, an empty value
    // and a hex form such as "0x1" all read as off.
    const std::pair<const char*, bool> values[] = {{"1", true},     {"0", false},  {"2", true},
                                                   {" 1", true},    {"-1", true},  {"", false},
                                                   {"igen", false}, {"0x1", false}};
    for (const auto& [value, on] : values)
        EXPECT_EQ(IsEmergencyOn(value), on) << "'" << value << "'";
}

TEST(SystemSettingsView, OnlyCredentialsAreDrawnMasked) {
    // Credentials come out with no flags and every other name gets ROWFLAG_SHOW_PASSWORD. The
    // value cell keeps "x" either way, so masking rests on the flag alone; "apiPASSWORD" shows the
    // case-blind match again.
    const SystemSettingsView view;
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"smtpHost", ROWFLAG_SHOW_PASSWORD}, {"smtpPassword", 0}, {"apiPASSWORD", 0}, {"smtpLoginName", 0}};
    for (const auto& [name, flags] : cases) {
        MappedRow row;
        view.MapRow(ResultRow({"Levelezés", name, "x"}), row);
        EXPECT_EQ(row.flags, flags) << name;
        EXPECT_EQ(*row.Find(CONFIG_COL_VALUE), "x");
    }
    // The popup allows neither adding settings nor marking them for deletion; the key translator
    // passes keys through unchanged.
    const ListPopupSettings popup = view.Popup([](std::string_view key) { return std::string(key); });
    EXPECT_FALSE(popup.insertEnabled);
    EXPECT_FALSE(popup.markEnabled);
}

// The statements of settings written one after the other, each after the guard of its row; then `after`.
std::vector<std::string> Written(const std::vector<std::pair<const char*, std::string>>& updates,
                                 const std::vector<std::string>& after = {}) {
    std::vector<std::string> statements;
    for (const auto& [name, update] : updates) {
        const std::string guard = BuildRowGuard("config", std::string(" WHERE `name`='") + name + "'");
        // Each setting is written in its own transaction, so a later failure leaves the earlier
        // settings committed, as the failing case shows.
        statements.insert(statements.end(), {kBegin, guard, update, kCommit});
    }
    statements.insert(statements.end(), after.begin(), after.end());
    return statements;
}

TEST(SystemSettingsView, SavingTheSettings) {
    g_languageTable.Clear();
    // With this format the confirmation reads "Changed: N", where N counts every changed row,
    // including rows that end up not written.
    g_languageTable.Add("message_saveChangesOnly", "Changed: %u");
    // The emergency event records this login name when the person name is kNotAvailable.
    g_operatorName = "kovacs";
    // The expected updates come from the builder the section uses, so the cases check which rows
    // are written and in what order, not the SQL text.
    const std::string host = BuildSettingUpdate("mail.cég.hu", "smtpHost");
    const std::string folder = BuildSettingUpdate("\\\\srv\\share", "sambaShareFolder");
    const std::string user = BuildSettingUpdate("backup", "sambaShareUser");
    const std::string closeAll = BuildSettingUpdate("1", "PERMANENT_CLOSE_OF_ALL_DOORS");
    const std::string reopen = BuildSettingUpdate("0", "PERMANENT_CLOSE_OF_ALL_DOORS");
    const std::string secret = BuildSettingUpdate("új jelszó", "sambaSharePassword");
    struct PersonCase {
        std::string person;
        SaveCase save;
    };
    // Unchanged rows are skipped, and any changed share row adds kShareSettingsCommand once, after
    // every update. Repeated rows for one name are each written, and the last emergency value
    // decides a single event. A failed update rolls back its own transaction, names the setting,
    // and drops both the bus command and the event, though earlier rows stay committed. A
    // placeholder credential is counted but not written, and answering No runs nothing.
    const PersonCase cases[] = {
        {"Kovács Éva",
         {.name = "every share row changed gives one bus command after all the updates",
          .rows = {Setting(kChanged, "sambaShareFolder", "\\\\srv\\share"),
                   Setting(kChanged, "smtpHost", "mail.cég.hu"), Setting(0, "sambaShareHost", "srv"),
                   Setting(kChanged, "sambaShareUser", "backup")},
          .answers = {kYes},
          .statements = Written({{"sambaShareFolder", folder}, {"smtpHost", host}, {"sambaShareUser", user}},
                                {kShareSettingsCommand}),
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 3"}}},
        {"Kovács Éva",
         {.name = "the last emergency row decides the one event",
          .rows = {Setting(kChanged, "PERMANENT_CLOSE_OF_ALL_DOORS", "1"),
                   Setting(kChanged, "PERMANENT_CLOSE_OF_ALL_DOORS", "0")},
          .answers = {kYes},
          .statements =
              Written({{"PERMANENT_CLOSE_OF_ALL_DOORS", closeAll}, {"PERMANENT_CLOSE_OF_ALL_DOORS", reopen}},
                      {BuildEmergencyEvent("Kovács Éva", false)}),
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 2"}}},
        {kNotAvailable,
         {.name = "an operator without a linked user records the switch by login name",
          .rows = {Setting(kChanged, "PERMANENT_CLOSE_OF_ALL_DOORS", "1")},
          .answers = {kYes},
          .statements =
              Written({{"PERMANENT_CLOSE_OF_ALL_DOORS", closeAll}}, {BuildEmergencyEvent("kovacs", true)}),
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 1"}}},
        {"Kovács Éva",
         {.name = "a failed update sends neither the bus command nor the event",
          .rows = {Setting(kChanged, "sambaShareFolder", "\\\\srv\\share"),
                   Setting(kChanged, "PERMANENT_CLOSE_OF_ALL_DOORS", "1"),
                   Setting(kChanged, "smtpHost", "mail.cég.hu")},
          .answers = {kYes},
          .failing = {"SET `value`='mail.cég.hu'"},
          .result = false,
          .statements =
              Written({{"sambaShareFolder", folder}, {"PERMANENT_CLOSE_OF_ALL_DOORS", closeAll}},
                      {kBegin, BuildRowGuard("config", " WHERE `name`='smtpHost'"), host, kRollback}),
          .messages = {"error: Hiba történt a(z) smtpHost nevű változó módosítása közben (QUERY)!"},
          .questions = {"yes/no/cancel: Changed: 3"}}},
        {"Kovács Éva",
         {.name = "a credential is written only when a new value was typed; its placeholder never is",
          .rows = {Setting(kChanged, "sambaSharePassword", kSecretSettingPlaceholder),
                   Setting(kChanged, "sambaSharePassword", "új jelszó")},
          .answers = {kYes},
          .statements = Written({{"sambaSharePassword", secret}}, {kShareSettingsCommand}),
          .messages = {kSaved},
          .questions = {"yes/no/cancel: Changed: 2"}}},
        {"Kovács Éva",
         {.name = "No saves nothing and lets the operator leave",
          .rows = {Setting(kChanged, "PERMANENT_CLOSE_OF_ALL_DOORS", "1")},
          .answers = {kNo},
          .questions = {"yes/no/cancel: Changed: 1"}}},
    };
    for (const PersonCase& personCase : cases) {
        // The person name is set for each case because the event records it.
        g_operatorPersonName = personCase.person;
        RunSaveCase(personCase.save, [] { return std::make_unique<SystemSettingsSaveSection>(); });
    }
    // Resets the globals so later tests start with no operator and no translations.
    g_operatorPersonName.clear();
    g_operatorName.clear();
    g_languageTable.Clear();
}

TEST(SystemSettingsView, TheEmergencyNoteEscapesTheRecorder) {
    // The apostrophe in the recorder's name is escaped with a backslash inside the note, and true
    // selects the ENABLED text.
    EXPECT_EQ(BuildEmergencyEvent("O'Neil", true),
              "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '37', 'Rögzítette: O\\'Neil; "
              "Üzenet: PERMANENT CLOSE OF ALL DOORS ENABLED [!!!EMERGENCY STATE!!!]')");
}

} // namespace
