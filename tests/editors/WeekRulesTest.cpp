// The week editors without a server: time cells, the shown week's days, the navigation, settling a
// week's edits, the time zone and work group rows and statements, the year generator and the paid
// holidays.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "editors/weeks/PaidHolidays.h"
#include "editors/weeks/TimezoneWeek.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WeekNavigation.h"
#include "editors/weeks/WeekSaving.h"
#include "editors/weeks/WorkGroupWeek.h"
#include "editors/weeks/WorkRestYear.h"
#include "platform/core/Cp1250.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ResultRow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

using Answer = IPrompter::Answer;

const std::array<std::string, 7> kWeek10 = {"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05",
                                            "2026-03-06", "2026-03-07", "2026-03-08"};

// A text with a colon reads as hours times 60 plus minutes, with no clamping: "25:70" gives
// 25*60+70 = 1570. A text without a colon does not split into hours and minutes, so "730" gives
// 30, not 450. An empty or non-numeric part counts as 0.
TEST(TimeCells, ColonSplitsAndTextsWithoutOneKeepThePositionalRule) {
    struct Case {
        const char* text;
        unsigned minutes;
    };
    const Case cases[] = {
        {"7:30", 450}, {"07:30", 450}, {"12:5", 725}, {"12:05", 725}, {"25:70", 1570},
        {":45", 45},   {"8:", 480},    {"730", 30},   {"1230", 90},   {"5", 5},
        {"", 0},       {"x:30", 30},   {"ab", 0},     {"0:00", 0},    {"23:59", 1439},
    };
    // The text is streamed with each failure so the failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(ParseTimeCell(c.text), c.minutes) << '"' << c.text << '"';
    // Round trip: whatever FormatTimeCell writes parses back to the same minutes. This includes
    // values past a day, such as 6000.
    for (const unsigned minutes : {0u, 1u, 59u, 60u, 450u, 1439u, 1570u, 6000u})
        EXPECT_EQ(ParseTimeCell(FormatTimeCell(minutes)), minutes) << FormatTimeCell(minutes);
    // Hours are written without a leading zero and minutes always with two digits, so 5 minutes
    // becomes "0:05".
    EXPECT_EQ(FormatTimeCell(450), "7:30");
    EXPECT_EQ(FormatTimeCell(5), "0:05");
}

// A typed cell is taken only when it is stored as the time the operator wrote; a time of day ends at
// 24:00, a duration may be longer than a day.
TEST(TimeCells, OnlyATimeReadAsWrittenIsTakenFromATypedCell) {
    // Whether the text is accepted as a time of day and whether it is accepted as a duration.
    struct Case {
        const char* text;
        bool timeOfDay;
        bool duration;
    };
    // A time of day is accepted up to 24:00 inclusive, while a duration is accepted up to 999:59.
    // A bare "45" or "7" passes only as a duration. "730" and "0730" pass neither, because they
    // parse to something other than what was written. "0" and "0000" pass both, since they read as
    // 0. Signs, seconds, leading spaces and minutes of 60 or more are refused.
    const Case cases[] = {
        {"7:30", true, true},    {"07:30", true, true},       {"12:5", true, true},
        {"0:00", true, true},    {"24:00", true, true},       {"", true, true},
        {"0", true, true},       {"0000", true, true},        {"23:59", true, true},
        {"24:01", false, true},  {"25:00", false, true},      {"30:00", false, true},
        {"999:59", false, true}, {"45", false, true},         {"7", false, true},
        {"1730", false, false},  {"730", false, false},       {"0730", false, false},
        {"0100", false, false},  {"799", false, false},       {"75", false, false},
        {"7:60", false, false},  {"25:70", false, false},     {"1000:00", false, false},
        {"abc", false, false},   {"7:3x", false, false},      {":30", false, false},
        {"7:", false, false},    {"7:30:00", false, false},   {"-1:00", false, false},
        {" 7:30", false, false}, {"123456789", false, false},
    };
    // Each text is checked against both kinds, so a text valid for one kind can still be refused
    // by the other.
    for (const Case& c : cases) {
        EXPECT_EQ(IsTimeCellText(c.text, TimeCellKind::kTimeOfDay), c.timeOfDay) << '"' << c.text << '"';
        EXPECT_EQ(IsTimeCellText(c.text, TimeCellKind::kDuration), c.duration) << '"' << c.text << '"';
    }
    // The refusal message quotes the typed text and gives 7:30 as an example of the expected form.
    EXPECT_EQ(TimeCellRefusedText("abc"),
              "A(z) \"abc\" nem időpont!\nAdja meg óra:perc alakban, például 7:30.");
}

