/*
 * Checks the registry calls against a store kept in a temporary folder. The fixture points
 * XDG_CONFIG_HOME at that folder, so each test starts from an empty store. The tests check that
 * strings and DWORDs keep their types, and that a read of the wrong type, of a missing value or of
 * a too-long string fails and leaves the output untouched. They also cover listing and deleting
 * subkeys and values, the key and default the stored-values table picks for each entry, and writes
 * that fail when no store folder can be made.
 */
#include "common/Registry.h"

#include "common/StoredValues.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // Declared before m_environment so the folder exists when its path is read. Members are
    // destroyed in reverse order, so the variable is restored before the folder goes.
    TemporaryDirectory m_dir;
    ScopedEnvironment m_environment{"XDG_CONFIG_HOME", m_dir.Path()};
};

TEST_F(RegistryTest, StringsAndDwordsKeepTheirTypes) {
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "Host", "szerver.local"));
    ASSERT_TRUE(RegistryWriteDword(HKEY_CURRENT_USER, "Software\\Korvanta", "Port", 5100));

    std::string text = "unchanged";
    std::uint32_t number = 77;
    EXPECT_TRUE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta", "Host", text));
    EXPECT_EQ(text, "szerver.local");
    EXPECT_TRUE(RegistryReadDword(HKEY_CURRENT_USER, "Software\\Korvanta", "Port", number));
    EXPECT_EQ(number, 5100u);

    text = "unchanged";
    number = 77;
    // The reads are typed: a DWORD read as a string, or a string read as a DWORD, fails just like
    // a missing value.
    EXPECT_FALSE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta", "Port", text));
    EXPECT_FALSE(RegistryReadDword(HKEY_CURRENT_USER, "Software\\Korvanta", "Host", number));
    EXPECT_FALSE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta", "Missing", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(number, 77u);
}

// The 1500-byte value can still be written, but reading it back fails without touching the output
// string.
TEST_F(RegistryTest, StringsLongerThanTheBufferAreRefused) {
    std::string text = "unchanged";
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "Long", std::string(1500, 'x')));
    EXPECT_FALSE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta", "Long", text));
    EXPECT_EQ(text, "unchanged");
    // The buffer of 1024 bytes holds the text and its closing NUL. The limit counts Windows-1250
    // bytes: 1023 two-byte UTF-8 letters are 1023 bytes there.
    std::string letters;
    for (int i = 0; i < 1023; ++i)
        letters += "ő";
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "Fits", letters));
    EXPECT_TRUE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta", "Fits", text));
    EXPECT_EQ(text, letters);
    // The extra "x" makes 1024 bytes, leaving no room for the NUL, so the read fails. The text
    // keeps the value from the previous successful read.
    ASSERT_TRUE(
        RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "NoRoomForTheNul", letters + "x"));
    EXPECT_FALSE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta", "NoRoomForTheNul", text));
    EXPECT_EQ(text, letters);
}

TEST_F(RegistryTest, SubKeysCanBeListedAndDeleted) {
    EXPECT_TRUE(RegistryEnumSubKeys(HKEY_CURRENT_USER, "Software\\Korvanta").empty());
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta\\Iroda", "Host", "a"));
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta\\Raktár", "Host", "b"));
    EXPECT_EQ(RegistryEnumSubKeys(HKEY_CURRENT_USER, "Software\\Korvanta"),
              (std::vector<std::string>{"Iroda", "Raktár"}));
    // Deleting "IRODA" removes "Iroda", so key names match regardless of case.
    EXPECT_TRUE(RegistryDeleteKey(HKEY_CURRENT_USER, "Software\\Korvanta\\IRODA"));
    EXPECT_EQ(RegistryEnumSubKeys(HKEY_CURRENT_USER, "Software\\Korvanta"),
              std::vector<std::string>{"Raktár"});
    // Value names also match regardless of case: "host" removes "Host".
    EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, "Software\\Korvanta\\Raktár", "host"));
    std::string text;
    EXPECT_FALSE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta\\Raktár", "Host", text));
}

// The table's values: each in its own key, with its own type, and the default when nothing usable is
// stored.
TEST_F(RegistryTest, StoredValuesKeepTheirKeysTypesAndDefaults) {
    // Nothing is stored yet, so ReadStored is empty and the table's default of 5100 is used.
    EXPECT_FALSE(ReadStored(stored::kPort));
    EXPECT_EQ(ReadStoredOrDefault(stored::kPort), 5100u);
    // The second argument names a session subkey. This entry has no stored value there, so its
    // default "http" comes back.
    EXPECT_EQ(ReadStoredOrDefault(stored::kHttpPrefix, "Iroda"), "http");
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "Port", "5200"));
    EXPECT_EQ(ReadStoredOrDefault(stored::kPort), 5100u) << "a value of another type counts as missing";

    // With a session name the value goes under Software\Korvanta\Iroda. With an empty session name
    // it goes to the main key.
    ASSERT_TRUE(WriteStored(stored::kHost, "iroda.local", "Iroda"));
    ASSERT_TRUE(WriteStored(stored::kHttpPort, 8080, ""));
    ASSERT_TRUE(WriteStored(stored::kTemplate, "Iroda", "Iroda"));
    std::string text;
    std::uint32_t number = 0;
    EXPECT_TRUE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta\\Iroda", "Host", text));
    EXPECT_EQ(text, "iroda.local");
    EXPECT_FALSE(ReadStored(stored::kHost)) << "a session's value stays in its subkey";
    EXPECT_TRUE(RegistryReadDword(HKEY_CURRENT_USER, "Software\\Korvanta", "httpPort", number))
        << "no session chosen: the main key";
    EXPECT_EQ(number, 8080u);
    EXPECT_TRUE(RegistryReadString(HKEY_CURRENT_USER, "Software\\Korvanta", "Template", text))
        << "a main-key value ignores the session";
    EXPECT_EQ(text, "Iroda");
    EXPECT_EQ(ReadStored(stored::kTemplate, "Iroda"), std::optional<std::string>("Iroda"));
}

TEST_F(RegistryTest, WritesFailWhenTheStoreCannotExist) {
    // Both variables point under /dev/null, which is a file, so no store folder can be made there.
    // This guard overrides the fixture's value and is undone when it goes out of scope.
    ScopedEnvironment broken("XDG_CONFIG_HOME", "/dev/null/not-a-folder");
    ScopedEnvironment noHome("HOME", "/dev/null/not-a-folder");
    EXPECT_FALSE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "Host", "x"));
    EXPECT_FALSE(RegistryWriteDword(HKEY_CURRENT_USER, "Software\\Korvanta", "Port", 1));
}

} // namespace
