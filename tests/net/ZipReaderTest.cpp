/*
 * Tests the CZipReader functions on archives built in the test: MakeZip from the peer scripts,
 * plus stored and encrypted archives written here with minizip. A handle comes from ZipOpenMemory,
 * ZipOpenFile, ZipOpenHandle or the generic ZipOpen. ZipGetEntry and ZipFindEntry describe
 * entries, ZipExtractToMemory unpacks them, and ZipClose releases the handle. Several tests alter
 * header fields at fixed offsets so that each kind of damage maps to a result code. The tests
 * expect ZipResultText(1) to give the text of the latest failure.
 */
#include "net/CZipReader.h"
#include "tests/net/ServerPeerScripts.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>
#include <zip.h>

namespace {

// An archive of one entry encrypted with the zip format's own (traditional) encryption.
std::string MakeEncryptedZip(const std::string& name, const std::string& contents, const char* password) {
    // minizip writes to a path, so the archive is built in a temporary folder and read back as a
    // string before the folder is removed on return.
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("encrypted.zip");
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return {};
    zip_fileinfo info{};
    // minizip needs the CRC of the plain contents up front to write an encrypted entry.
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(contents.data()), static_cast<uInt>(contents.size()));
    // -MAX_WBITS selects raw deflate, the form zip entries hold; a non-null password turns on
    // encryption.
    zipOpenNewFileInZip3_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, password,
                            crc, 0);
    zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size()));
    zipCloseFileInZip(archive);
    zipClose(archive, nullptr);
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An archive of one entry kept as it is, without compression.
std::string MakeStoredZip(const std::string& name, const std::string& contents) {
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("stored.zip");
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return {};
    zip_fileinfo info{};
    // Method 0 and level 0 store the bytes without compression.
    zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0);
    zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size()));
    zipCloseFileInZip(archive);
    zipClose(archive, nullptr);
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string NumberedText(std::size_t size) {
    std::string text;
    // Numbers and spaces cut to exactly size bytes: size 5 gives "0 1 2".
    for (std::size_t i = 0; text.size() < size; ++i)
        text += std::to_string(i) + ' ';
    text.resize(size);
    return text;
}

TEST(ZipReader, OpensArchivesInMemoryInFilesAndBehindDescriptors) {
    // Entries take indexes in the order given, so error_level is 0 and big is 1.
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
        // The buffer is sized from uncompressedSize, so it holds the entry exactly.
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
    // Exact matching is case-sensitive; a miss sets both index and entry.index to -1.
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
    // The buffer is one byte larger than the entry: the ten bytes land and the 11th still holds
    // '#', so nothing is written past the entry.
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
        // Appending at most what is still missing from large keeps a short last piece from adding
        // the zero padding of chunk.
        assembled.append(chunk, std::min(sizeof chunk, large.size() - assembled.size()));
    }
    EXPECT_EQ(result, kZipOk);
    EXPECT_TRUE(assembled == large);
    ZipClose(handle);
}

// Index -1 describes the archive; any other index must name an entry.
TEST(ZipReader, IndexesOutsideTheEntriesAreRefused) {
    const std::string archive = MakeZip({{"a", "1"}, {"b", "2"}});
    ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), "");
    ASSERT_NE(handle, nullptr);
    char buffer[8];
    // With two entries, only 0, 1 and -1 are valid; each refused index must leave the entry struct
    // as it was.
    for (const int index : {2, 3, 1000, -2}) {
        SCOPED_TRACE(index);
        ZipEntry entry;
        entry.name = "untouched";
        EXPECT_EQ(ZipGetEntry(handle, index, entry), kZipBadArguments);
        EXPECT_EQ(entry.name, "untouched");
        EXPECT_EQ(ZipExtractToMemory(handle, index, buffer, sizeof buffer), kZipBadArguments);
    }
    ZipEntry last;
    EXPECT_EQ(ZipGetEntry(handle, 1, last), kZipOk);
    EXPECT_EQ(last.name, "b");
    ZipClose(handle);
}