// Maps each editor column to its time kind. Start and end times are times of day, lengths and
// shifts are durations, and codes and types have no time kind.
TEST(TimeCells, PeriodsAndClockTimesAreTimesOfDayLengthsAndShiftsAreDurations) {
    using Kind = std::optional<TimeCellKind>;
    // nullopt marks a column that is not a time and therefore gets no time check.
    constexpr Kind kNone = std::nullopt;
    constexpr Kind kDay = TimeCellKind::kTimeOfDay;
    constexpr Kind kLength = TimeCellKind::kDuration;
    // The header text is only used to label a failure; the kind is what the test compares.
    struct Column {
        const char* header;
        Kind kind;
    };
    // The work group's columns in order, from the date on.
    const Column workGroup[] = {
        {"Dátum", kNone},
        {"Peremidő kezdete", kDay},
        {"1. Törzsidő kezdete", kDay},
        {"1. Törzsidő vége", kDay},
        {"2. Törzsidő kezdete", kDay},
        {"2. Törzsidő vége", kDay},
        {"Peremidő vége", kDay},
        {"Eszmei munkaidő kezdete", kDay},
        {"Eszmei munkaidő vége", kDay},
        {"Ebédidő hossza", kLength},
        {"Ebédidő kezdete", kDay},
        {"Ebédidő vége", kDay},
        {"Érkezési eltolás", kLength},
        {"Távozási eltolás", kLength},
        {"Ebédidő típusa", kNone},
        {"Túlóra göngyölítése", kLength},
        {"Juttatáskód", kNone},
        {"Juttatáskód túlóra", kNone},
    };
    // The table has one entry per rule cell plus the date column 0, so each array index equals the
    // column passed to TimeKind.
    ASSERT_EQ(std::size(workGroup), WorkGroupWeek::kRuleCells + 1u);
    // Covers every column from the date through the last rule cell, including the bound kRuleCells
    // itself.
    for (int column = 0; column <= WorkGroupWeek::kRuleCells; ++column)
        EXPECT_EQ(WorkGroupWeek::TimeKind(column), workGroup[column].kind) << workGroup[column].header;
    // Each of the kPeriods periods has its own start, end and tariff column. Only the start and
    // end columns are times of day.
    for (int period = 1; period <= TimezoneWeek::kPeriods; ++period) {
        EXPECT_EQ(TimezoneWeek::TimeKind(TimezoneWeek::StartColumn(period)), kDay) << period;
        EXPECT_EQ(TimezoneWeek::TimeKind(TimezoneWeek::EndColumn(period)), kDay) << period;
        EXPECT_EQ(TimezoneWeek::TimeKind(TimezoneWeek::TariffColumn(period)), kNone) << period;
    }
    // Column 0 is the date and has no time kind.
    EXPECT_EQ(TimezoneWeek::TimeKind(0), kNone);
}

// Week 0 can begin in the previous year and week 53 can end in the next. Week 0 of 2024 starts on
// 2023-12-25, and week 53 of 2023 ends on 2024-01-07.
TEST(WeekDays, TheSevenDatesOfAWeekReachIntoTheNeighbouringYears) {
    EXPECT_EQ(WeekDayTexts(2026, 10), kWeek10);
    EXPECT_EQ(WeekDayTexts(2024, 0).front(), "2023-12-25");
    EXPECT_EQ(WeekDayTexts(2023, 53).back(), "2024-01-07");
}

// The navigator keeps the last loaded week so that a refused move can put the slider back there.
TEST(WeekNavigation, AMoveLoadsUnlessEditsArePendingThenItIsUndoneAndSettledFirst) {
    // A requested week, whether edits are pending at that moment, the step the navigator should
    // return, and the week it should hold afterwards.
    struct Step {
        WeekNavigation::Week requested;
        bool pending;
        WeekNavigation::Step expected;
        WeekNavigation::Week storedAfter;
    };
    // When edits are pending, Request returns kSettle and the stored week stays at the last loaded
    // one (2026/1), even when the year changes. Once the edits are settled, the same request for
    // 2025/1 loads. Asking again for the already loaded week still loads.
    const Step steps[] = {
        {{2026, 0}, false, WeekNavigation::Step::kLoad, {2026, 0}},  // the first showing
        {{2026, 1}, false, WeekNavigation::Step::kLoad, {2026, 1}},  // the slider moved
        {{2026, 2}, true, WeekNavigation::Step::kSettle, {2026, 1}}, // edits pending: back to week 1
        {{2025, 1}, true, WeekNavigation::Step::kSettle, {2026, 1}}, // the year too
        {{2025, 1}, false, WeekNavigation::Step::kLoad, {2025, 1}},  // settled: the next move loads
        {{2025, 1}, false, WeekNavigation::Step::kLoad, {2025, 1}},  // a reload of the same week
    };
    // Before the first load the navigator holds the given year with week -1, so the first request
    // is always a load.
    WeekNavigation navigation(2026);
    EXPECT_FALSE(navigation.HasLoaded());
    EXPECT_EQ(navigation.Stored(), (WeekNavigation::Week{2026, -1}));
    for (const Step& step : steps) {
        EXPECT_EQ(navigation.Request(step.requested, step.pending), step.expected);
        EXPECT_EQ(navigation.Stored(), step.storedAfter);
    }
    // The week step stops at the ends of the range: 0 cannot go back and 53 cannot go forward.
    EXPECT_EQ(WeekNavigation::PreviousWeek(0), 0);
    EXPECT_EQ(WeekNavigation::PreviousWeek(5), 4);
    EXPECT_EQ(WeekNavigation::NextWeek(53), 53);
    EXPECT_EQ(WeekNavigation::NextWeek(52), 53);
}

