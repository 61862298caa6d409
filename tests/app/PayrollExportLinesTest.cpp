// The payroll exports without a server: code tables, the statements, and the lines one worktime
// day gives.
#include "app/exports/NexonberLines.h"
#include "app/exports/NovitaxLine.h"
#include "app/exports/PayrollAbsenceCodes.h"
#include "app/exports/PayrollExportStatements.h"

#include <gtest/gtest.h>

namespace {

// Each record type gives a payroll code and an absence class. The types outside the listed ones,
// -3 and 45 here, give the same "I" and class -1 as type -1.
TEST(PayrollAbsenceCodes, CodeAndClassByRecordType) {
    struct Case {
        int recordType;
        std::string_view code;
        int absenceClass;
    };
    const Case cases[] = {
        {-2, "4", 1},  {-1, "I", -1}, {0, "5", 0},   {1, "1", -1},  {4, "31", 1},  {5, "3A", 1},
        {9, "I", 0},   {10, "JF", 0}, {17, "B", 1},  {23, "LG", 0}, {29, "4", 1},  {30, "I", -1},
        {31, "I", -1}, {32, "D", 1},  {33, "I", -1}, {34, "I", 0},  {36, "JF", 0}, {37, "I", -1},
        {39, "I", -1}, {-3, "I", -1}, {45, "I", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPayrollAbsenceCode(c.recordType), c.code) << c.recordType;
        EXPECT_EQ(GetAbsenceCodeClass(c.recordType), c.absenceClass) << c.recordType;
    }
}

// A firm id of 0 drops the `firm` condition, and any other id adds it. The Kulcs-Bér user
// statement asks for the id alone, while the nexONBÉR and Novitax ones also ask for the
// identifier.
TEST(PayrollExportStatements, UsersOfTheFirmWithAnIdentifier) {
    EXPECT_EQ(ExportUserCountStatement(PayrollExportKind::kNexonber, 0),
              "SELECT DISTINCT count(*) FROM `users` WHERE `identifier`!=''ORDER BY `id` ASC");
    EXPECT_EQ(ExportUserCountStatement(PayrollExportKind::kTopSoft, 12),
              "SELECT DISTINCT count(*) FROM `users` WHERE `firm`=12 AND `identifier`!='' ORDER BY `id` ASC");
    EXPECT_EQ(ExportUserStatement(PayrollExportKind::kNexonber, 12),
              "SELECT DISTINCT `id`, `identifier` FROM `users` WHERE `firm`=12 AND `identifier`!=''ORDER BY "
              "`id` ASC");
    EXPECT_EQ(ExportUserStatement(PayrollExportKind::kNovitax, 0),
              "SELECT DISTINCT `id`, `identifier` FROM `users` WHERE `identifier`!='' ORDER BY `id` ASC");
    EXPECT_EQ(ExportUserStatement(PayrollExportKind::kKulcsBer, 0),
              "SELECT DISTINCT `id` FROM `users` WHERE `identifier`!='' ORDER BY `id` ASC");
}

// Only the year, month and day of the period's two ends are set, and they reach the WHERE clause
// as zero-padded 'YYYY-MM-DD' bounds.
TEST(PayrollExportStatements, DayStatementsTakeThePeriodAndTheUser) {
    SYSTEMTIME from;
    from.wYear = 2024;
    from.wMonth = 3;
    from.wDay = 1;
    SYSTEMTIME to = from;
    to.wDay = 31;
    EXPECT_EQ(ExportDayStatement(PayrollExportKind::kNovitax, {from, to}, 42),
              "SELECT DISTINCT 1, w.date, w.absenceCode, w.dutyOnMins, w.dutyOffMins, w.worktimeMins, "
              "wr.dutyStartMins, wr.dutyEndMins FROM `worktimelist` w LEFT JOIN `workgrouprules` wr ON "
              "wr.groupId=w.workGroupId AND wr.validFrom=w.date WHERE w.date >= '2024-03-01' AND w.date <= "
              "'2024-03-31' AND w.userId=42 ORDER BY w.date ASC");
    // The format directives reach the server with single percent signs.
    const std::string kulcsBer = ExportDayStatement(PayrollExportKind::kKulcsBer, {from, to}, 42);
    EXPECT_NE(kulcsBer.find("DATE_FORMAT(w.date, '%Y.%m.%d.')"), std::string::npos);
    // No doubled percent sign may be left anywhere in the Kulcs-Bér statement.
    EXPECT_EQ(kulcsBer.find("%%"), std::string::npos);
}

// Fields of the nexONBÉR day statement.
std::vector<std::string> NexonberDay(std::string recordType, std::string worktime, std::string balance,
                                     std::string dutyStart, std::string dutyEnd, std::string lunch,
                                     std::string conditionalLunch, std::string onShift, std::string code,
                                     std::string overtimeCode) {
    // The fields come back in the statement's column order: date, balance, worktime, record type,
    // duty start, duty end, lunch, on shift, a fixed "0", conditional lunch, code, overtime code.
    // This differs from the order of the helper's parameters.
    return {"2024-03-05", balance, worktime, recordType,       dutyStart, dutyEnd,
            lunch,        onShift, "0",      conditionalLunch, code,      overtimeCode};
}

// The schedule runs from 1320 to 360, so it spans 1440 - 1320 + 360 = 480 minutes. Taking off the
// 30-minute lunch leaves 450 minutes, which is 7.5000 hours at four decimals. With no code and no
// overtime code, the payment line is empty.
TEST(NexonberDayLines, NightShiftCountsItsScheduleAcrossMidnight) {
    const auto lines =
        NexonberDayLines("A12", NexonberDay("1", "450", "0", "1320", "360", "30", "0", "0", "", ""));
    EXPECT_EQ(lines[kNexonberMunkr], "A12;;1;2024.03.05;2024.03.05\r\n");
    EXPECT_EQ(lines[kNexonberMunkrOra], "A12;;2024.03.05;7.5000\r\n");
    EXPECT_EQ(lines[kNexonberIdoadat], "A12;;1;2024.03.05;2024.03.05\r\n");
    EXPECT_EQ(lines[kNexonberIdoadatOra], "A12;;2024.03.05;7.5000\r\n");
    EXPECT_EQ(lines[kNexonberKifiz], "");
    // A conditional lunch is not taken off the schedule.
    EXPECT_EQ(NexonberDayLines("A12", NexonberDay("1", "450", "0", "1320", "360", "30", "1", "0", "",
                                                  ""))[kNexonberMunkrOra],
              "A12;;2024.03.05;8.0000\r\n");
}

// Each case has the same schedule, 480 to 960, and no worktime. Only the record type changes, and
// it decides the kind written to the Munkr and Idoadat lines.
TEST(NexonberDayLines, RecordTypeDecidesTheDayKind) {
    struct Case {
        const char* recordType;
        const char* munkr;
        const char* idoadat;
    };
    const Case cases[] = {
        {"-2", "A12;;3;2024.03.05;2024.03.05\r\n", "A12;;1;2024.03.05;2024.03.05\r\n"},
        {"0", "A12;;2;2024.03.05;2024.03.05\r\n", "A12;;1;2024.03.05;2024.03.05\r\n"},
        {"4", "A12;;1;2024.03.05;2024.03.05\r\n", "A12;;4;2024.03.05;2024.03.05\r\n"},
        {"37", "A12;;1;2024.03.05;2024.03.05\r\n", "A12;;37;2024.03.05;2024.03.05\r\n"},
    };
    for (const Case& c : cases) {
        const auto lines =
            NexonberDayLines("A12", NexonberDay(c.recordType, "0", "0", "480", "960", "0", "0", "0", "", ""));
        EXPECT_EQ(lines[kNexonberMunkr], c.munkr) << c.recordType;
        EXPECT_EQ(lines[kNexonberIdoadat], c.idoadat) << c.recordType;
    }
    // A faulty stamping writes nothing to any file.
    for (const std::string& line :
         NexonberDayLines("A12", NexonberDay("-1", "480", "60", "480", "960", "0", "0", "60", "01", "T")))
        EXPECT_EQ(line, "");
}

TEST(NexonberDayLines, PaymentLinesForTheCodeAndForShiftOvertime) {
    struct Case {
        const char* balance;
        const char* onShift;
        const char* code;
        const char* overtimeCode;
        const char* kifiz;
    };
    const Case cases[] = {
        // The code is trimmed; overtime only for shift-based days with a positive balance.
        {"90", "60", " 01 ", "T1",
         "A12;;01;0;0;8.0000;2024.03.05;2024.03.05\r\nA12;;T1;0;0;1.5000;2024.03.05;2024.03.05\r\n"},
        {"90", "0", "01", "T1", "A12;;01;0;0;8.0000;2024.03.05;2024.03.05\r\n"},
        {"-30", "60", "01", "T1", "A12;;01;0;0;8.0000;2024.03.05;2024.03.05\r\n"},
        {"90", "60", "", "T1", "A12;;T1;0;0;1.5000;2024.03.05;2024.03.05\r\n"},
        // The text NULL of a day without a rule row is no code.
        {"0", "0", "NULL", "NULL", ""},
    };
    for (const Case& c : cases) {
        const auto lines = NexonberDayLines("A12", NexonberDay("1", "480", c.balance, "480", "960", "0", "0",
                                                               c.onShift, c.code, c.overtimeCode));
        EXPECT_EQ(lines[kNexonberKifiz], c.kifiz) << c.balance << " " << c.onShift << " " << c.code;
    }
}

// In these cases a pause appears only for record types of class 0. The pause is the span from on
// to off less the worktime. In the first case that is 1000 - 480 - 480 = 40 minutes, shown as
// 00:40. In the night case it is 1440 - 1320 + 300 - 400 = 20 minutes.
TEST(NovitaxDayLine, TimesAndPauseByTheRecordTypesClass) {
    struct Case {
        std::vector<std::string> fields; // 1, date, record type, on, off, worktime, start, end
        const char* line;
    };
    const Case cases[] = {
        {{"1", "2024-03-05", "0", "480", "1000", "480", "0", "0"},
         "A12;1;2024.03.05;5;08:00;16:40;;;;;00:40;\r\n"},
        // An absence day without presence takes the scheduled times and has no pause.
        {{"1", "2024-03-05", "4", "-1", "-1", "0", "480", "960"},
         "A12;1;2024.03.05;31;08:00;16:00;;;;;;\r\n"},
        // A day off worked across midnight.
        {{"1", "2024-03-05", "9", "1320", "300", "400", "0", "0"},
         "A12;1;2024.03.05;I;22:00;05:00;;;;;00:20;\r\n"},
        // A missing duty-off gives an empty field and no pause, not the rest of the day.
        {{"1", "2024-03-05", "0", "480", "-1", "0", "0", "0"}, "A12;1;2024.03.05;5;08:00;;;;;;;\r\n"},
        {{"1", "2024-03-05", "0", "-1", "960", "0", "0", "0"}, "A12;1;2024.03.05;5;;16:00;;;;;;\r\n"},
        // A working day has no pause, a record type outside the table the code I.
        {{"1", "2024-03-05", "1", "480", "1000", "400", "0", "0"},
         "A12;1;2024.03.05;1;08:00;16:40;;;;;;\r\n"},
        {{"1", "2024-03-05", "45", "-1", "-1", "0", "480", "960"},
         "A12;1;2024.03.05;I;08:00;16:00;;;;;;\r\n"},
    };
    // The expected line itself labels a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(NovitaxDayLine("A12", c.fields), c.line) << c.line;
}

} // namespace