// The generic entry points: the kind says what the source (or the target) is.
TEST(ZipReader, GenericOpenAndExtractTakeTheKindOfTheirSourceAndTarget) {
    const std::string archive = MakeZip({{"error_level", "0"}, {"rows", NumberedText(3000)}});
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("result.zip");
    WriteTextFile(path, archive);
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    // The first argument means what the kind says: a pointer to a descriptor, a file name, or a
    // memory block whose size is the second argument.
    ZipHandle* opened[] = {
        ZipOpen(&descriptor, 0, kZipKindHandle, ""),
        ZipOpen(path.c_str(), 0, kZipKindFileName, ""),
        ZipOpen(archive.data(), archive.size(), kZipKindMemory, ""),
    };
    for (ZipHandle* handle : opened) {
        ASSERT_NE(handle, nullptr);
        std::string rows(3000, '\0');
        EXPECT_EQ(ZipExtract(handle, 1, rows.data(), rows.size(), kZipKindMemory), kZipOk);
        EXPECT_TRUE(rows == NumberedText(3000));
        // Entries are unpacked into memory only: no entry becomes a file.
        std::string fileName = folder.FilePath("rows.txt");
        int targetDescriptor = descriptor;
        // File and descriptor targets are both refused with bad arguments, and the next check
        // shows that no file appears.
        EXPECT_EQ(ZipExtract(handle, 1, fileName.data(), 0, kZipKindFileName), kZipBadArguments);
        EXPECT_EQ(ZipExtract(handle, 1, &targetDescriptor, 0, kZipKindHandle), kZipBadArguments);
        EXPECT_FALSE(std::filesystem::exists(fileName));
        EXPECT_EQ(ZipClose(handle), kZipOk);
    }
    ::close(descriptor);
    // A kind outside the three is refused, and the arguments text then reads back through code 1.
    EXPECT_EQ(ZipOpen(archive.data(), archive.size(), 4, ""), nullptr);
    EXPECT_EQ(ZipResultText(1), "Caller: faulty arguments");
    EXPECT_EQ(ZipOpen(nullptr, 0, kZipKindFileName, ""), nullptr);
}

// An encrypted entry needs its password: without one, or with one that does not open it, the answer
// is the password code, not a damaged-data code. (The platform's minizip refuses every password, so
// no password opens the entry here.) A password does not stand in the way of an entry without one.
TEST(ZipReader, EncryptedEntriesAskForTheirPassword) {
    const std::string secret = NumberedText(4000);
    const std::string archive = MakeEncryptedZip("rows", secret, "titok");
    // An empty password and one that differs from the password the archive was made with.
    for (const char* password : {"", "rossz"}) {
        SCOPED_TRACE(password);
        ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), password);
        // Opening succeeds whatever the password; the password only matters at extraction.
        ASSERT_NE(handle, nullptr);
        std::string contents(secret.size(), '\0');
        EXPECT_EQ(ZipExtractToMemory(handle, 0, contents.data(), contents.size()), kZipPassword);
        // The buffer must not end up holding the plain text.
        EXPECT_TRUE(contents != secret);
        ZipClose(handle);
    }
    const std::string plain = MakeZip({{"rows", secret}});
    ZipHandle* handle = ZipOpenMemory(plain.data(), plain.size(), "titok");
    ASSERT_NE(handle, nullptr);
    std::string contents(secret.size(), '\0');
    EXPECT_EQ(ZipExtractToMemory(handle, 0, contents.data(), contents.size()), kZipOk);
    EXPECT_TRUE(contents == secret);
    ZipClose(handle);
    EXPECT_EQ(ZipResultText(kZipPassword), "Correct password required");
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