// A week of seven rows in columns 0 (date) and 1; the second row edited.
InMemoryListRows EditedWeek() {
    // One row per day of week 10, with the date in kDateColumn and "8:00" in column 1.
    std::vector<TestRow> rows;
    for (const std::string& day : kWeek10)
        rows.push_back({0, {{kDateColumn, day}, {1, "8:00"}}});
    // Only this row is flagged as changed, so ChangedCount is 1 while the edits are still pending.
    rows[1].flags = ROWFLAG_CHANGED;
    return InMemoryListRows(rows);
}

// The replacement SettleWeekEdits runs when saving: one delete, two inserts, and the message shown
// if the database refuses any of them.
SetReplacement TestWeekReplacement() {
    return {"DELETE week", {"INSERT day 1", "INSERT day 2"}, "Hiba a héten!"};
}

// The answer to the question decides whether the edits are dropped, kept or stored. A failed save
// rolls back and leaves the edits pending.
TEST(SettleWeekEdits, TheAnswerDecidesAndAFailedSaveKeepsTheEditsPendingWithNothingStored) {
    // The scripted answers, whether the question is skipped, a substring whose statement the fake
    // session refuses, the expected return value, whether the changed flag survives, and the
    // statements and prompts expected.
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool silent;
        const char* failing; // a statement part the database refuses
        bool settled;
        bool stillPending;
        std::vector<std::string> statements;
        std::vector<std::string> questions;
    };
    // BuildAuditQuery output depends on the operator name, so it is set before the expected audit
    // statements are built. It is cleared at the end so other tests do not inherit it.
    g_operatorName = "hetek";
    // The prompter records each prompt with its kind as a prefix, here "yes/no/cancel". The counts
    // are 1 changed row and 0 marked for deletion.
    const std::string question = "yes/no/cancel: 1 elem megváltozott,\n0 törlésre lett jelölve.\n\nKívánja "
                                 "végrehajtani a változtatásokat?";
    // A stored save is one transaction: the delete and each insert, each followed by its audit
    // statement, then COMMIT.
    const std::vector<std::string> stored = {"START TRANSACTION",
                                             "DELETE week",
                                             BuildAuditQuery("DELETE week"),
                                             "INSERT day 1",
                                             BuildAuditQuery("INSERT day 1"),
                                             "INSERT day 2",
                                             BuildAuditQuery("INSERT day 2"),
                                             "COMMIT"};
    // Cancel leaves the edits pending and sends nothing. No drops the edits without any statement.
    // Yes stores them and confirms. Silent stores them without asking or confirming. A refused
    // insert stops after "INSERT day 2", sends ROLLBACK, shows the replacement's error text, and
    // keeps the edits pending.
    const Case cases[] = {
        {"cancel", {Answer::kCancel}, false, nullptr, false, true, {}, {question}},
        {"no", {Answer::kNo}, false, nullptr, true, false, {}, {question}},
        {"yes",
         {Answer::kYes},
         false,
         nullptr,
         true,
         false,
         stored,
         {question, "ok: A változások mentésre kerültek!"}},
        {"silent", {}, true, nullptr, true, false, stored, {}},
        {"refused insert",
         {Answer::kYes},
         false,
         "day 2",
         false,
         true,
         {"START TRANSACTION", "DELETE week", BuildAuditQuery("DELETE week"), "INSERT day 1",
          BuildAuditQuery("INSERT day 1"), "INSERT day 2", "ROLLBACK"},
         {question, "ok: Hiba a héten!"}},
    };
    for (const Case& c : cases) {
        // Fresh rows and a fresh session for each case, because settling clears flags and the
        // session records every statement.
        InMemoryListRows rows = EditedWeek();
        FakeSqlSession session;
        // The failure is armed before the call so it affects the matching statement inside the
        // transaction.
        if (c.failing != nullptr)
            session.FailWhenContains(c.failing);
        ScriptedPrompter prompter(c.answers);
        EditorSaveContext context{session, prompter};
        EXPECT_EQ(SettleWeekEdits(context, rows, c.silent, TestWeekReplacement), c.settled) << c.name;
        // Still pending means the single changed flag is still set.
        EXPECT_EQ(rows.ChangedCount() == 1, c.stillPending) << c.name;
        // Whatever the outcome, the cell texts stay as typed.
        EXPECT_EQ(rows.Rows()[1].cells[1], "8:00") << c.name << ": the rows keep their texts";
        EXPECT_EQ(session.Statements(), c.statements) << c.name;
        EXPECT_EQ(prompter.Questions(), c.questions) << c.name;
    }
    g_operatorName.clear();
}

// With no changed or deleted rows, settling succeeds at once, with no prompt and no statement.
TEST(SettleWeekEdits, NothingPendingAsksNothing) {
    InMemoryListRows rows = EditedWeek();
    // Clears the only changed flag, leaving nothing pending.
    rows.Rows()[1].flags = 0;
    FakeSqlSession session;
    ScriptedPrompter prompter;
    EditorSaveContext context{session, prompter};
    EXPECT_TRUE(SettleWeekEdits(context, rows, false, TestWeekReplacement));
    EXPECT_TRUE(session.Statements().empty());
    EXPECT_TRUE(prompter.Questions().empty());
}

// --- time zones ------------------------------------------------------------------------------------

