/*
 * Tests encryption of short texts with a key kept in a file whose path is given to DataProtection.
 * A protected blob must decrypt back to its text, differ between calls and not contain the clear
 * text. Tampered, truncated, empty, plain or foreign blobs must read as missing. The key must be
 * created on first use with mode 0600, and any wider mode must stop both directions until it is
 * restored. The fixture gives each test its own directory, so every test starts without a key
 * file.
 */
#include "platform/core/DataProtection.h"

#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <thread>

namespace {

class DataProtectionTest : public ::testing::Test {
protected:
    TemporaryDirectory m_dir;
    // Initialised after m_dir because it is declared after it, so the directory exists when the
    // path is taken.
    plat::DataProtection m_protection{m_dir.FilePath("credential.key")};
};

TEST_F(DataProtectionTest, RoundTripsAndNeverHoldsTheClearText) {
    for (const std::string& clear :
         {std::string(), std::string("titok"), std::string("jelszó őű \" \\ \n"), std::string(3000, 'x')}) {
        const auto blob = m_protection.ProtectText(clear);
        ASSERT_TRUE(blob);
        EXPECT_EQ(m_protection.UnprotectText(*blob), clear);
        // Shorter texts are skipped: an empty needle is found at position 0, and a short prefix
        // could match random ciphertext by chance.
        if (clear.size() >= 4) {
            const std::string bytes(blob->begin(), blob->end());
            EXPECT_EQ(bytes.find(clear.substr(0, 4)), std::string::npos);
        }
    }
}

TEST_F(DataProtectionTest, SameTextGivesDifferentBlobs) {
    // The two optionals must differ, so equal texts cannot be matched by comparing their blobs.
    EXPECT_NE(m_protection.ProtectText("titok"), m_protection.ProtectText("titok"));
}

TEST_F(DataProtectionTest, TamperedTruncatedOrForeignBlobsReadAsMissing) {
    const auto blob = *m_protection.ProtectText("titok");
    // Flipping the lowest bit of each position in turn means every byte of the blob, header
    // included, must be covered by the check.
    for (std::size_t i = 0; i < blob.size(); ++i) {
        auto tampered = blob;
        tampered[i] ^= 0x01;
        EXPECT_FALSE(m_protection.Unprotect(tampered)) << "byte " << i;
    }
    EXPECT_FALSE(m_protection.Unprotect(std::vector<std::uint8_t>(blob.begin(), blob.end() - 1)));
    EXPECT_FALSE(m_protection.Unprotect(std::vector<std::uint8_t>()));
    const std::string legacy = "dGl0b2s="; // a clear Base64 text as an older version stored it
    EXPECT_FALSE(m_protection.Unprotect(std::vector<std::uint8_t>(legacy.begin(), legacy.end())));

    TemporaryDirectory otherUser;
    plat::DataProtection other(otherUser.FilePath("credential.key"));
    // Without this call the other store would have no key at all, and the refusal below would come
    // from a missing key instead of a different one.
    ASSERT_TRUE(other.ProtectText("x")); // gives the other store its own key
    EXPECT_FALSE(other.Unprotect(blob));
}

TEST_F(DataProtectionTest, KeyFileIsPrivateAndRefusedOtherwise) {
    ASSERT_TRUE(m_protection.ProtectText("x"));
    const std::string keyPath = m_dir.FilePath("credential.key");
    struct stat info {};
    ASSERT_EQ(stat(keyPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto blob = *m_protection.ProtectText("titok");
    // Any right beyond the owner's exposes the key: readable by the group alone is enough.
    for (const mode_t exposed : {0644, 0640, 0604, 0620, 0602, 0610}) {
        SCOPED_TRACE(exposed);
        ASSERT_EQ(chmod(keyPath.c_str(), exposed), 0);
        EXPECT_FALSE(m_protection.Unprotect(blob));
        EXPECT_FALSE(m_protection.ProtectText("titok")) << "an exposed key is not used, nor replaced";
    }
    // Restoring the mode must make the old blob readable again, showing the refused calls left the
    // key file in place.
    ASSERT_EQ(chmod(keyPath.c_str(), 0600), 0);
    EXPECT_EQ(m_protection.UnprotectText(blob), "titok");
}

TEST_F(DataProtectionTest, MissingKeyMeansNothingDecrypts) {
    const auto blob = *m_protection.ProtectText("titok");
    std::remove(m_dir.FilePath("credential.key").c_str());
    EXPECT_FALSE(m_protection.Unprotect(blob));
    // An empty path gives a store that cannot encrypt anything.
    EXPECT_FALSE(plat::DataProtection("").ProtectText("titok"));
}

TEST_F(DataProtectionTest, ConcurrentFirstUseCreatesOneKey) {
    // The vector is sized before any thread starts, and each thread writes only its own element.
    std::vector<std::vector<std::uint8_t>> blobs(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < blobs.size(); ++i)
        threads.emplace_back(
            [&, i] { blobs[i] = m_protection.ProtectText("same").value_or(std::vector<std::uint8_t>{}); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& blob : blobs)
        EXPECT_EQ(m_protection.UnprotectText(blob), "same");
}

} // namespace