// An entry is unpacked whole when the buffer holds it, and piece by piece otherwise: both ways give
// the same bytes and refuse the same damage. The one-entry archives are altered in the local header
// and the directory alike (where only the directory changes, the two disagree), so that each case
// reaches the data.
TEST(ZipReader, WholeAndPiecewiseUnpackingAgreeOnEveryEntry) {
    const std::string text = NumberedText(20000);
    struct Layout {
        const char* what;
        std::string archive;
    };
    const Layout layouts[] = {
        {"deflated", MakeZip({{"rows", text}})},
        {"stored", MakeStoredZip("rows", text)},
    };
    // Offsets of the CRC-32, compressed size and uncompressed size fields, counted from a local or
    // central header's signature. The single local header sits at offset 0, so its offsets are
    // used as they are; the central ones are added to the directory header's position.
    constexpr std::size_t kLocalCrc = 14, kLocalCompressed = 18, kLocalSize = 22;
    constexpr std::size_t kCentralCrc = 16, kCentralCompressed = 20, kCentralSize = 24;
    // Builds a little-endian 32-bit value from the byte at 'at' upward: bytes 10 27 00 00 give
    // 0x2710, which is 10000.
    const auto readLe32 = [](const std::string& bytes, std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    struct Damage {
        const char* what;
        std::size_t localField;   // 0: the local header stays as written
        std::size_t centralField; // 0: the directory stays as written
        std::int64_t change;      // added to the field (for the checksum: flips its low bit)
        unsigned result;
    };
    const Damage damages[] = {
        {"intact", 0, 0, 0, kZipOk},
        {"checksum of other bytes", kLocalCrc, kCentralCrc, 1, kZipFlateError},
        {"declares a byte fewer than the data gives", kLocalSize, kCentralSize, -1, kZipFlateError},
        {"declares a byte more than the data gives", kLocalSize, kCentralSize, 1, kZipFlateError},
        {"compressed data cut short", kLocalCompressed, kCentralCompressed, -16, kZipFlateError},
        {"directory disagrees with the local header", 0, kCentralCrc, 1, kZipCorrupt},
    };
    for (const Layout& layout : layouts) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(layout.what) + ", " + damage.what);
            std::string archive = layout.archive;
            const std::size_t central = archive.find(std::string("PK\x01\x02", 4));
            ASSERT_NE(central, std::string::npos);
            for (const std::size_t at :
                 {damage.localField, damage.centralField ? central + damage.centralField : 0}) {
                if (at == 0)
                    continue;
                const std::uint32_t value = readLe32(archive, at);
                // CRC fields get their low bit flipped instead of having the change added.
                const bool isCrc = at == kLocalCrc || at == central + kCentralCrc;
                archive.replace(at, 4,
                                Le32(isCrc ? value ^ 1u : static_cast<std::uint32_t>(value + damage.change)));
            }
            // Every altered archive must still open; the damage shows only when the entry is
            // unpacked.
            ZipHandle* handle = ZipOpenMemory(archive.data(), archive.size(), "");
            ASSERT_NE(handle, nullptr);
            ZipEntry entry;
            ASSERT_EQ(ZipGetEntry(handle, 0, entry), kZipOk);

            // One byte longer than the entry and filled with '#', so a write past the entry would
            // show in the last byte.
            std::string whole(entry.uncompressedSize + 1, '#');
            std::size_t written = 0;
            EXPECT_EQ(ZipExtractToMemory(handle, 0, whole.data(), whole.size(), &written), damage.result)
                << "whole";
            std::string pieces;
            unsigned result = kZipMoreData;
            // For the intact case the pieces must equal the text, so after the whole extraction
            // the piecewise calls start again at the entry's first byte.
            while (result == kZipMoreData) {
                char piece[1000];
                std::size_t count = 0;
                result = ZipExtractToMemory(handle, 0, piece, sizeof piece, &count);
                pieces.append(piece, count);
            }
            EXPECT_EQ(result, damage.result) << "in pieces";
            // Bytes are compared only for the intact case; damaged cases check result codes alone.
            if (damage.result == kZipOk) {
                EXPECT_EQ(written, text.size());
                EXPECT_TRUE(whole.substr(0, text.size()) == text);
                EXPECT_EQ(whole.back(), '#') << "nothing beyond the entry";
                EXPECT_TRUE(pieces == text);
            }
            ZipClose(handle);
        }
    }
}

// Names are read by the length the directory gives: a name of 260 bytes or more is neither cut nor
// read beyond its end.
TEST(ZipReader, ReadsEntryNamesOfAnyLength) {
    // Lengths on both sides of 260; the final 'Z' shows that the last byte of the name is read.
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
        // rfind finds the last central header, which belongs to result_rows; offsets 20 and 24
        // there are the compressed and uncompressed sizes.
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
    // A null handle gives bad arguments in every call, and that text then reads back through code
    // 1.
    EXPECT_EQ(ZipClose(nullptr), kZipBadArguments);
    EXPECT_EQ(ZipGetEntry(nullptr, 0, entry), kZipBadArguments);
    EXPECT_EQ(ZipFindEntry(nullptr, "a", false, index, entry), kZipBadArguments);
    EXPECT_EQ(ZipExtractToMemory(nullptr, 0, buffer, sizeof buffer), kZipBadArguments);
    EXPECT_EQ(ZipResultText(1), "Caller: faulty arguments");

    EXPECT_EQ(ZipResultText(kZipCorrupt), "Zipfile is corrupt or not a zipfile");
    // A code with no text gets a generic message.
    EXPECT_EQ(ZipResultText(0x12345), "unknown zip result code");
    char cut[8];
    // "Success" has 7 characters and fits in 8 bytes with its terminator. The not-found text has
    // 29 characters, so only 7 plus a terminator are copied ("File no"), yet the return is still
    // 29. With no buffer the same length is reported.
    EXPECT_EQ(ZipResultText(kZipOk, cut, sizeof cut), 7u);
    EXPECT_STREQ(cut, "Success");
    EXPECT_EQ(ZipResultText(kZipNotFound, cut, sizeof cut), 29u);
    EXPECT_STREQ(cut, "File no");
    EXPECT_EQ(ZipResultText(kZipNotFound, nullptr, 0), 29u);
}

} // namespace
