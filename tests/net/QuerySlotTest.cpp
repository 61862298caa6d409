#include "net/CQuerySlot.h"
#include "net/CSqlRow.h"
#include "tests/net/ServerPeerScripts.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::vector<std::vector<std::string>> ReadAllRows(CQuerySlot& slot) {
    std::vector<std::vector<std::string>> rows;
    CSqlRow row;
    while (slot.NextRow(&row)) {
        std::vector<std::string> fields;
        for (int i = 0; i < row.FieldCount(); ++i)
            fields.emplace_back(row.GetField(i));
        rows.push_back(fields);
    }
    return rows;
}

Entries ResultEntries(const std::string& rowCount, const std::string& fieldCount, const std::string& names,
                      const std::string& rows) {
    return {{"error_level", "0"},
            {"num_result_rows", rowCount},
            {"num_fields", fieldCount},
            {"field_names", names},
            {"result_rows", rows}};
}

Entries Without(Entries entries, const std::string& name) {
    std::erase_if(entries, [&](const auto& entry) { return entry.first == name; });
    return entries;
}

TEST(QuerySlot, WalksTheRowsOfAResultAndConvertsTheirTexts) {
    // Windows-1250 bytes on the wire: "Kovács" and "Ő".
    const std::string archive = MakeZip(ResultEntries("2", "3", "id\0n\xE9v\0note\0"s,
                                                      "7\0Kov\xE1"
                                                      "cs\0\0"
                                                      "8\0\xD5\0x\0"s));
    CQuerySlot slot;
    ASSERT_TRUE(slot.LoadResultArchive(archive.data(), archive.size()));
    EXPECT_EQ(slot.ErrorLevel(), 0);
    EXPECT_EQ(slot.RowCount(), 2);
    EXPECT_EQ(slot.FieldCount(), 3);
    EXPECT_EQ(slot.FieldNames(), (std::vector<std::string>{"id", "név", "note"}));

    CSqlRow row;
    EXPECT_EQ(row.GetField(0), nullptr); // nothing fetched yet
    ASSERT_TRUE(slot.NextRow(&row));
    EXPECT_STREQ(row.GetField(0), "7");
    EXPECT_STREQ(row.GetField(1), "Kovács");
    ASSERT_NE(row.GetField(2), nullptr); // an empty last field is empty, not missing
    EXPECT_STREQ(row.GetField(2), "");
    EXPECT_EQ(row.GetField(3), nullptr);
    EXPECT_EQ(row.GetField(-1), nullptr);
    // Without a row the slot keeps the fields itself.
    ASSERT_TRUE(slot.NextRow(nullptr));
    EXPECT_EQ(slot.CurrentRow(), (std::vector<std::string>{"8", "Ő", "x"}));
    EXPECT_FALSE(slot.NextRow(&row));
    EXPECT_EQ(slot.RowsRead(), 2);
}

// Views read numbers and texts through the row, never by parsing fields themselves.
TEST(SqlRow, TypedReadingsOfFields) {
    CSqlRow row;
    EXPECT_EQ(row.Text(0), "") << "nothing fetched yet";
    EXPECT_EQ(row.Unsigned(0), 0u);
    const std::string bytes = "42\0-7\0Kov\xE1"
                              "cs\0\0"s;
    ASSERT_TRUE(row.AssignEncoded(bytes.data(), bytes.size(), 4));
    EXPECT_EQ(row.Text(2), "Kovács");
    EXPECT_EQ(row.Text(3), "");
    EXPECT_EQ(row.Text(4), "") << "beyond the last field";
    EXPECT_EQ(row.Unsigned(0), 42u);
    EXPECT_EQ(row.Signed(0), 42);
    EXPECT_EQ(row.Unsigned(1), 0u) << "a negative id is no id";
    EXPECT_EQ(row.Signed(1), -7);
    EXPECT_EQ(row.Unsigned(2), 0u) << "a text without a leading number";
    EXPECT_EQ(row.Signed(-1), 0);
}

