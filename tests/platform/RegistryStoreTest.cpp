/*
 * Tests RegistryStore, a file-backed store of typed values under backslash-separated key paths,
 * where key and value names match in any letter case. The tests cover subkey listing and deletion,
 * the file's permissions, reported write failures, tolerance of damaged lines, and concurrent
 * writers. Each test gets a fresh temporary folder holding the store file. Some tests open a
 * second RegistryStore on the same path to read what was written through the first.
 */
#include "platform/core/RegistryStore.h"

#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    TemporaryDirectory m_dir;
    // m_dir is declared first, so the folder exists before the store is built from its path.
    plat::RegistryStore m_store{m_dir.FilePath("registry.reg")};
};

TEST_F(RegistryStoreTest, KeepsTypesAndFindsNamesInAnyLetterCase) {
    ASSERT_TRUE(m_store.Write("Software\\Korvanta", "Host", plat::RegistryValue::String("szerver.local")));
    ASSERT_TRUE(m_store.Write("Software\\Korvanta", "Port", plat::RegistryValue::Dword(5100)));
    ASSERT_TRUE(m_store.Write("Software\\Korvanta", "Blob", plat::RegistryValue::Binary({0, 1, 0xFF})));

    // Names are looked up ignoring case, and each value comes back with the type it was written
    // with.
    EXPECT_EQ(m_store.Read("SOFTWARE\\korvanta", "host"), plat::RegistryValue::String("szerver.local"));
    EXPECT_EQ(m_store.Read("Software\\Korvanta", "PORT"), plat::RegistryValue::Dword(5100));
    EXPECT_EQ(m_store.Read("software\\KORVANTA", "blob"), plat::RegistryValue::Binary({0, 1, 0xFF}));
    EXPECT_FALSE(m_store.Read("Software\\Korvanta", "Missing"));
    EXPECT_FALSE(m_store.Read("Software\\Other", "Host"));
}

TEST_F(RegistryStoreTest, RewritingInAnotherCaseKeepsOneValueWithItsFirstName) {
    ASSERT_TRUE(m_store.Write("Software\\Korvanta\\Iroda Ő", "Login", plat::RegistryValue::String("a")));
    // A second write spelled in another case replaces the value, type included. The key keeps the
    // spelling of its first write, as EnumSubKeys shows.
    ASSERT_TRUE(m_store.Write("software\\korvanta\\IRODA ő", "LOGIN", plat::RegistryValue::Dword(7)));
    EXPECT_EQ(m_store.Read("Software\\Korvanta\\iroda ő", "login"), plat::RegistryValue::Dword(7));
    EXPECT_EQ(m_store.EnumSubKeys("Software\\Korvanta"), std::vector<std::string>{"Iroda Ő"});
}

TEST_F(RegistryStoreTest, TextsWithAnyCharacterRoundTrip) {
    const std::string awkward = "quote \" backslash \\ newline \n tab \t bracket ] = ; ő";
    ASSERT_TRUE(
        m_store.Write("Software\\Korvanta\\" + awkward, awkward, plat::RegistryValue::String(awkward)));
    EXPECT_EQ(m_store.Read("Software\\Korvanta\\" + awkward, awkward), plat::RegistryValue::String(awkward));
    // A new store on the same file reads from disk, so every character must survive being written
    // out and read back.
    EXPECT_EQ(plat::RegistryStore(m_store.FilePath()).Read("Software\\Korvanta\\" + awkward, awkward)->text,
              awkward);
}

