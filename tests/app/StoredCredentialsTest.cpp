/*
 * Checks how per-user credentials are read, moved into a protected form and written back. A clear
 * value left by old versions is replaced by a binary protected value on its first read. Protected
 * values that are damaged, were made for another user or are old scrambled text read as empty and
 * are left as they are. Without a key, nothing is stored at all. Old proxy values, whether Base64
 * or clear text, are still read, and CConnectionSettings rewrites them protected. The fixture's
 * Raw and FileText show what actually reached storage.
 */
#include "app/login/StoredCredentials.h"

#include "app/login/CConnectionSettings.h"
#include "common/Registry.h"
#include "platform/core/Cp1250.h"
#include "tests/app/PrivateSettings.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Key of the session named "Iroda": tests write values here directly and read them back through
// the session name.
constexpr const char* kSession = "Software\\Korvanta\\Iroda";

class StoredCredentialsTest : public ::testing::Test {
protected:
    // Read back through Raw, FileText and Folder to see what each call really left in storage.
    PrivateSettings m_settings;
};

TEST_F(StoredCredentialsTest, ClearCredentialOfOldestVersionsIsMigratedOnFirstRead) {
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, kSession, "User", "portás"));

    EXPECT_EQ(ReadStoredCredential("Iroda", stored::kLogin), "portás");

    // The old value name "User" is dropped and the value goes under "Login" in binary form, so a
    // second read no longer finds clear text.
    EXPECT_FALSE(m_settings.Raw(kSession, "User")) << "the clear value must be gone";
    const auto migrated = m_settings.Raw(kSession, "Login");
    ASSERT_TRUE(migrated);
    EXPECT_EQ(migrated->type, plat::RegistryType::Binary);
    // Not even part of the clear login may remain anywhere in the stored file.
    EXPECT_EQ(m_settings.FileText().find("port"), std::string::npos);
    EXPECT_EQ(ReadStoredCredential("Iroda", stored::kLogin), "portás") << "read back from the protected form";
}

TEST_F(StoredCredentialsTest, UnreadableFormsCountAsMissingAndStayInPlace) {
    const auto blob = ProtectCredential("titok");
    ASSERT_TRUE(blob);
    std::vector<std::uint8_t> tampered = *blob;
    // Flipping the lowest bit of the last byte is enough: any change made after protection must
    // make the value unreadable.
    tampered.back() ^= 0x01;

    struct Case {
        const char* name;
        std::optional<plat::RegistryValue> stored;
        std::string expected;
    };
    const Case cases[] = {
        {"protected", plat::RegistryValue::Binary(*blob), "titok"},
        {"changed after protection", plat::RegistryValue::Binary(tampered), ""},
        {"scrambled by an older version", plat::RegistryValue::String("1a2b3c4d5e6f70818293a4b5c6d7e8f9"),
         ""},
        {"missing", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case so the "missing" case truly has nothing and no case sees the
        // value of the one before.
        RegistryDeleteValue(HKEY_CURRENT_USER, kSession, "Passw");
        if (c.stored) {
            ASSERT_TRUE(plat::RegistryStore(plat::RegistryStore::UserStorePath())
                            .Write(kSession, "Passw", *c.stored));
        }
        EXPECT_EQ(ReadStoredCredential("Iroda", stored::kPassword), c.expected);
        // Reading never deletes or rewrites a value it cannot read; a missing value stays missing
        // (nullopt equals nullopt).
        EXPECT_EQ(m_settings.Raw(kSession, "Passw"), c.stored);
    }
}

TEST_F(StoredCredentialsTest, AnotherUsersProtectionCannotBeRead) {
    const auto blob = ProtectCredential("titok");
    ASSERT_TRUE(blob);
    // The blob was protected before this second PrivateSettings existed; under it, the same bytes
    // read as empty instead of the password.
    PrivateSettings otherUser;
    ASSERT_TRUE(RegistryWriteBinary(HKEY_CURRENT_USER, kSession, "Passw", *blob));
    EXPECT_EQ(ReadStoredCredential("Iroda", stored::kPassword), "");
}

TEST_F(StoredCredentialsTest, WithoutAKeyNothingIsStored) {
    // A folder where the key file should be: no key can be read or made.
    std::filesystem::create_directories(m_settings.Folder() + "/Korvanta/credential.key");

    // With no key file, protection yields an empty optional. The write then fails instead of
    // falling back to any other form, and neither the value nor its text reaches the file.
    EXPECT_FALSE(ProtectCredential("titok"));
    EXPECT_FALSE(WriteStoredCredential("Iroda", stored::kPassword, "titok"));
    EXPECT_FALSE(m_settings.Raw(kSession, "Passw"));
    EXPECT_EQ(m_settings.FileText().find("titok"), std::string::npos);
}

TEST_F(StoredCredentialsTest, ProxyCredentialsOfEarlierVersionsAreStillRead) {
    const auto blob = ProtectCredential("védett");
    ASSERT_TRUE(blob);
    struct Case {
        plat::RegistryValue stored;
        std::string expected;
    };
    const Case cases[] = {
        {plat::RegistryValue::Binary(*blob), "védett"},
        // Base64 of the single-byte form "jelszó".
        {plat::RegistryValue::String("amVsc3rz"), "jelszó"},
        {plat::RegistryValue::String("cHJveHk="), "proxy"},
        // Not Base64 text: a character outside the alphabet, or a length that is no multiple of four.
        {plat::RegistryValue::String("pass word"), "pass word"},
        {plat::RegistryValue::String("abc"), "abc"},
        {plat::RegistryValue::Binary({1, 2, 3, 4}), ""},
    };
    // Every case overwrites the same value, so no case needs a delete in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored.text));
        ASSERT_TRUE(plat::RegistryStore(plat::RegistryStore::UserStorePath())
                        .Write("Software\\Korvanta", "ProxyPass", c.stored));
        EXPECT_EQ(ReadProtectedSetting(stored::kProxyPass), c.expected);
    }
}

