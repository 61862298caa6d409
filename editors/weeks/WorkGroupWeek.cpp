/*
 * Converts between a work group's stored rules and its 17 week-list cells. LoadDays reads each
 * day's rule in force through RuleCells. Replacement reads the edited rows back through ReadValues
 * and Tuple into one multi-row INSERT that follows the week's delete. All of them share one field
 * order: list column N is result field N, and DayValues holds columns 1 to 15 and then the two
 * codes in that order.
 */
#include "editors/weeks/WorkGroupWeek.h"

#include "editors/frame/EditorMessages.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WeekSaving.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/IListRows.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

namespace {

// The names must follow list columns 1 to 17, because RuleCells reads field N for column N and
// Tuple writes its values in this order.
constexpr const char* kScheduleFieldNames[WorkGroupWeek::kRuleCells] = {
    "marginStartMins", "baseStartMins1",  "baseEndMins1",     "baseStartMins2",   "baseEndMins2",
    "marginEndMins",   "dutyStartMins",   "dutyEndMins",      "lunchMins",        "lunchStartMins",
    "lunchEndMins",    "dutyOnShiftMins", "dutyOffShiftMins", "conditionalLunch", "overtimeMins",
    "nexonCode",       "nexonCodeOT"};

} // namespace

const std::array<std::string, 3>& WorkGroupWeek::LunchTypeTexts() {
    static const std::array<std::string, 3> texts = {"[0] Normál", "[1] Feltételes", "[2] Munkaidő része"};
    return texts;
}

const std::string& WorkGroupWeek::LunchTypeText(unsigned lunchType) {
    // A type outside the table falls back to index 0, so a stored 5 shows as "[0] Normál".
    return LunchTypeTexts()[lunchType < LunchTypeTexts().size() ? lunchType : 0];
}

std::optional<TimeCellKind> WorkGroupWeek::TimeKind(int column) {
    if (!IsTimeColumn(column))
        return std::nullopt;
    // Four of the time columns hold lengths; all the others hold clock times.
    switch (column) {
    case kLunchLengthColumn:
    case kArrivalShiftColumn:
    case kDepartureShiftColumn:
    case kOvertimeColumn:
        return TimeCellKind::kDuration;
    default:
        return TimeCellKind::kTimeOfDay;
    }
}

std::vector<int> WorkGroupWeek::WeeksEvery(int step, int shownWeek) {
    std::vector<int> weeks;
    if (step < 1 || shownWeek < 0)
        return weeks;
    // Starting at the remainder keeps the shown week in the series: step 3 with week 5 gives 2, 5,
    // 8 and so on up to 53, which is 18 weeks.
    for (int week = shownWeek % step; week <= kLastWeek; week += step)
        weeks.push_back(week);
    return weeks;
}

std::string WorkGroupWeek::ScheduleFields() {
    std::string fields;
    for (const char* name : kScheduleFieldNames) {
        if (!fields.empty())
            fields += ", ";
        fields += "`" + std::string(name) + "`";
    }
    return fields;
}

std::vector<std::string> WorkGroupWeek::RuleCells(const ResultRow& rule) {
    std::vector<std::string> cells;
    cells.reserve(kRuleCells);
    // Field 0 is validFrom, so a column's field has the column's index.
    for (int column = 1; column <= kRuleCells; ++column) {
        // Time columns format their minutes, the lunch type shows its labelled choice, and the two
        // codes show as the stored text.
        if (IsTimeColumn(column))
            cells.push_back(FormatTimeCell(rule.Unsigned(column)));
        else if (column == kLunchTypeColumn)
            cells.push_back(LunchTypeText(rule.Unsigned(column)));
        else
            cells.push_back(rule.Text(column));
    }
    return cells;
}

WeekRows WorkGroupWeek::LoadDays(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                                 const std::array<std::string, 7>& days) {
    WeekRows week;
    const std::string fields = ScheduleFields();
    for (const std::string& day : days) {
        // Seventeen empty cells stand for a day with no rule; the callback overwrites them when a
        // row comes back.
        week.days.push_back({day, std::vector<std::string>(kRuleCells)});
        std::vector<std::string>& cells = week.days.back().cells;
        if (!CheckRead(session.Read(BuildRuleOnDaySelect(kTable, fields, groupId, day),
                                    [&cells](const ResultRow& rule) { cells = RuleCells(rule); }),
                       prompter))
            return week;
    }
    week.complete = true;
    return week;
}

WorkGroupWeek::DayValues WorkGroupWeek::ReadValues(const ListRow& row) {
    DayValues values;
    std::size_t index = 0;
    // The loop stops at the overtime column, so the index covers the 13 times, the lunch type and
    // the overtime, which fills all 15 numbers.
    for (int column = 1; column <= kOvertimeColumn; ++column) {
        if (IsTimeColumn(column)) {
            values.numbers[index++] = ParseTimeCell(row.Text(column));
            continue;
        }
        const std::string lunch = row.Text(column);
        // Only the single digit after the first bracket counts: "[2] Munkaidő része" gives 2, and
        // an empty or unbracketed cell gives 0.
        const std::size_t bracket = lunch.find('[');
        const bool digit = bracket != std::string::npos && bracket + 1 < lunch.size() &&
                           lunch[bracket + 1] >= '0' && lunch[bracket + 1] <= '9';
        values.numbers[index++] = digit ? static_cast<unsigned>(lunch[bracket + 1] - '0') : 0;
    }
    values.code = row.Text(kCodeColumn);
    values.overtimeCode = row.Text(kOvertimeCodeColumn);
    return values;
}

std::string WorkGroupWeek::InsertHead() {
    return "INSERT INTO `" + std::string(kTable) + "` (`groupId`, `validFrom`, " + ScheduleFields() +
           ") VALUES ";
}

std::string WorkGroupWeek::Tuple(std::uint32_t groupId, std::string_view day, const DayValues& values) {
    std::string tuple = "(" + QuotedNumber(groupId) + ", " + QuotedText(day);
    for (const unsigned number : values.numbers)
        tuple += ", " + QuotedNumber(number);
    return tuple + ", " + QuotedText(values.code) + ", " + QuotedText(values.overtimeCode) + ")";
}

SetReplacement WorkGroupWeek::Replacement(std::uint32_t groupId, const IListRows& rows) {
    SetReplacement replacement = WeekDeletion(kTable, groupId, rows, kSaveErrorText);
    std::string insert;
    for (int index = 0; index < rows.RowCount(); ++index) {
        const ListRow row(rows, index);
        if ((row.Flags() & ROWFLAG_DELETE) != 0)
            continue;
        // The head is written before the first kept row and a comma before each later one, so
        // three kept days give INSERT ... VALUES (...), (...), (...).
        insert += insert.empty() ? InsertHead() : std::string(", ");
        insert += Tuple(groupId, row.Text(kDateColumn), ReadValues(row));
    }
    // When every row is marked for deletion no insert is added, and the save only deletes the
    // week's days.
    if (!insert.empty())
        replacement.insertStatements.push_back(std::move(insert));
    return replacement;
}
