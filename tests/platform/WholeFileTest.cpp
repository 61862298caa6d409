// Files replaced whole: the old or the new content and nothing between, whatever the name's length.
#include "platform/core/WholeFile.h"

#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::size_t EntriesIn(const std::string& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

// A name up to the file system's limit of 255 bytes is replaced in place, durable or not, with the mode
// asked for; nothing else is left in the folder.
TEST(WholeFileTest, ReplacesNamesUpToTheLengthLimit) {
    const struct {
        std::size_t nameBytes;
        bool durable;
    } cases[] = {{1, false}, {200, true}, {255, false}};
    TemporaryDirectory dir;
    for (const auto& c : cases) {
        const std::string path = dir.FilePath(std::string(c.nameBytes, 'w'));
        for (const char* content : {"first", "second, longer"}) {
            ASSERT_TRUE(plat::ReplaceFileWhole(path, content, 0600, c.durable)) << c.nameBytes;
            EXPECT_EQ(ReadFile(path), content) << c.nameBytes;
        }
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.nameBytes;
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 3u) << "no temporary file stays behind";
}

// A file that cannot be made fails and leaves nothing behind.
TEST(WholeFileTest, AFileThatCannotBeMadeFailsAndLeavesNothing) {
    TemporaryDirectory dir;
    EXPECT_FALSE(plat::ReplaceFileWhole(dir.FilePath(std::string(256, 'w')), "x", 0600, false));
    EXPECT_FALSE(plat::ReplaceFileWhole(dir.FilePath("missing/x"), "x", 0600, false));
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

} // namespace
