// The compound document around a stream, read back by xlrd's own compound document reader.
#include "xls/CompoundFile.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XlsReadBack.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sizes around the places where the layout changes: the 4096-byte cutoff below which a stream is
// padded, and the last size whose allocation table fits the header's 109 entries, past which the
// table's extension sectors take over.
TEST(CompoundFile, StreamReadsBackWhole) {
    struct Case {
        std::size_t size;
        std::size_t readBack; // a short stream reads back padded with zeros
    };
    const Case cases[] = {
        {0, 4096},          {100, 4096},        {4096, 4096},       {4097, 4097},
        {7087104, 7087104}, {7087105, 7087105}, {9000000, 9000000},
    };
    std::mt19937 random(27);
    TemporaryDirectory folder;
    for (const Case& c : cases) {
        std::string stream(c.size, '\0');
        for (char& byte : stream)
            byte = static_cast<char>(random());
        const std::string document = BuildCompoundFile(u"Workbook", stream);
        EXPECT_EQ(document.size() % 512, 0u) << c.size;
        stream.resize(c.readBack, '\0');
        WriteFile(folder.FilePath("document.xls"), document);
        WriteFile(folder.FilePath("stream.bin"), stream);
        const XlsReadBack read =
            CompareXlsStream(folder.FilePath("document.xls"), folder.FilePath("stream.bin"));
        EXPECT_TRUE(read.ok) << c.size << "\n" << read.lines;
        EXPECT_EQ(read.lines, "same stream\n") << c.size;
    }
}

} // namespace