// A stored rule row: validFrom, then start, end and tariff of ten periods.
std::vector<std::string> ZoneRule(std::vector<std::uint32_t> firstPeriods) {
    // validFrom, then 30 numbers: start, end and tariff id for each of the ten periods. Periods
    // not given are padded with 0.
    std::vector<std::string> fields = {"2026-01-01"};
    for (std::size_t index = 0; index < 30; ++index)
        fields.push_back(std::to_string(index < firstPeriods.size() ? firstPeriods[index] : 0));
    return fields;
}

// Tariff cells are looked up by tariff id, not by their position in the choice list. An id that is
// missing from the list still shows and is written back with the same id.
TEST(TimezoneWeek, TariffsAreKeptByIdAndAnUnknownIdShowsAndSavesBackUnchanged) {
    FakeSqlSession session;
    ASSERT_EQ(session.Open(), ISqlSession::OpenResult::kOpen);
    ScriptedPrompter prompter;
    // The `config` answer supplies the number shown after Default in the first choice.
    session.AnswerRows("`config`", {{"250"}});
    // Ids with a gap: a choice's place is not its id.
    session.AnswerRows("`tickettariffs`", {{"1", "Nappali", "300"}, {"3", "Éjszakai", "150"}});
    // The default comes first with id 0, then each tariff with its id padded to ten digits, its
    // name and its number.
    const ChoiceList tariffs = TimezoneWeek::LoadTariffs(session, prompter);
    EXPECT_EQ(tariffs.Texts(),
              (std::vector<std::string>{"[0000000000] Default (250)", "[0000000001] Nappali (300)",
                                        "[0000000003] Éjszakai (150)"}));
    // The default text on its own carries no number in parentheses.
    EXPECT_EQ(TimezoneWeek::DefaultTariffText(0), "[0000000000] Default");

    // Period 1 runs 450–1020 on tariff 3, and period 2 runs 1200–1439 on tariff 7, which is not in
    // the list.
    session.AnswerRows("`timezonerules`", {ZoneRule({450, 1020, 3, 1200, 1439, 7})});
    const WeekRows week = TimezoneWeek::LoadDays(session, prompter, 12, kWeek10, tariffs);
    ASSERT_TRUE(week.complete);
    ASSERT_EQ(week.days.size(), 7u);
    // Thirty cells per day, one for each start, end and tariff of the ten periods, with the date
    // not included.
    const std::vector<std::string>& cells = week.days[0].cells;
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(cells[0], "7:30");
    EXPECT_EQ(cells[1], "17:00");
    EXPECT_EQ(cells[2], "[0000000003] Éjszakai (150)") << "id 3, not the third choice";
    EXPECT_EQ(cells[5], "[0000000007] ?");
    // A tariff id of 0, as in the padded periods, shows as the default choice.
    EXPECT_EQ(cells[29], "[0000000000] Default (250)");
    // The third statement is the first day's rule read, after the config and tariff reads. It
    // takes the latest rule valid on or before the day.
    EXPECT_EQ(session.Statements()[2],
              "SELECT `validFrom`, `startMins1`, `endMins1`, `ticketTariffId1`, `startMins2`, `endMins2`, "
              "`ticketTariffId2`, `startMins3`, `endMins3`, `ticketTariffId3`, `startMins4`, `endMins4`, "
              "`ticketTariffId4`, `startMins5`, `endMins5`, `ticketTariffId5`, `startMins6`, `endMins6`, "
              "`ticketTariffId6`, `startMins7`, `endMins7`, `ticketTariffId7`, `startMins8`, `endMins8`, "
              "`ticketTariffId8`, `startMins9`, `endMins9`, `ticketTariffId9`, `startMins10`, `endMins10`, "
              "`ticketTariffId10` FROM `timezonerules` WHERE `groupId` LIKE '12' AND `validFrom` <= "
              "'2026-03-02' ORDER BY `validFrom` DESC LIMIT 1");

    // Rebuilds the editor rows from the loaded days. Each cell moves one column right, because
    // column 0 holds the date.
    std::vector<TestRow> rows;
    for (const WeekRows::Day& day : week.days) {
        TestRow row;
        row.cells[kDateColumn] = day.date;
        for (std::size_t column = 0; column < day.cells.size(); ++column)
            row.cells[static_cast<int>(column) + 1] = day.cells[column];
        rows.push_back(row);
    }
    rows[6].cells[TimezoneWeek::EndColumn(1)] = "25:70";
    rows[6].flags = ROWFLAG_CHANGED;
    // The delete covers the whole shown week for group 12, and every day is inserted again.
    const SetReplacement replacement = TimezoneWeek::Replacement(12, InMemoryListRows(rows));
    EXPECT_EQ(replacement.deleteStatement,
              "DELETE FROM `timezonerules` WHERE `groupId` LIKE '12' AND `validFrom` "
              "BETWEEN '2026-03-02' AND '2026-03-08'");
    ASSERT_EQ(replacement.insertStatements.size(), 7u) << "every day, the unchanged ones too";
    const std::string& sunday = replacement.insertStatements[6];
    // The unknown tariff 7 is written back as 7, and the empty periods are written as zeros.
    EXPECT_NE(
        sunday.find("VALUES ('12', '2026-03-08', '450', '1570', '3', '1200', '1439', '7', '0', '0', '0'"),
        std::string::npos)
        << sunday;
    EXPECT_EQ(replacement.errorText, "Hiba történt az időzóna mentése közben (QUERY)!");
}

