#include "tests/devserver/schema/SchemaDatabase.h"
#include "tests/support/TestData.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

std::vector<std::string> ReadLanguageKeys() {
    std::vector<std::string> keys;
    std::ifstream file(TestDataPath("language-keys.txt"));
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.front() != '#') {
            keys.push_back(line);
        }
    }
    return keys;
}

std::vector<std::string> LanguageTables(SchemaDatabase& database) {
    std::vector<std::string> tables;
    for (const auto& row : database.Query("SHOW TABLES LIKE 'lang_%'")) {
        tables.push_back(row.at(0).value_or(""));
    }
    return tables;
}

// The printf conversions of a text, in order ("%%" is none): flags, width and precision are skipped
// and the conversion letter kept.
std::string Conversions(const std::string& text) {
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() &&
               std::string_view("-+ #0123456789.").find(text[end]) != std::string_view::npos) {
            ++end;
        }
        if (end >= text.size()) {
            break;
        }
        if (text[end] != '%') {
            found += text[end];
        }
        at = end;
    }
    return found;
}

// Every key the client looks up has a text in every language; a missing one would show as the key.
TEST(LanguageTablesTest, EveryKeyHasATextInEveryLanguage) {
    const auto keys = ReadLanguageKeys();
    ASSERT_GT(keys.size(), 400U);
    const auto database = SchemaDatabase::Open();
    for (const auto& table : {"lang_hun", "lang_eng"}) {
        std::set<std::string> present;
        for (const auto& row :
             database->Query(std::string("SELECT `id` FROM `") + table + "` WHERE TRIM(`title`) <> ''")) {
            present.insert(row.at(0).value_or(""));
        }
        for (const auto& key : keys) {
            EXPECT_TRUE(present.count(key)) << key << " has no text in " << table;
        }
    }
}

// The language list lists every table matching lang_%, reads its title, and joins its event labels; a
// table that matches the pattern without being a language table would break the login.
TEST(LanguageTablesTest, EveryListedTableIsALanguageWithTitleAndEventLabels) {
    const auto database = SchemaDatabase::Open();
    const auto tables = LanguageTables(*database);
    EXPECT_EQ(tables, (std::vector<std::string>{"lang_eng", "lang_hun"}));
    for (const auto& table : tables) {
        EXPECT_NE(database->QueryValue("SELECT `title` FROM `" + table + "` WHERE `id`='lang_title' LIMIT 1"),
                  "");
        EXPECT_TRUE(database->Execute("SELECT COUNT(*) FROM `eventlist` e LEFT JOIN `eventlabels_" + table +
                                      "` el USING (`event`)"))
            << table << ": " << database->LastError();
    }
}

// Texts the client uses as formats must take the values it passes, in that order, or the message
// would print garbage (or worse).
TEST(LanguageTablesTest, FormatTextsTakeTheValuesTheClientPasses) {
    const std::vector<std::pair<std::string, std::string>> formats = {
        {"message_saveChanges", "uu"},        {"message_saveChangesOnly", "u"},
        {"message_worktimeRecalcInfo", "us"}, {"message_handleAntiPassError", "ssss"},
        {"message_loadingPercent", "dff"},    {"message_fileExistsOverwrite", "s"},
    };
    const auto database = SchemaDatabase::Open();
    for (const auto& table : {"lang_hun", "lang_eng"}) {
        for (const auto& [key, expected] : formats) {
            const std::string text = database->QueryValue(std::string("SELECT `title` FROM `") + table +
                                                          "` WHERE `id`='" + key + "'");
            EXPECT_EQ(Conversions(text), expected) << table << " " << key << ": " << text;
        }
    }
}

// Every event code the controllers and the client write has a label in both languages; alarms are
// marked so that the event list shows them red and asks for an acknowledgement.
TEST(LanguageTablesTest, EventLabelsCoverEveryCodeWritten) {
    std::vector<unsigned> codes;
    for (unsigned code = 1; code <= 60; ++code) {
        codes.push_back(code);
    }
    for (unsigned code : {65U, 66U, 67U, 76U, 79U, 80U, 81U, 82U, 84U}) {
        codes.push_back(code);
    }
    const auto database = SchemaDatabase::Open();
    for (const auto& table : {"eventlabels_lang_hun", "eventlabels_lang_eng"}) {
        for (unsigned code : codes) {
            const auto rows = database->Query(std::string("SELECT `text` FROM `") + table +
                                              "` WHERE `event`=" + std::to_string(code));
            EXPECT_EQ(rows.size(), 1U) << table << " has no label for event " << code;
        }
        EXPECT_EQ(
            database->QueryValue(std::string("SELECT LEFT(`text`, 1) FROM `") + table + "` WHERE `event`=42"),
            "!");
    }
}

} // namespace
