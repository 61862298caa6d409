// Workbooks written by CXlsWorkbook and read back by xlrd, a reader that shares no code with it.
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XlsReadBack.h"
#include "xls/CXlsWorkbook.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

XlsReadBack SaveAndRead(const CXlsWorkbook& workbook, const TemporaryDirectory& folder) {
    const std::string path = folder.FilePath("workbook.xls");
    EXPECT_TRUE(workbook.SaveAs(path));
    return ReadXlsWithXlrd(path);
}

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(XlsWorkbook, TextCellsReadBackAsWritten) {
    CXlsWorkbook workbook;
    CXlsSheet* data = workbook.AddSheet("Időadatok");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(workbook.AddSheet("Üres"), nullptr);
    CXlsSheet* corners = workbook.AddSheet("Szélek");
    ASSERT_NE(corners, nullptr);

    EXPECT_TRUE(data->SetText(0, 0, "dolgozo"));
    EXPECT_TRUE(data->SetText(0, 1, "ev"));
    EXPECT_TRUE(data->SetText(0, 2, "Árvíztűrő tükörfúrógép ŐŰ"));
    // Latin-1 letters alone are stored a byte each, the others in two bytes: both read back.
    EXPECT_TRUE(data->SetText(1, 0, "Éva Könyvelő"));
    EXPECT_TRUE(data->SetText(1, 1, "éáü"));
    // An empty text is a text cell; a cell never set is no cell.
    EXPECT_TRUE(data->SetText(1, 2, ""));
    EXPECT_TRUE(data->SetText(3, 1, "első"));
    EXPECT_TRUE(data->SetText(3, 1, "második"));
    EXPECT_TRUE(data->SetText(3, 2, "két\tszó"));
    // The same text in several cells is stored once.
    EXPECT_TRUE(data->SetText(4, 0, "ev"));
    EXPECT_TRUE(corners->SetText(CXlsSheet::kMaxRows - 1, CXlsSheet::kMaxColumns - 1, "utolsó"));
    EXPECT_TRUE(corners->SetText(0, 0, "első"));

    TemporaryDirectory folder;
    const XlsReadBack read = SaveAndRead(workbook, folder);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.lines, "workbook\tbiff 80\tutf_16_le\n"
                          "sheet\tIdőadatok\t5\t3\n"
                          "0\t0\tdolgozo\n"
                          "0\t1\tev\n"
                          "0\t2\tÁrvíztűrő tükörfúrógép ŐŰ\n"
                          "1\t0\tÉva Könyvelő\n"
                          "1\t1\téáü\n"
                          "1\t2\t\n"
                          "3\t1\tmásodik\n"
                          "3\t2\tkét\\tszó\n"
                          "4\t0\tev\n"
                          "sheet\tÜres\t0\t0\n"
                          "sheet\tSzélek\t65536\t256\n"
                          "0\t0\telső\n"
                          "65535\t255\tutolsó\n");
}

// The shared texts outgrow one record: texts, long ones among them, go on in CONTINUE records,
// split in either character width and never inside a surrogate pair, and EXTSST still finds them.
TEST(XlsWorkbook, LongTextTablesGoOnInContinueRecords) {
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back((i % 2 == 0 ? "sor " : "sőr ") + std::to_string(i));
    texts.push_back(Repeated("é", 12000));
    texts.push_back(Repeated("ő", 20000));
    texts.push_back(Repeated("😀", 9000));
    texts.push_back(Repeated("ab", 16383) + "c");
    for (int i = 0; i < 500; ++i)
        texts.push_back("még " + std::to_string(i) + " 😀");

    CXlsWorkbook workbook;
    CXlsSheet* sheet = workbook.AddSheet("Sheet1");
    std::string expected =
        "workbook\tbiff 80\tutf_16_le\nsheet\tSheet1\t" + std::to_string(texts.size()) + "\t1\n";
    for (std::size_t row = 0; row < texts.size(); ++row) {
        ASSERT_TRUE(sheet->SetText(static_cast<std::uint32_t>(row), 0, texts[row]));
        expected += std::to_string(row) + "\t0\t" + texts[row] + "\n";
    }

    TemporaryDirectory folder;
    const XlsReadBack read = SaveAndRead(workbook, folder);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.lines, expected);
}