// A day with no stored rule gets empty periods. A failed result read stops the load with complete
// set to false.
TEST(TimezoneWeek, ADayWithoutRuleShowsEmptyPeriodsAndAFailedReadEndsTheLoadIncomplete) {
    FakeSqlSession session;
    ASSERT_EQ(session.Open(), ISqlSession::OpenResult::kOpen);
    ScriptedPrompter prompter;
    // The tariff list holds only the default, which is what empty tariff cells show.
    ChoiceList tariffs;
    tariffs.AddText(0, TimezoneWeek::DefaultTariffText(0));
    // Only the read for the third day, 2026-03-04, fails.
    session.FailResultWhenContains("'2026-03-04'");
    const WeekRows week = TimezoneWeek::LoadDays(session, prompter, 12, kWeek10, tariffs);
    EXPECT_FALSE(week.complete);
    // The load stops at the failing day with three day entries. No later day is read.
    ASSERT_EQ(week.days.size(), 3u);
    // With no rule row for Monday, its cells equal EmptyCells, whose tariff cells hold the default
    // text.
    EXPECT_EQ(week.days[0].cells, TimezoneWeek::EmptyCells(tariffs));
    EXPECT_EQ(week.days[0].cells[2], "[0000000000] Default");
    // The failure is reported once, as a message naming GET_RESULT.
    EXPECT_EQ(prompter.Questions(),
              (std::vector<std::string>{"ok: Nem sikerült az SQL lekérdezés (GET_RESULT)!"}));
}

// --- work groups ------------------------------------------------------------------------------------

TEST(WorkGroupWeek, StoredValuesShowAsTheyAreAndAreReadBackForTheOneInsert) {
    // validFrom, 13 times, lunch type 3, overtime 0, two codes.
    const ResultRow rule({"2026-01-01", "360", "480", "720", "750", "960", "1080", "480", "960", "30", "690",
                          "810", "5", "10", "3", "0", "AB", "C"});
    // The 18 stored fields minus validFrom give 17 cells. 360 shows as "6:00", the arrival shift 5
    // as "0:05" and the departure shift 10 as "0:10".
    const std::vector<std::string> cells = WorkGroupWeek::RuleCells(rule);
    ASSERT_EQ(cells.size(), 17u);
    EXPECT_EQ(cells[0], "6:00");
    EXPECT_EQ(cells[12], "0:10");
    // Lunch type 3 has no text of its own, so the cell shows type 0.
    EXPECT_EQ(cells[13], "[0] Normál") << "an unknown lunch type";
    EXPECT_EQ(cells[14], "0:00") << "an overtime rolling of 0 stays 0";
    EXPECT_EQ(cells[15], "AB");
    // A lunch type cell holds the type's number in brackets and then its name.
    EXPECT_EQ(WorkGroupWeek::LunchTypeText(2), "[2] Munkaidő része");

    // One editor row per day, each holding the same rule cells after the date.
    std::vector<TestRow> rows;
    for (const std::string& day : kWeek10) {
        TestRow row;
        row.cells[kDateColumn] = day;
        for (std::size_t column = 0; column < cells.size(); ++column)
            row.cells[static_cast<int>(column) + 1] = cells[column];
        rows.push_back(row);
    }
    // Monday gets lunch type 1 and a code with a quote. Wednesday is marked for deletion.
    rows[0].cells[WorkGroupWeek::kLunchTypeColumn] = "[1] Feltételes";
    rows[0].cells[WorkGroupWeek::kCodeColumn] = "O'";
    rows[2].flags = ROWFLAG_DELETE;
    const InMemoryListRows list(rows);
    // ReadValues turns the 13 time cells into minutes, takes the lunch type number from its
    // bracket, and then reads the overtime. That gives 15 numbers in all.
    const WorkGroupWeek::DayValues monday = WorkGroupWeek::ReadValues(ListRow(list, 0));
    EXPECT_EQ(monday.numbers,
              (std::array<unsigned, 15>{360, 480, 720, 750, 960, 1080, 480, 960, 30, 690, 810, 5, 10, 1, 0}));
    // Tuesday still shows the "[0]" text that replaced stored type 3, so it is read back as 0.
    EXPECT_EQ(WorkGroupWeek::ReadValues(ListRow(list, 1)).numbers[13], 0u) << "saved back as 0";

    // Unlike the time zones, the work group week is stored as one insert with a tuple per day.
    const SetReplacement replacement = WorkGroupWeek::Replacement(4, list);
    EXPECT_EQ(replacement.deleteStatement,
              "DELETE FROM `workgrouprules` WHERE `groupId` LIKE '4' AND `validFrom` "
              "BETWEEN '2026-03-02' AND '2026-03-08'");
    ASSERT_EQ(replacement.insertStatements.size(), 1u);
    const std::string& insert = replacement.insertStatements[0];
    // The insert starts with its column list and Monday's tuple. The quote in Monday's code is
    // escaped with a backslash.
    EXPECT_EQ(
        insert.rfind(
            "INSERT INTO `workgrouprules` (`groupId`, `validFrom`, `marginStartMins`, `baseStartMins1`, "
            "`baseEndMins1`, `baseStartMins2`, `baseEndMins2`, `marginEndMins`, `dutyStartMins`, "
            "`dutyEndMins`, `lunchMins`, `lunchStartMins`, `lunchEndMins`, `dutyOnShiftMins`, "
            "`dutyOffShiftMins`, `conditionalLunch`, `overtimeMins`, `nexonCode`, `nexonCodeOT`) VALUES "
            "('4', '2026-03-02', '360', '480', '720', '750', '960', '1080', '480', '960', '30', '690', "
            "'810', '5', '10', '1', '0', 'O\\'', 'C'), ('4', '2026-03-03', ",
            0),
        0u)
        << insert;
    // The deleted row has no tuple, while the delete statement still covers the whole week, so
    // that day's rule is removed.
    EXPECT_EQ(insert.find("2026-03-04"), std::string::npos) << "the marked row is left out";
}

