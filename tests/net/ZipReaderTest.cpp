#include "net/CZipReader.h"
#include "tests/net/ServerPeerScripts.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::string NumberedText(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i)
        text += std::to_string(i) + ' ';
    text.resize(size);
    return text;
}

TEST(ZipReader, OpensArchivesInMemoryInFilesAndBehindDescriptors) {
    const std::string archive = MakeZip({{"error_level", "0"}, {"big", NumberedText(5000)}});
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("result.zip");
    // The archive starts at the descriptor's position: put something in front of it.
    WriteTextFile(path, "prefix" + archive);

    ZipHandle* fromMemory = ZipOpenMemory(archive.data(), archive.size(), "");
    ZipHandle* fromFile = ZipOpenFile(path, "");
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    ::lseek(descriptor, 6, SEEK_SET);
    ZipHandle* fromDescriptor = ZipOpenHandle(descriptor, "");
    for (ZipHandle* handle : {fromMemory, fromFile, fromDescriptor}) {
        ASSERT_NE(handle, nullptr);
        ZipEntry whole;
        EXPECT_EQ(ZipGetEntry(handle, -1, whole), kZipOk);
        EXPECT_EQ(whole.index, 2);
        int index = -1;
        ZipEntry entry;
        ASSERT_EQ(ZipFindEntry(handle, "big", false, index, entry), kZipOk);
        std::string contents(entry.uncompressedSize, '\0');
        EXPECT_EQ(ZipExtractToMemory(handle, index, contents.data(), contents.size()), kZipOk);
        EXPECT_TRUE(contents == NumberedText(5000));
        EXPECT_EQ(ZipClose(handle), kZipOk);
    }
    ::close(descriptor);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case unreadable[] = {
        {"empty block", ""},
        {"not an archive", "PK\x03\x04 but nothing else of a zip file"},
        {"cut before its directory", archive.substr(0, archive.size() / 2)},
    };
    for (const Case& c : unreadable) {
        EXPECT_EQ(ZipOpenMemory(c.bytes.data(), c.bytes.size(), ""), nullptr) << c.what;
        EXPECT_EQ(ZipResultText(1), "Couldn't create/open file") << c.what;
    }
    EXPECT_EQ(ZipOpenFile(folder.FilePath("missing.zip"), ""), nullptr);
}

TEST(ZipReader, FindsEntriesByExactNameUnlessAskedToIgnoreCase) {
    const std::string archive = MakeZip({{"error_level", "0"}, {"Field_Names", "a"}});
    ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), "");
    ASSERT_NE(handle, nullptr);
    int index = -1;
    ZipEntry entry;
    EXPECT_EQ(ZipFindEntry(handle, "error_level", false, index, entry), kZipOk);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(entry.name, "error_level");
    EXPECT_EQ(entry.uncompressedSize, 1u);
    EXPECT_EQ(ZipFindEntry(handle, "field_names", false, index, entry), kZipNotFound);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(entry.index, -1);
    EXPECT_EQ(ZipFindEntry(handle, "field_names", true, index, entry), kZipOk);
    EXPECT_EQ(index, 1);
    ZipClose(handle);
}

TEST(ZipReader, ExtractsIntoBuffersLargerOrSmallerThanTheEntry) {
    const std::string large = NumberedText(100000);
    const std::string archive = MakeZip({{"ten", "0123456789"}, {"large", large}});
    ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), "");
    ASSERT_NE(handle, nullptr);

    char eleven[11];
    std::memset(eleven, '#', sizeof eleven);
    EXPECT_EQ(ZipExtractToMemory(handle, 0, eleven, sizeof eleven), kZipOk);
    EXPECT_EQ(std::string(eleven, 10), "0123456789");
    EXPECT_EQ(eleven[10], '#');

    // A small buffer takes the entry a thousand bytes at a time: each call goes on where the last one
    // stopped.
    std::string assembled;
    char chunk[1000];
    unsigned result = kZipMoreData;
    while (result == kZipMoreData) {
        std::memset(chunk, 0, sizeof chunk);
        result = ZipExtractToMemory(handle, 1, chunk, sizeof chunk);
        assembled.append(chunk, std::min(sizeof chunk, large.size() - assembled.size()));
    }
    EXPECT_EQ(result, kZipOk);
    EXPECT_TRUE(assembled == large);
    EXPECT_EQ(ZipExtractToMemory(handle, 2, chunk, sizeof chunk), kZipBadArguments);
    ZipClose(handle);
}

