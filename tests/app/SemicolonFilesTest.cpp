// The semicolon files written for other programs (payroll, time and attendance) and the program's
// own day logs and summaries, each fed a text with the separator, quotes and line breaks in every
// field that carries text from outside, read back by the tests' RFC 4180 reader.
#include "app/exports/NexonberLines.h"
#include "app/exports/NovitaxLine.h"
#include "guest/bonus/BonusDayLog.h"
#include "reports/CompactSummaryLines.h"
#include "reports/EventExport.h"
#include "tests/support/SemicolonCsv.h"
#include "views/frame/ResultRow.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

// The text every writer below is fed in its text fields; the files of ordinary data hold such texts.
constexpr const char* kPlainText = "Kis Pál 7";

struct Writer {
    const char* name;
    std::function<std::string(const std::string& text)> write;
    const char* plainOutput; // what kPlainText gives, as the file has always been written
};

// Each writer with `text` in every field that takes a text from outside: the server's ids, dates,
// times, codes and titles, the scanner's ticket numbers.
std::string NovitaxLineWith(const std::string& text) {
    return NovitaxDayLine(text, {"1", text, "0", "480", "1000", "480", "0", "0"});
}

// A worked day with a payroll code and shift overtime, so that the payments file gets both lines.
Writer NexonberWriter(const char* name, NexonberFile file, const char* plainOutput) {
    return {name,
            [file](const std::string& text) {
                return NexonberDayLines(
                    text, {text, "90", "480", "1", "480", "960", "0", "60", "0", "0", text, text})[file];
            },
            plainOutput};
}

std::string EventExportLineWith(const std::string& text) {
    return EventExportLine(ResultRow({text, text, text, "9"}));
}

std::string EventExportHeaderWith(const std::string& text) {
    EventExportSettings settings;
    settings.titles = {text, text, text, text};
    return EventExportHeader(settings);
}

std::string BonusLogLineWith(const std::string& text) {
    return BonusLogLine({text, text, text, text, text, text, text}) + "\r\n";
}

std::string CompactHeaderWith(const std::string& text) {
    return CompactHeaderLine("2024-05-01 - 2024-05-31", {text, text});
}

std::string CompactWorkerLineWith(const std::string& text) {
    return CompactWorkerLine({7, text, text}, 90, false, "1.500000;");
}

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"Novitax day line", NovitaxLineWith, "Kis Pál 7;1;Kis Pál 7;5;08:00;16:40;;;;;00:40;\r\n"},
        NexonberWriter("nexONBÉR Munkr", kNexonberMunkr, "Kis Pál 7;;1;Kis Pál 7;Kis Pál 7\r\n"),
        NexonberWriter("nexONBÉR MunkrOra", kNexonberMunkrOra, "Kis Pál 7;;Kis Pál 7;8.0000\r\n"),
        NexonberWriter("nexONBÉR Idoadat", kNexonberIdoadat, "Kis Pál 7;;1;Kis Pál 7;Kis Pál 7\r\n"),
        NexonberWriter("nexONBÉR IdoadatOra", kNexonberIdoadatOra, "Kis Pál 7;;Kis Pál 7;8.0000\r\n"),
        NexonberWriter("nexONBÉR Kifiz", kNexonberKifiz,
                       "Kis Pál 7;;Kis Pál 7;0;0;8.0000;Kis Pál 7;Kis Pál 7\r\n"
                       "Kis Pál 7;;Kis Pál 7;0;0;1.5000;Kis Pál 7;Kis Pál 7\r\n"),
        {"event export line", EventExportLineWith, "Kis Pál 7;Kis Pál 7;Kis Pál 7;40\r\n"},
        {"event export header", EventExportHeaderWith, "Kis Pál 7;Kis Pál 7;Kis Pál 7;Kis Pál 7\r\n"},
        {"bonus day log line", BonusLogLineWith,
         "Kis Pál 7;Kis Pál 7;Kis Pál 7;Kis Pál 7;Kis Pál 7;Kis Pál 7;Kis Pál 7;\r\n"},
        {"compact summary header", CompactHeaderWith,
         "Név;Azonosító;Dolgozó azonosító;2024-05-01 - 2024-05-31;Kis Pál 7;Kis Pál 7;\r\n"},
        {"compact summary worker line", CompactWorkerLineWith,
         "Kis Pál 7;0000000007;Kis Pál 7;1.500000;1.500000;\r\n"},
    };
    return writers;
}

// The plain file's records with the fed text in place of every field that held the plain text.
Records WithText(Records records, const std::string& text) {
    for (std::vector<std::string>& record : records) {
        for (std::string& field : record) {
            if (field == kPlainText)
                field = text;
        }
    }
    return records;
}

TEST(SemicolonFiles, OrdinaryTextIsWrittenAsBefore) {
    for (const Writer& writer : Writers()) {
        const std::string output = writer.write(kPlainText);
        EXPECT_EQ(output, writer.plainOutput) << writer.name;
        EXPECT_EQ(ReadSemicolonCsv(output).error, "") << writer.name;
    }
}

// Each record keeps its columns in place, and the text comes back whole as one field wherever the
// plain text stood.
TEST(SemicolonFiles, ATextWithSeparatorQuoteOrLineBreakStaysOneField) {
    const std::string texts[] = {"+ID;7\r\n8;9\"q", "a;b", "say \"hi\"", "x\ny", "c\rd", "\""};
    for (const Writer& writer : Writers()) {
        const Records plain = ReadSemicolonCsv(writer.plainOutput).records;
        ASSERT_NE(WithText(plain, "*"), plain) << writer.name << ": the plain text stands in no field";
        for (const std::string& text : texts) {
            const SemicolonCsv csv = ReadSemicolonCsv(writer.write(text));
            EXPECT_EQ(csv.error, "") << writer.name << " of " << text;
            EXPECT_EQ(csv.records, WithText(plain, text)) << writer.name << " of " << text;
        }
    }
}

} // namespace