// WeeksEvery(step, shown) lists the weeks from 0 to 53 that have the same remainder as the shown
// week when divided by step. For shown week 5 and step 3 the remainder is 2, giving 2, 5, …, 53,
// which is 18 weeks.
TEST(WorkGroupWeek, EverySecondOrThirdWeekStartsFromTheShownWeeksRemainder) {
    std::vector<int> odd;
    for (int week = 1; week <= 53; week += 2)
        odd.push_back(week);
    EXPECT_EQ(WorkGroupWeek::WeeksEvery(2, 5), odd);
    const std::vector<int> third = WorkGroupWeek::WeeksEvery(3, 5);
    EXPECT_EQ(third.front(), 2);
    EXPECT_EQ(third.back(), 53);
    EXPECT_EQ(third.size(), 18u);
    EXPECT_EQ(WorkGroupWeek::WeeksEvery(2, 0).front(), 0);
    EXPECT_EQ(WorkGroupWeek::WeeksEvery(2, 0).back(), 52);
}

// A cycle of 2 work days and 1 rest day, anchored on Monday of week 10 (day 70 of the range). Day
// 0 falls at cycle place (0−70) mod 3 = 2, which is rest. Days 1 and 2 are work and day 3 is rest,
// matching expected.
TEST(WorkRestYear, TheCycleRunsFromTheShownMondayBackToWeekZeroAndOnToWeekFiftyThree) {
    const std::optional<std::vector<WorkRestYear::Day>> days = WorkRestYear::Days(2026, 10, 2, 1);
    ASSERT_TRUE(days);
    // The range runs from Monday of week 0 to Sunday of week 53: 54 weeks, or 378 days.
    ASSERT_EQ(days->size(), 378u) << "2025-12-22 to 2027-01-03";
    const std::vector<WorkRestYear::Day> expected = {
        {"2025-12-22", false}, {"2025-12-23", true}, {"2025-12-24", true}, {"2025-12-25", false}};
    EXPECT_EQ(std::vector<WorkRestYear::Day>(days->begin(), days->begin() + 4), expected);
    const auto at = [&days](const std::string& date) {
        for (const WorkRestYear::Day& day : *days) {
            if (day.date == date)
                return day.work;
        }
        ADD_FAILURE() << date << " missing";
        return false;
    };
    EXPECT_TRUE(at("2026-03-02"));
    EXPECT_TRUE(at("2026-03-03"));
    EXPECT_FALSE(at("2026-03-04"));
    EXPECT_TRUE(at("2026-03-05"));
    // The last day, index 377, is at place (377−70) mod 3 = 1, which is a work day.
    EXPECT_EQ(days->back(), (WorkRestYear::Day{"2027-01-03", true}));
    EXPECT_EQ(WorkRestYear::FirstDay(2026), "2025-12-22");
    EXPECT_EQ(WorkRestYear::LastDay(2026), "2027-01-03");
    // Week 0: the cycle starts on the first day.
    EXPECT_TRUE(WorkRestYear::Days(2026, 0, 1, 6)->front().work);

    // A cycle with no work days, no rest days or a negative count gives no days at all.
    for (const auto& [work, rest] : {std::pair{0LL, 1LL}, {1LL, 0LL}, {-1LL, 3LL}, {0LL, 0LL}})
        EXPECT_FALSE(WorkRestYear::Days(2026, 10, work, rest)) << work << " / " << rest;
}

// Counts longer than the range behave like runs as long as the range. The dates and the anchored
// Monday stay the same for every case.
TEST(WorkRestYear, DayCountsBeyondTheRangeAreRunsAsLongAsTheRangeAndNeverLoseItsFirstDays) {
    // The longest counts an edit could once pass: their sum is beyond any integer.
    constexpr long long kHuge = 9'223'372'036'854'775'807LL;
    // A work count and a rest count given as 64-bit values.
    const struct {
        long long work;
        long long rest;
    } cases[] = {{kHuge, kHuge}, {kHuge, 1}, {1, kHuge}, {999, 999}, {378, 378}};
    for (const auto& c : cases) {
        const std::optional<std::vector<WorkRestYear::Day>> days =
            WorkRestYear::Days(2026, 10, c.work, c.rest);
        ASSERT_TRUE(days) << c.work << " / " << c.rest;
        ASSERT_EQ(days->size(), 378u) << c.work << " / " << c.rest;
        EXPECT_EQ(days->front().date, "2025-12-22") << c.work << " / " << c.rest;
        EXPECT_EQ(days->back().date, "2027-01-03") << c.work << " / " << c.rest;
        // The shown Monday (2026-03-02, day 70) starts a work run.
        EXPECT_TRUE((*days)[70].work) << c.work << " / " << c.rest;
        // Days before it belong to the previous cycle's rest unless the rest is a single day.
        EXPECT_EQ((*days)[69].work, false) << c.work << " / " << c.rest;
        // A single rest day makes only day 69 rest. Days before it belong to the previous work
        // run, so day 0 is work only when rest is 1.
        EXPECT_EQ((*days)[0].work, c.rest == 1) << c.work << " / " << c.rest;
        // After it: work while the work run lasts, one day of it when it is a single day.
        EXPECT_EQ(days->back().work, c.work != 1) << c.work << " / " << c.rest;
    }
}