TEST_F(StoredCredentialsTest, MainKeyWriteBackReplacesLegacyProxyValuesByTheProtectedForm) {
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "ProxyUser", "cHJveHk="));
    ASSERT_TRUE(RegistryWriteString(HKEY_CURRENT_USER, "Software\\Korvanta", "ProxyPass", "nyílt szöveg"));
    // 70000 does not fit in 16 bits, so reading falls back to 5100. Host and ProxyPort are not
    // stored here, and the reader yields localhost and 80 for them.
    ASSERT_TRUE(RegistryWriteDword(HKEY_CURRENT_USER, "Software\\Korvanta", "Port", 70000));

    CConnectionSettings settings;
    settings.ReadFromMainKey();
    EXPECT_EQ(settings.host, "localhost");
    EXPECT_EQ(settings.port, 5100) << "a stored number beyond 16 bits is no port";
    EXPECT_EQ(settings.proxyPort, 80);
    EXPECT_EQ(settings.proxyUser, "proxy");
    EXPECT_EQ(settings.proxyPassword, "nyílt szöveg");

    // Writing back turns both legacy proxy values into binary ones. The password is then searched
    // in both its Cp1250 and UTF-8 encodings, so neither may leak.
    ASSERT_TRUE(settings.WriteToMainKey());
    EXPECT_EQ(m_settings.Raw("Software\\Korvanta", "ProxyUser")->type, plat::RegistryType::Binary);
    EXPECT_EQ(m_settings.Raw("Software\\Korvanta", "ProxyPass")->type, plat::RegistryType::Binary);
    EXPECT_EQ(m_settings.Raw("Software\\Korvanta", "Host"), plat::RegistryValue::String("localhost"));
    EXPECT_EQ(m_settings.Raw("Software\\Korvanta", "Port"), plat::RegistryValue::Dword(5100));
    EXPECT_EQ(m_settings.FileText().find(plat::Utf8ToCp1250("szöveg")), std::string::npos);
    EXPECT_EQ(m_settings.FileText().find("szöveg"), std::string::npos);

    // A fresh object reads the protected forms back to the same values the legacy ones gave.
    CConnectionSettings again;
    again.ReadFromMainKey();
    EXPECT_EQ(again.proxyUser, "proxy");
    EXPECT_EQ(again.proxyPassword, "nyílt szöveg");
}

} // namespace