// A reader finds each record by the length of the one before, and takes a record of a fixed size as
// the format sets it; xlrd passes over a wrong length of most of them. So every fixed-size record of a
// written workbook is checked against its set length, and the workbook's dates count from 1900, as
// the program reading the exports expects (a cell holding the serial 45356 is 5 March 2024).
TEST(XlsWorkbook, FixedSizeRecordsHaveTheirSetLengthAndDatesCountFrom1900) {
    const std::map<std::string, std::size_t> setLengths = {
        {"0809", 16}, // BOF
        {"000A", 0},  // EOF
        {"0042", 2},  // CODEPAGE
        {"003D", 18}, // WINDOW1
        {"0022", 2},  // DATEMODE
        {"00DA", 2},  // BOOKBOOL
        {"00E0", 20}, // XF
        {"0293", 4},  // STYLE, of a built-in style
        {"0200", 14}, // DIMENSIONS
        {"0208", 16}, // ROW
        {"00FD", 10}, // LABELSST
        {"023E", 18}, // WINDOW2
    };
    CXlsWorkbook workbook;
    CXlsSheet* first = workbook.AddSheet("Időadatok");
    ASSERT_NE(workbook.AddSheet("Üres"), nullptr);
    for (std::uint32_t row = 0; row < 40; ++row)
        first->SetText(row, row % 3, "sor " + std::to_string(row));

    TemporaryDirectory folder;
    const std::string path = folder.FilePath("workbook.xls");
    ASSERT_TRUE(workbook.SaveAs(path));
    const XlsReadBack read = ReadXlsRecords(path);
    ASSERT_TRUE(read.ok) << read.lines;
    std::set<std::string> seen;
    std::set<std::string> wrongLengths;
    std::string dateMode;
    std::string serialDate;
    std::istringstream lines(read.lines);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        const std::string kind = line.substr(0, tab);
        const std::string rest = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        if (kind == "record") {
            const std::string type = rest.substr(0, 4);
            const auto length = static_cast<std::size_t>(std::stoul(rest.substr(5)));
            seen.insert(type);
            if (const auto set = setLengths.find(type); set != setLengths.end() && length != set->second)
                wrongLengths.insert(type + ": " + std::to_string(length) + " bytes, " +
                                    std::to_string(set->second) + " set");
        } else if (kind == "datemode") {
            dateMode = rest;
        } else if (kind == "date") {
            serialDate = rest;
        }
    }
    EXPECT_EQ(wrongLengths, std::set<std::string>{});
    for (const auto& set : setLengths)
        EXPECT_TRUE(seen.contains(set.first)) << "no record " << set.first << " written";
    EXPECT_EQ(dateMode, "0") << "dates count from 1900";
    EXPECT_EQ(serialDate, "45356\t2024-03-05");
}

TEST(XlsWorkbook, RefusesWhatTheFormatCannotHold) {
    CXlsWorkbook workbook;
    CXlsSheet* sheet = workbook.AddSheet("Sheet1");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->SetText(CXlsSheet::kMaxRows, 0, "x"));
    EXPECT_FALSE(sheet->SetText(0, CXlsSheet::kMaxColumns, "x"));
    EXPECT_TRUE(sheet->SetText(0, 0, std::string(CXlsSheet::kMaxTextUnits, 'x')));
    EXPECT_FALSE(sheet->SetText(0, 1, std::string(CXlsSheet::kMaxTextUnits + 1, 'x')));
    // The limit counts UTF-16 units: a character beyond the basic plane takes two.
    EXPECT_FALSE(sheet->SetText(0, 2, Repeated("😀", CXlsSheet::kMaxTextUnits / 2 + 1)));
    EXPECT_EQ(sheet->CellCount(), 1u);

    for (const char* name :
         {"", "a:b", "a/b", "a\\b", "a?b", "a*b", "[a]", "12345678901234567890123456789012"})
        EXPECT_EQ(workbook.AddSheet(name), nullptr) << name;
    EXPECT_NE(workbook.AddSheet("1234567890123456789012345678901"), nullptr);
    EXPECT_NE(workbook.AddSheet("Összesítő"), nullptr);
}

TEST(XlsWorkbook, SavingIntoAMissingFolderFails) {
    CXlsWorkbook workbook;
    workbook.AddSheet("Sheet1")->SetText(0, 0, "x");
    TemporaryDirectory folder;
    EXPECT_FALSE(workbook.SaveAs(folder.FilePath("missing/workbook.xls")));
}

} // namespace