TEST(QuerySlot, ArchivesOfStatementsWithoutRows) {
    struct Case {
        const char* what;
        Entries entries;
        bool loaded;
        int errorLevel;
        int rowCount;
    };
    const Case cases[] = {
        {"no result set", ResultEntries("-1", "0", "", ""), true, 0, -1},
        {"no result set, only the two entries read",
         {{"error_level", "0"}, {"num_result_rows", "-1"}},
         true,
         0,
         -1},
        {"empty result", ResultEntries("0", "2", "a\0b\0"s, ""), true, 0, 0},
        {"failed statement", {{"error_level", "1064"}}, false, 1064, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string archive = MakeZip(c.entries);
        CQuerySlot slot;
        EXPECT_EQ(slot.LoadResultArchive(archive.data(), archive.size()), c.loaded);
        EXPECT_EQ(slot.ErrorLevel(), c.errorLevel);
        EXPECT_EQ(slot.RowCount(), c.rowCount);
        EXPECT_TRUE(ReadAllRows(slot).empty());
    }
}

// A count is the decimal number its entry starts with; whatever follows the digits does not count.
TEST(QuerySlot, CountsAreReadByTheirLeadingDigits) {
    struct Case {
        const char* what;
        std::string errorLevel, rowCount, fieldCount;
    };
    const Case cases[] = {
        {"bare digits", "0", "2", "2"},
        {"line ends", "0\r\n", " 2\n", "2\r\n"},
        {"closed by a NUL", "0\0"s, "2\0"s, "2\0"s},
        {"followed by words", "0 (no error)", "2 rows", "2;"},
    };
    const std::string names("a\0b\0", 4);
    const std::string rows("1\0x\0"
                           "2\0y\0",
                           8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entries entries = ResultEntries(c.rowCount, c.fieldCount, names, rows);
        entries[0].second = c.errorLevel;
        const std::string archive = MakeZip(entries);
        CQuerySlot slot;
        ASSERT_TRUE(slot.LoadResultArchive(archive.data(), archive.size()));
        EXPECT_EQ(slot.RowCount(), 2);
        EXPECT_EQ(ReadAllRows(slot), (std::vector<std::vector<std::string>>{{"1", "x"}, {"2", "y"}}));
    }
}

// A damaged result is a failed statement: no crash, no read beyond the data, no invented rows.
TEST(QuerySlot, DamagedArchivesFailCleanly) {
    const std::string names("a\0b\0", 4);
    const std::string rows("1\0x\0"
                           "2\0y\0",
                           8);
    std::string truncated = MakeZip(ResultEntries("2", "2", names, rows));
    truncated.resize(truncated.size() - 30);
    struct Case {
        const char* what;
        std::string archive;
    };
    const Case cases[] = {
        {"not an archive", "this is not a zip file"},
        {"truncated archive", truncated},
        {"error level missing", MakeZip(Without(ResultEntries("2", "2", names, rows), "error_level"))},
        {"error level not a number", MakeZip({{"error_level", "ok"}, {"num_result_rows", "-1"}})},
        {"row count missing", MakeZip(Without(ResultEntries("2", "2", names, rows), "num_result_rows"))},
        {"field count missing", MakeZip(Without(ResultEntries("2", "2", names, rows), "num_fields"))},
        {"rows without fields", MakeZip(ResultEntries("2", "0", "", rows))},
        {"names missing", MakeZip(Without(ResultEntries("2", "2", names, rows), "field_names"))},
        {"fewer names than fields", MakeZip(ResultEntries("2", "3", names, rows))},
        {"rows missing", MakeZip(Without(ResultEntries("2", "2", names, rows), "result_rows"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuerySlot slot;
        EXPECT_FALSE(slot.LoadResultArchive(c.archive.data(), c.archive.size()));
        EXPECT_TRUE(ReadAllRows(slot).empty());
    }
}

TEST(QuerySlot, RowsEndWhereTheDataEnds) {
    struct Case {
        const char* what;
        std::string rowCount;
        std::string rows;
        std::vector<std::vector<std::string>> expected;
    };
    const Case cases[] = {
        // The NUL kept after the data must not turn into one more (empty) row.
        {"more rows announced than held",
         "3",
         "1\0x\0"
         "2\0y\0"s,
         {{"1", "x"}, {"2", "y"}}},
        {"last row lacks a field",
         "2",
         "1\0x\0"
         "2\0"s,
         {{"1", "x"}}},
        {"last field lacks its NUL", "1", "1\0x"s, {{"1", "x"}}},
        {"last field empty", "1", "1\0\0"s, {{"1", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string archive = MakeZip(ResultEntries(c.rowCount, "2", "a\0b\0"s, c.rows));
        CQuerySlot slot;
        ASSERT_TRUE(slot.LoadResultArchive(archive.data(), archive.size()));
        EXPECT_EQ(ReadAllRows(slot), c.expected);
    }
}

// An entry whose directory claims gigabytes is refused before anything is allocated for it.
TEST(QuerySlot, EntrySizesAreCappedBeforeAllocation) {
    std::string archive = MakeZip(ResultEntries("1", "1", "a\0"s, "1\0"s));
    const std::string centralHeader("PK\x01\x02", 4);
    std::size_t position = archive.find(centralHeader);
    std::size_t headers = 0;
    for (; position != std::string::npos; position = archive.find(centralHeader, position + 4), ++headers) {
        const std::size_t nameLength = static_cast<unsigned char>(archive[position + 28]);
        if (archive.compare(position + 46, nameLength, "result_rows") == 0) {
            // Uncompressed size: 0xFFFFFFF0 bytes.
            archive.replace(position + 24, 4, "\xF0\xFF\xFF\xFF"s);
        }
    }
    ASSERT_EQ(headers, 5u);
    CQuerySlot slot;
    EXPECT_FALSE(slot.LoadResultArchive(archive.data(), archive.size()));
}

// Results the archive can hold but whose counts would make the reader take memory out of all
// proportion: a field count beyond any result (its names are NULs that deflate to almost nothing), or
// a directory that claims far more than its compressed bytes can give. Refused, and quickly.
TEST(QuerySlot, CountsAndSizesOutOfProportionAreRefused) {
    const std::string manyNames(20u << 20, '\0');
    std::string claimsTooMuch = MakeZip(ResultEntries("1", "1", "a\0"s, "1\0"s));
    const std::size_t rowsHeader = claimsTooMuch.rfind("PK\x01\x02"s);
    claimsTooMuch.replace(rowsHeader + 24, 4, Le32(700u << 20));
    struct Case {
        const char* what;
        std::string archive;
    };
    const Case cases[] = {
        {"twenty million fields",
         MakeZip(ResultEntries("1", std::to_string(manyNames.size()), manyNames, "1\0"s))},
        {"one field more than a result has",
         MakeZip(ResultEntries("1", "4097", std::string(4097, '\0'), "1\0"s))},
        {"700 MB claimed by a few bytes", claimsTooMuch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuerySlot slot;
        EXPECT_FALSE(slot.LoadResultArchive(c.archive.data(), c.archive.size()));
        EXPECT_TRUE(ReadAllRows(slot).empty());
    }
    // The largest result there can be still loads.
    std::string names;
    std::string row;
    for (int field = 0; field < 4096; ++field) {
        names += "c" + std::to_string(field) + '\0';
        row += std::to_string(field) + '\0';
    }
    const std::string widest = MakeZip(ResultEntries("1", "4096", names, row));
    CQuerySlot slot;
    ASSERT_TRUE(slot.LoadResultArchive(widest.data(), widest.size()));
    const auto rows = ReadAllRows(slot);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].back(), "4095");
}

// An entry is unpacked piece by piece into a buffer that grows as the data comes: a large one arrives
// whole and exact, however many pieces it takes.
TEST(QuerySlot, LargeEntriesArriveWhole) {
    std::string rows;
    int count = 0;
    for (; rows.size() < (3u << 20); ++count)
        rows += std::to_string(count) + '\0' + "Kov\xE1" + "cs " + std::to_string(count * 7) + '\0';
    const std::string archive = MakeZip(ResultEntries(std::to_string(count), "2", "id\0name\0"s, rows));
    CQuerySlot slot;
    ASSERT_TRUE(slot.LoadResultArchive(archive.data(), archive.size()));
    const auto read = ReadAllRows(slot);
    ASSERT_EQ(read.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(read[12345], (std::vector<std::string>{"12345", "Kovács " + std::to_string(12345 * 7)}));
    EXPECT_EQ(read.back(), (std::vector<std::string>{std::to_string(count - 1),
                                                     "Kovács " + std::to_string((count - 1) * 7)}));
}

// Rows of plain ASCII are read inside the unpacked result, rows with other letters are converted into
// the row itself. Each row read, and each copy of it, stays whole after the row moves on, the slot
// loads another result and the first result's memory is gone.
TEST(QuerySlot, RowsStayWholeAfterTheirResultIsGone) {
    const std::vector<std::vector<std::string>> expected = {
        {"1", "plain"}, {"2", "Kovács"}, {"3", ""}, {"4", "Ő"}, {"5", "last"}};
    const std::string first = MakeZip(ResultEntries("5", "2", "id\0name\0"s,
                                                    "1\0plain\0"
                                                    "2\0Kov\xE1"
                                                    "cs\0"
                                                    "3\0\0"
                                                    "4\0\xD5\0"
                                                    "5\0last"s));
    CQuerySlot slot;
    ASSERT_TRUE(slot.LoadResultArchive(first.data(), first.size()));
    CSqlRow row;
    std::vector<CSqlRow> copies;
    while (slot.NextRow(&row))
        copies.push_back(row);
    ASSERT_EQ(copies.size(), expected.size());
    EXPECT_EQ(copies.back().EncodedLength(), 7u) << "the closing NUL the entry lacks is counted, as sent";

    const std::string second = MakeZip(ResultEntries("1", "2", "a\0b\0"s, "overwritten\0bytes\0"s));
    ASSERT_TRUE(slot.LoadResultArchive(second.data(), second.size()));
    slot.Clear();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(copies[i].FieldCount(), 2);
        EXPECT_EQ(copies[i].Text(0), expected[i][0]);
        EXPECT_EQ(copies[i].Text(1), expected[i][1]);
    }
    EXPECT_EQ(row.Text(1), "last") << "the row that read them all";

    // A row that read from the result is reused for a row of its own bytes: nothing of the shared
    // result shows through.
    ASSERT_TRUE(row.AssignEncoded("9\0own\0", 6, 2));
    EXPECT_EQ(row.Text(1), "own");
    EXPECT_EQ(copies[4].Text(1), "last");
}

TEST(SqlRow, AssignRefusesRowsThatDoNotHoldTheirFields) {
    CSqlRow row;
    EXPECT_TRUE(row.AssignEncoded("a\0b\0", 4, 2));
    EXPECT_STREQ(row.GetField(1), "b");
    // Three fields announced, two present: no row, and nothing read beyond the four bytes.
    EXPECT_FALSE(row.AssignEncoded("a\0b\0", 4, 3));
    EXPECT_EQ(row.GetField(0), nullptr);
    EXPECT_FALSE(row.AssignEncoded("a\0bc", 4, 2));
    EXPECT_TRUE(row.AssignEncoded("", 0, 0));
    EXPECT_EQ(row.FieldCount(), 0);
}

} // namespace