// Each batch is sized so that the insert and its audit statement fit within 4096 bytes in CP1250.
TEST(WorkRestYear, BatchesStayUnderTheLegacyRoadsLimitWithTheirAuditRows) {
    // A long operator name with accented letters makes the audit statements as long as possible.
    g_operatorName = "hosszú_operátor_név";
    WorkGroupWeek::DayValues workDay;
    // The largest time values and two-letter codes with accented letters make each tuple as long
    // as possible. 2 is the lunch type.
    workDay.numbers = {1439, 1439, 1439, 1439, 1439, 1439, 1439, 1439, 1439, 1439, 1439, 1439, 1439, 2, 1439};
    workDay.code = "ŐŰ";
    workDay.overtimeCode = "ÁÉ";
    const std::optional<std::vector<WorkRestYear::Day>> days = WorkRestYear::Days(2026, 10, 6, 1);
    ASSERT_TRUE(days);
    // The largest 32-bit group id also lengthens every tuple.
    const SetReplacement replacement = WorkRestYear::Replacement(4294967295u, 2026, *days, workDay);
    EXPECT_EQ(replacement.deleteStatement,
              "DELETE FROM `workgrouprules` WHERE `groupId` LIKE '4294967295' AND "
              "`validFrom` BETWEEN '2025-12-22' AND '2027-01-03'");
    std::size_t tuples = 0;
    for (const std::string& insert : replacement.insertStatements) {
        EXPECT_TRUE(WorkRestYear::LegacyRoadTakes(insert));
        // The one byte added to the audit statement's CP1250 length must still stay within 4096.
        EXPECT_LE(plat::Cp1250Length(BuildAuditQuery(insert)) + 1, 4096u);
        // Tuples are counted by their opening parentheses, minus the one that opens the column
        // list.
        const std::size_t inThis =
            static_cast<std::size_t>(std::count(insert.begin(), insert.end(), '(')) - 1;
        EXPECT_LE(inThis, WorkRestYear::kMaxTuplesPerInsert);
        tuples += inThis;
    }
    // Across all batches, every day of the range appears exactly once.
    EXPECT_EQ(tuples, days->size()) << "every day once";
    // With 6 work days and 1 rest day anchored on day 70, day 6 (2025-12-28) sits at place (6−70)
    // mod 7 = 6. That makes it the first rest day, and it is stored with zeros.
    EXPECT_NE(replacement.insertStatements.front().find("'2025-12-28', '0', '0'"), std::string::npos)
        << "the Sunday is the first rest day and all zeros";

    // A small limit cuts before the tuple that would pass it; the count caps at 32 tuples.
    const std::vector<std::string> tuplesIn(40, "(1)");
    // "I (1), (1)" is 10 characters, and adding one more ", (1)" would make it 15, beyond the 12
    // allowed. So each statement takes two tuples, and 40 tuples make 20 statements.
    EXPECT_EQ(WorkRestYear::BatchInserts("I ", tuplesIn, [](const std::string& s) { return s.size() <= 12; }),
              (std::vector<std::string>(20, "I (1), (1)")));
    // With no length limit, the 32-tuple cap alone splits 40 tuples into 32 and 8.
    const std::vector<std::string> capped =
        WorkRestYear::BatchInserts("I ", tuplesIn, [](const std::string&) { return true; });
    ASSERT_EQ(capped.size(), 2u);
    EXPECT_EQ(std::count(capped[0].begin(), capped[0].end(), '('), 32);
    // Resets the operator name for the tests that follow.
    g_operatorName.clear();
}

// --- paid holidays ----------------------------------------------------------------------------------

TEST(PaidHolidays, AMakeUpDayColourWinsOverAHolidays) {
    // The first flag is the holiday and the second is the make-up day. When both are set, the
    // make-up colour is used, and with neither set there is no colour.
    EXPECT_EQ(PaidHolidays::LabelColour({true, true}), PaidHolidays::kMakeUpDayColour);
    EXPECT_EQ(PaidHolidays::LabelColour({false, true}), PaidHolidays::kMakeUpDayColour);
    EXPECT_EQ(PaidHolidays::LabelColour({true, false}), PaidHolidays::kHolidayColour);
    EXPECT_EQ(PaidHolidays::LabelColour({false, false}), std::nullopt);
}