TEST(ZipReader, DamagedEntryDataIsAnErrorNotWrongBytes) {
    const std::string text = NumberedText(20000);
    std::string archive = MakeZip({{"rows", text}});
    // Flip a byte in the middle of the compressed data (behind the 30-byte local header and name).
    archive[30 + 4 + 200] = static_cast<char>(archive[30 + 4 + 200] ^ 0x55);
    ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), "");
    ASSERT_NE(handle, nullptr);
    std::string contents(text.size() + 1, '\0');
    EXPECT_EQ(ZipExtractToMemory(handle, 0, contents.data(), contents.size()), kZipFlateError);
    ZipClose(handle);
}

// Names are read by the length the directory gives: a name of 260 bytes or more is neither cut nor
// read beyond its end.
TEST(ZipReader, ReadsEntryNamesOfAnyLength) {
    for (const std::size_t length : {259, 260, 300, 5000}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 1, 'n') + 'Z';
        const std::string archive = MakeZip({{"error_level", "0"}, {name, "x"}});
        ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), "");
        ASSERT_NE(handle, nullptr);
        ZipEntry entry;
        ASSERT_EQ(ZipGetEntry(handle, 1, entry), kZipOk);
        EXPECT_TRUE(entry.name == name);
        int index = -1;
        EXPECT_EQ(ZipFindEntry(handle, name, false, index, entry), kZipOk);
        EXPECT_EQ(index, 1);
        ZipClose(handle);
    }
}

// A directory whose sizes the archive's bytes cannot hold is a damaged archive: refused when it is
// opened, before anybody reserves memory for what it claims.
TEST(ZipReader, RefusesSizesTheArchiveCannotHold) {
    struct Case {
        const char* what;
        std::uint32_t compressed; // 0: as written
        std::uint32_t uncompressed;
    };
    const Case cases[] = {
        {"far more than deflate can give", 0, 700u << 20},
        {"more compressed bytes than the archive has", 1u << 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string archive = MakeZip({{"error_level", "0"}, {"result_rows", NumberedText(2000)}});
        const std::size_t header = archive.rfind(std::string("PK\x01\x02", 4));
        ASSERT_NE(header, std::string::npos);
        if (c.compressed != 0)
            archive.replace(header + 20, 4, Le32(c.compressed));
        if (c.uncompressed != 0)
            archive.replace(header + 24, 4, Le32(c.uncompressed));
        EXPECT_EQ(ZipOpenMemory(archive.data(), archive.size(), ""), nullptr);
        EXPECT_EQ(ZipResultText(1), "Zipfile is corrupt or not a zipfile");
    }
    // A real entry of the highest ratio deflate reaches is no bomb.
    const std::string zeros(4u << 20, '\0');
    const std::string archive = MakeZip({{"zeros", zeros}});
    ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), "");
    ASSERT_NE(handle, nullptr);
    ZipClose(handle);
}

TEST(ZipReader, HandlesAreCheckedAndResultsHaveTexts) {
    ZipEntry entry;
    int index = 0;
    char buffer[8];
    EXPECT_EQ(ZipClose(nullptr), kZipBadArguments);
    EXPECT_EQ(ZipGetEntry(nullptr, 0, entry), kZipBadArguments);
    EXPECT_EQ(ZipFindEntry(nullptr, "a", false, index, entry), kZipBadArguments);
    EXPECT_EQ(ZipExtractToMemory(nullptr, 0, buffer, sizeof buffer), kZipBadArguments);
    EXPECT_EQ(ZipResultText(1), "Caller: faulty arguments");

    EXPECT_EQ(ZipResultText(kZipCorrupt), "Zipfile is corrupt or not a zipfile");
    EXPECT_EQ(ZipResultText(0x12345), "unknown zip result code");
    char cut[8];
    EXPECT_EQ(ZipResultText(kZipOk, cut, sizeof cut), 7u);
    EXPECT_STREQ(cut, "Success");
    EXPECT_EQ(ZipResultText(kZipNotFound, cut, sizeof cut), 29u);
    EXPECT_STREQ(cut, "File no");
    EXPECT_EQ(ZipResultText(kZipNotFound, nullptr, 0), 29u);
}

} // namespace
