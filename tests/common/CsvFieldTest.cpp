/*
 * Tests CsvField, which quotes a text only when a semicolon, a double quote, CR or LF could break
 * its record. It also tests ReadSemicolonCsv, the tests' own RFC 4180 semicolon reader that the
 * round-trip test relies on.
 */
#include "common/CsvField.h"

#include "tests/support/SemicolonCsv.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, OnlyATextThatCouldSplitItsRecordIsQuoted) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Commas and non-ASCII letters pass unquoted; inside quotes each quote is doubled, so say "hi"
    // becomes "say ""hi""".
    const Case cases[] = {{"plain", "plain"},
                          {"", ""},
                          {"Árvíztűrő, tükörfúrógép 7", "Árvíztűrő, tükörfúrógép 7"},
                          {"a;b", "\"a;b\""},
                          {"say \"hi\"", "\"say \"\"hi\"\"\""},
                          {"line\r\nbreak", "\"line\r\nbreak\""},
                          {"x\ny", "\"x\ny\""},
                          {"c\rd", "\"c\rd\""}};
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// Fields written by the rule come back whole from a reader that keeps to RFC 4180.
TEST(CsvField, ARecordOfSuchFieldsReadsBackFieldForField) {
    // The fields mix every character that forces quoting with an empty field and a lone quote.
    const std::vector<std::string> fields = {"+ID;7\r\n8;9\"q", "", "\"", "a\nb", "c\rd", "Kis Pál"};
    std::string line;
    for (const std::string& field : fields)
        line += CsvField(field) + ";";
    const SemicolonCsv csv = ReadSemicolonCsv(line + "\r\n" + line);
    ASSERT_EQ(csv.error, "");
    std::vector<std::string> record = fields;
    // Every field, the last one too, is followed by ';', so each record read back ends with one
    // more, empty, field.
    record.emplace_back();
    EXPECT_EQ(csv.records, (std::vector<std::vector<std::string>>{record, record}));
}

// The tests' reader itself: what RFC 4180 allows, and the breaks of its rules that a raw value
// with a quote or a line break leaves in a file.
TEST(SemicolonCsvReader, ReadsQuotedFieldsAndTellsEveryBrokenRule) {
    using Records = std::vector<std::vector<std::string>>;
    // A quoted field may hold ';', doubled quotes and CRLF; a last record without CRLF is still
    // read, and empty input gives no records.
    const SemicolonCsv good = ReadSemicolonCsv("a;\"b;\"\"c\"\"\r\nd\";\r\n;\"\"\r\nlast");
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.records, (Records{{"a", "b;\"c\"\r\nd", ""}, {"", ""}, {"last"}}));
    EXPECT_EQ(ReadSemicolonCsv("").records, Records{});

    struct Broken {
        const char* text;
        const char* error;
    };
    // Error offsets count bytes from 0: the quote in a;9"q is byte 3, and the unclosed quote is
    // reported at byte 8, the end of the text.
    const Broken broken[] = {
        {"a;9\"q;b\r\n", "a quote inside an unquoted field at byte 3"},
        {"\"a\"b;c\r\n", "text after a closing quote at byte 3"},
        {"a\nb;c\r\n", "a CR or LF alone outside quotes at byte 1"},
        {"a;b\rc\r\n", "a CR or LF alone outside quotes at byte 3"},
        {"a;\"b;c\r\n", "a quoted field without its closing quote at byte 8"},
    };
    for (const Broken& b : broken)
        EXPECT_EQ(ReadSemicolonCsv(b.text).error, b.error) << b.text;
}

} // namespace