// Each day is read twice, once by its `date` and once by its `extraWorkDate`. The first read sets
// the holiday flag and the second sets the make-up flag.
TEST(PaidHolidays, FlagsComeFromTwoReadsPerDayAndAFailedQueryIsShown) {
    FakeSqlSession session;
    ASSERT_EQ(session.Open(), ISqlSession::OpenResult::kOpen);
    ScriptedPrompter prompter;
    session.AnswerRows("`date`='2026-03-02'", {{"2026-03-02"}});
    session.AnswerRows("`extraWorkDate`='2026-03-07'", {{"2026-03-13"}});
    // Sunday's `date` read fails while its result is being fetched, which only clears its flag.
    session.FailResultWhenContains("`date`='2026-03-08'");
    const std::vector<std::string> days(kWeek10.begin(), kWeek10.end());
    const auto flags = PaidHolidays::LoadFlags(session, prompter, days);
    ASSERT_TRUE(flags);
    EXPECT_EQ((*flags)[0], (PaidHolidays::DayFlags{true, false}));
    EXPECT_EQ((*flags)[5], (PaidHolidays::DayFlags{false, true}));
    // A result failure produces no message either.
    EXPECT_EQ((*flags)[6], (PaidHolidays::DayFlags{false, false})) << "a failed result counts as no row";
    EXPECT_TRUE(prompter.Questions().empty());

    // A failed query, as opposed to a failed result, makes the whole load fail and shows one
    // message.
    session.FailWhenContains("`extraWorkDate`='2026-03-03'");
    EXPECT_FALSE(PaidHolidays::LoadFlags(session, prompter, days));
    EXPECT_EQ(prompter.Questions(),
              (std::vector<std::string>{"ok: Nem sikerült az SQL parancs végrehajtása (QUERY)!"}));
}

TEST(PaidHolidays, AnEditRewritesTheDaysRowAndADeletionOnlyDeletesIt) {
    FakeSqlSession session;
    ASSERT_EQ(session.Open(), ISqlSession::OpenResult::kOpen);
    // The answer row holds the holiday's name and its make-up date.
    session.AnswerRows("`date`='2026-03-02'", {{"Nemzeti ünnep", "0000-00-00"}});
    ScriptedPrompter prompter;
    PaidHolidays::Holiday holiday = *PaidHolidays::ReadHoliday(session, prompter, "2026-03-02");
    EXPECT_TRUE(holiday.stored);
    EXPECT_EQ(holiday.name, "Nemzeti ünnep");
    // The all-zero date stored for a missing make-up day reads as an empty make-up date.
    EXPECT_EQ(holiday.makeUpDate, "") << "the zero date is no make-up day";
    // A date with no row still gives a holiday, with stored set to false.
    EXPECT_FALSE(PaidHolidays::ReadHoliday(session, prompter, "2026-03-03")->stored);
    EXPECT_TRUE(prompter.Questions().empty());
    // HolidayMadeUpOn looks up the holiday whose make-up day is the given date, and gives its date
    // and name.
    session.AnswerRows("`extraWorkDate`='2026-03-07'", {{"2026-03-13", "Híd"}});
    EXPECT_EQ(PaidHolidays::MadeUpNoticeText(*PaidHolidays::HolidayMadeUpOn(session, "2026-03-07")),
              "2026-03-13 (Híd) ledolgozása.");
    EXPECT_FALSE(PaidHolidays::HolidayMadeUpOn(session, "2026-03-08"));

    // A name with quotes checks the escaping in the insert.
    holiday.name = "Pünkösd 'hétfő'";
    holiday.makeUpDate = "2026-03-07";
    // An edit deletes the day's row and inserts it again with its date, make-up date and name.
    const SetReplacement edit = PaidHolidays::Replacement(holiday, false);
    EXPECT_EQ(edit.deleteStatement, "DELETE FROM `payedholidays` WHERE `date`='2026-03-02'");
    EXPECT_EQ(
        edit.insertStatements,
        (std::vector<std::string>{"INSERT INTO `payedholidays` (`date`, `extraWorkDate`, `note`) VALUES "
                                  "('2026-03-02', '2026-03-07', 'Pünkösd \\'hétfő\\'')"}));
    // A deletion keeps the delete and inserts nothing.
    EXPECT_TRUE(PaidHolidays::Replacement(holiday, true).insertStatements.empty());
}

// A failed query and a failed result both produce no holiday, plus one message naming the failed
// step.
TEST(PaidHolidays, AHolidayThatCannotBeReadIsToldAndGivesNothingToEdit) {
    // An empty holiday in its place would replace the stored row with no name and no make-up day.
    const struct {
        bool queryFails;
        const char* told;
    } cases[] = {{true, "ok: Nem sikerült az SQL parancs végrehajtása (QUERY)!"},
                 {false, "ok: Nem sikerült az SQL lekérdezés (GET_RESULT)!"}};
    for (const auto& c : cases) {
        FakeSqlSession session;
        ASSERT_EQ(session.Open(), ISqlSession::OpenResult::kOpen);
        // An answer row is registered, so only the armed failure can explain the empty result.
        session.AnswerRows("`date`='2026-03-02'", {{"Nemzeti ünnep", "2026-03-07"}});
        if (c.queryFails)
            session.FailWhenContains("`date`='2026-03-02'");
        else
            session.FailResultWhenContains("`date`='2026-03-02'");
        ScriptedPrompter prompter;
        EXPECT_FALSE(PaidHolidays::ReadHoliday(session, prompter, "2026-03-02")) << c.told;
        EXPECT_EQ(prompter.Questions(), (std::vector<std::string>{c.told}));
    }
}

} // namespace
