/*
 * Checks the language table and the helpers that map language names. Each table test builds its
 * own table and only reads it through the public calls: lookups with a fallback, the cut of a long
 * result, and reads from several threads at once. The name tests set and clear the global language
 * list themselves. They check the mapping between display names and table names, and the guard
 * that accepts only plain table names.
 */
#include "common/CLanguageTable.h"
#include "common/LanguageNames.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// When a key is missing, GetText uses the fallback if one is given and the key otherwise, then
// wraps it in the prefix and suffix. For example, " (" + "missing_key" + "2)" gives "
// (missing_key2)".
TEST(LanguageTable, LookupsFallBackToTheDefaultThenTheKey) {
    CLanguageTable table;
    table.Add("menu_logout", "Kilépés");
    table.Add("menu_logout", "second text");
    EXPECT_EQ(table.Find("menu_logout"), "Kilépés") << "the first pair wins";
    EXPECT_FALSE(table.Find("MENU_LOGOUT")) << "keys are case-sensitive";
    EXPECT_EQ(table.GetText("menu_logout"), "Kilépés");
    EXPECT_EQ(table.GetText("menu_logout", "<", ">"), "<Kilépés>");
    EXPECT_EQ(table.GetText("missing_key"), "missing_key");
    EXPECT_EQ(table.GetText("missing_key", "[BUS/ID/CH] ", "", "alap"), "[BUS/ID/CH] alap");
    EXPECT_EQ(table.GetText("missing_key", " (", "2)"), " (missing_key2)");
    // Size is 2 after two Adds under the same key, so a duplicate is stored as its own pair even
    // though Find returns the first one.
    EXPECT_EQ(table.Size(), 2u);
    table.Clear();
    EXPECT_EQ(table.GetText("menu_logout"), "menu_logout");
}

// Each "ő" is two bytes in UTF-8, so the 5000 letters are 10000 bytes. The result is cut between
// letters, never inside one.
TEST(LanguageTable, LongResultsAreCutOnCharacterBoundaries) {
    CLanguageTable table;
    std::string longText;
    for (int i = 0; i < 5000; ++i)
        longText += "ő";
    table.Add("long", longText);
    const std::string text = table.GetText("long", "x");
    EXPECT_EQ(text.size(), 1 + 4094 * 2u) << "4095 characters: the prefix and 4094 letters";
    // The last two bytes form a whole "ő", so no letter is left half cut.
    EXPECT_EQ(text.substr(text.size() - 2), "ő");
}

TEST(LanguageTable, ConcurrentReadersSeeWholeTexts) {
    CLanguageTable table;
    for (int i = 0; i < 1000; ++i)
        table.Add("key" + std::to_string(i), "text" + std::to_string(i));
    std::vector<std::thread> readers;
    // The atomic counter lets the four threads count mismatches without a data race. All threads
    // are joined before the count is checked.
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                if (table.GetText("key" + std::to_string(i)) != "text" + std::to_string(i))
                    ++mismatches;
        });
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(mismatches, 0);
}

// These cases show the code after "lang_" being matched against the bracketed code of a list
// entry. An unknown code, or an empty list, gives "[eng] English". The reverse call takes the
// bracketed code and puts "lang_" in front of it.
TEST(LanguageNames, DisplayAndTableNames) {
    g_languageList = {"[hun] Magyar", "[eng] English", "[deu] Deutsch"};
    EXPECT_EQ(GetLanguageDisplayName("lang_deu"), "[deu] Deutsch");
    EXPECT_EQ(GetLanguageDisplayName("lang_xyz"), "[eng] English");
    g_languageList.clear();
    EXPECT_EQ(GetLanguageDisplayName("lang_hun"), "[eng] English");
    EXPECT_EQ(GetLanguageTableName("[hun] Magyar"), "lang_hun");
    EXPECT_EQ(GetLanguageTableName("[eng] English"), "lang_eng");
}

// A name passes only when the lowercase "lang_" is followed by at least one ASCII letter, digit or
// underscore. A missing or uppercase prefix, an empty tail, spaces, dots, backticks or non-ASCII
// letters are all rejected.
TEST(LanguageNames, OnlyPlainLangIdentifiersAreSafe) {
    for (const char* safe : {"lang_eng", "lang_hun", "lang_de_AT2"})
        EXPECT_TRUE(IsSafeLanguageTableName(safe)) << safe;
    for (const char* unsafe : {"", "lang_", "eng", "lang_eng`; DROP TABLE users; --", "lang_eng WHERE 1",
                               "users", "lang_ő", "LANG_eng", "lang_eng.x", "lang_eng`"})
        EXPECT_FALSE(IsSafeLanguageTableName(unsafe)) << unsafe;
    // A 60-letter tail makes a 65-character name, and it is refused for its length alone.
    EXPECT_FALSE(IsSafeLanguageTableName("lang_" + std::string(60, 'a')));
}

} // namespace