TEST_F(RegistryStoreTest, SubKeysAndDeletion) {
    EXPECT_TRUE(m_store.EnumSubKeys("Software\\Korvanta").empty());
    ASSERT_TRUE(m_store.CreateKey("Software\\Korvanta\\B"));
    ASSERT_TRUE(m_store.Write("Software\\Korvanta\\A", "x", plat::RegistryValue::Dword(1)));
    ASSERT_TRUE(m_store.CreateKey("Software\\Korvanta\\A\\Deeper"));
    // Subkeys come back in creation order, not sorted, and only direct children are listed.
    // Writing a value creates its key.
    EXPECT_EQ(m_store.EnumSubKeys("Software\\Korvanta"), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(m_store.EnumSubKeys("Software"), std::vector<std::string>{"Korvanta"});

    // DeleteKey refuses a key that still has subkeys. It finds keys in any case and returns false
    // once the key is gone.
    EXPECT_FALSE(m_store.DeleteKey("Software\\Korvanta\\A")) << "a key with subkeys stays";
    EXPECT_TRUE(m_store.DeleteKey("Software\\Korvanta\\a\\deeper"));
    EXPECT_TRUE(m_store.DeleteKey("Software\\Korvanta\\A"));
    EXPECT_FALSE(m_store.DeleteKey("Software\\Korvanta\\A"));
    EXPECT_EQ(m_store.EnumSubKeys("Software\\Korvanta"), std::vector<std::string>{"B"});

    ASSERT_TRUE(m_store.Write("Software\\Korvanta", "v", plat::RegistryValue::Dword(1)));
    // DeleteValue matches the value's name in any case as well.
    EXPECT_TRUE(m_store.DeleteValue("Software\\Korvanta", "V"));
    EXPECT_FALSE(m_store.Read("Software\\Korvanta", "v"));
}

TEST_F(RegistryStoreTest, FileIsPrivate) {
    ASSERT_TRUE(m_store.Write("Software\\Korvanta", "Host", plat::RegistryValue::String("x")));
    struct stat info {};
    ASSERT_EQ(stat(m_store.FilePath().c_str(), &info), 0);
    // Only the owner may read and write the file: mode 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistryStoreTest, FailedWriteIsReported) {
    // The store's path is taken by a folder, so no file can be written there.
    std::filesystem::create_directory(m_store.FilePath());
    EXPECT_FALSE(m_store.Write("Software\\Korvanta", "Host", plat::RegistryValue::String("x")));
    EXPECT_FALSE(m_store.CreateKey("Software\\Korvanta"));

    plat::RegistryStore nowhere(m_dir.FilePath("missing-folder/registry.reg"));
    EXPECT_FALSE(nowhere.Write("Software\\Korvanta", "Host", plat::RegistryValue::String("x")));
    EXPECT_FALSE(
        plat::RegistryStore("").Write("Software\\Korvanta", "Host", plat::RegistryValue::String("x")));
}

TEST_F(RegistryStoreTest, HostileKeyNamesStayInsideTheFile) {
    // Dots and slashes in key names stay part of the names. Afterwards the folder holds only the
    // store and its lock file, and nothing appears outside it.
    const char* hostile[] = {"..\\..\\..\\etc", "../../outside", "/tmp/evil", "a\\..\\..\\b"};
    for (const char* name : hostile) {
        ASSERT_TRUE(m_store.Write(std::string("Software\\Korvanta\\") + name, "Login",
                                  plat::RegistryValue::String("x")));
        EXPECT_EQ(m_store.Read(std::string("Software\\Korvanta\\") + name, "Login")->text, "x");
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() + "/../outside"));
}

TEST_F(RegistryStoreTest, DamagedLinesAreSkippedNotFatal) {
    {
        std::ofstream file(m_store.FilePath());
        // A header line, then a key in brackets, then values. dword:00000010 is hex, so it reads
        // as 16. The bad hex number, the stray line and the unterminated string are dropped, and
        // the good lines around them are still read.
        file << "KORVANTA-REGISTRY 1\n[\"Software\\\\Korvanta\"]\n\"Good\"=dword:00000010\n"
             << "\"Bad\"=dword:zz\ngarbage line\n\"Text\"=\"ok\"\n\"Open\"=\"unterminated\n";
    }
    EXPECT_EQ(m_store.Read("Software\\Korvanta", "Good"), plat::RegistryValue::Dword(16));
    EXPECT_EQ(m_store.Read("Software\\Korvanta", "Text"), plat::RegistryValue::String("ok"));
    EXPECT_FALSE(m_store.Read("Software\\Korvanta", "Bad"));
    EXPECT_FALSE(m_store.Read("Software\\Korvanta", "Open"));
}

TEST_F(RegistryStoreTest, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> writers;
    // Four threads each open their own store on the same file and write 25 values. All 100 values
    // must be readable afterwards, so no writer may overwrite another's changes.
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t] {
            plat::RegistryStore store(m_store.FilePath());
            for (int i = 0; i < 25; ++i)
                store.Write("Software\\Korvanta", "v" + std::to_string(t) + "_" + std::to_string(i),
                            plat::RegistryValue::Dword(static_cast<std::uint32_t>(i)));
        });
    }
    for (auto& writer : writers)
        writer.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_TRUE(
                m_store.Read("Software\\Korvanta", "v" + std::to_string(t) + "_" + std::to_string(i)));
}

TEST(RegistryNames, CaseFoldingCoversHungarianLetters) {
    // Case folding covers accented capitals, including the double-acute ones. A letter and its
    // accented form stay different, and a prefix never equals the longer name.
    EXPECT_TRUE(plat::RegistryNamesEqual("ÁRVÍZTŰRŐ", "árvíztűrő"));
    EXPECT_TRUE(plat::RegistryNamesEqual("ÖÜÓÚÉ", "öüóúé"));
    EXPECT_FALSE(plat::RegistryNamesEqual("o", "ö"));
    EXPECT_FALSE(plat::RegistryNamesEqual("ab", "abc"));
}

} // namespace
