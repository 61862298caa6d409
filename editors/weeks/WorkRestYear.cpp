/*
 * Generates a year of alternating work and rest days and turns them into one delete and a series
 * of batched insert statements. Days walks day by day from a cursor set back a whole number of
 * cycles, so the shown week's Monday keeps cycle index 0. Only days inside the range are kept.
 * Replacement turns each day into a tuple with either the given schedule or empty values.
 * BatchInserts then packs those tuples under the size test that LegacyRoadTakes supplies.
 */
#include "editors/weeks/WorkRestYear.h"

#include "common/DateTime.h"
#include "common/IsoWeek.h"
#include "common/SqlText.h"
#include "editors/weeks/WeekSaving.h"
#include "net/CServerConnection.h"
#include "platform/core/Cp1250.h"

#include <algorithm>

std::optional<std::vector<WorkRestYear::Day>> WorkRestYear::Days(int year, int week, long long workDays,
                                                                 long long restDays) {
    if (workDays < 1 || restDays < 1)
        return std::nullopt;
    // A run longer than the 378-day range already covers all of it, so clamping changes no output
    // and keeps the cycle and the back-step arithmetic small.
    workDays = std::min(workDays, kMaxRunDays);
    restDays = std::min(restDays, kMaxRunDays);
    const long long cycle = workDays + restDays;
    const SYSTEMTIME first = MondayOfIsoWeek(year, 0);
    const SYSTEMTIME last = SubtractOneDay(MondayOfIsoWeek(year, 54));
    // The shown week's Monday is day 0 of a cycle; the cycle is carried back to the range's start.
    SYSTEMTIME cursor = MondayOfIsoWeek(year, week);
    // The cursor moves back only when the shown Monday lies after the range start. Otherwise it
    // starts at or before the start, and the days before the start are walked but not kept.
    if (CompareSystemTimes(&cursor, &first) > 0) {
        const long long daysBack = SecondsBetween(first, cursor) / 86'400;
        // This rounds the step back up to whole cycles, so the cursor lands on a day with index 0.
        // For example, with 5 work and 2 rest days (cycle 7) and the shown Monday 10 days after
        // the start, (10 + 6) / 7 = 2 cycles, so the cursor moves back 14 days and starts 4 days
        // before the range.
        cursor = AddDays(cursor, -((daysBack + cycle - 1) / cycle) * cycle);
    }
    std::vector<Day> days;
    // The index counts from 0 at the cursor. Days before the start only advance it, so the first
    // kept day carries its right place in the cycle.
    for (long long index = 0; CompareSystemTimes(&cursor, &last) <= 0; cursor = AddOneDay(cursor)) {
        if (CompareSystemTimes(&cursor, &first) >= 0)
            days.push_back({FormatDate(cursor), index < workDays});
        index = (index + 1) % cycle;
    }
    return days;
}

std::string WorkRestYear::FirstDay(int year) {
    return FormatDate(MondayOfIsoWeek(year, 0));
}

std::string WorkRestYear::LastDay(int year) {
    return FormatDate(SubtractOneDay(MondayOfIsoWeek(year, 54)));
}

std::vector<std::string> WorkRestYear::BatchInserts(std::string_view head,
                                                    const std::vector<std::string>& tuples,
                                                    const std::function<bool(const std::string&)>& fits) {
    std::vector<std::string> statements;
    std::string statement;
    std::size_t inStatement = 0;
    for (const std::string& tuple : tuples) {
        if (inStatement > 0) {
            std::string longer = statement + ", " + tuple;
            // A new statement starts when the current one holds kMaxTuplesPerInsert tuples or when
            // `fits` refuses the longer text. `fits` is asked only when joining, so a statement
            // holding a single tuple is kept even if it alone would fail the test.
            if (inStatement < kMaxTuplesPerInsert && fits(longer)) {
                statement = std::move(longer);
                ++inStatement;
                continue;
            }
            statements.push_back(std::move(statement));
        }
        statement = std::string(head) + tuple;
        inStatement = 1;
    }
    // An empty tuple list gives no statements, and the last open statement is pushed here.
    if (inStatement > 0)
        statements.push_back(std::move(statement));
    return statements;
}

bool WorkRestYear::LegacyRoadTakes(const std::string& statement) {
    // The audit row quotes the whole statement, so it is the longer of the two.
    return plat::Cp1250Length(BuildAuditQuery(statement)) + 1 <= CServerConnection::kMaxLegacyStatementBytes;
}

SetReplacement WorkRestYear::Replacement(std::uint32_t groupId, int year, const std::vector<Day>& days,
                                         const WorkGroupWeek::DayValues& workDay) {
    SetReplacement replacement;
    replacement.errorText = WorkGroupWeek::kSaveErrorText;
    replacement.deleteStatement =
        BuildRulesRangeDelete(WorkGroupWeek::kTable, groupId, FirstDay(year), LastDay(year));
    // A default-constructed DayValues is the row every rest day gets.
    const WorkGroupWeek::DayValues restDay;
    std::vector<std::string> tuples;
    tuples.reserve(days.size());
    for (const Day& day : days)
        tuples.push_back(WorkGroupWeek::Tuple(groupId, day.date, day.work ? workDay : restDay));
    // The delete covers FirstDay to LastDay, the same range Days fills, so the inserts replace
    // exactly the deleted rows' span.
    replacement.insertStatements = BatchInserts(WorkGroupWeek::InsertHead(), tuples, LegacyRoadTakes);
    return replacement;
}
