#pragma once

#include "editors/frame/EditorSavers.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WeekRows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IListRows;
class IPrompter;
class ISqlSession;
class ListRow;
class ResultRow;

// A work group's week as the work group editor shows and stores it: per day the 17 schedule cells
// (columns 1 to 13 and 15 times, 14 the lunch type, 16 and 17 the payroll codes), the week stored
// with one INSERT of all its days.
class WorkGroupWeek {
public:
    static constexpr int kRuleCells = 17;
    static constexpr int kLunchLengthColumn = 9;
    static constexpr int kArrivalShiftColumn = 12;
    static constexpr int kDepartureShiftColumn = 13;
    static constexpr int kLunchTypeColumn = 14;
    static constexpr int kOvertimeColumn = 15;
    static constexpr int kCodeColumn = 16;
    static constexpr int kOvertimeCodeColumn = 17;
    static constexpr int kCodeMaxLength = 2;
    static constexpr const char* kTable = "workgrouprules";
    static constexpr const char* kSaveErrorText = "Hiba történt a munkarendek mentése közben (QUERY)!";

    // A day's schedule as stored: the 13 times, the lunch type and the overtime rolling, then the
    // two codes.
    struct DayValues {
        std::array<unsigned, 15> numbers{};
        std::string code;
        std::string overtimeCode;

        bool operator==(const DayValues&) const = default;
    };

    // "[0] Normál", "[1] Feltételes", "[2] Munkaidő része".
    static const std::array<std::string, 3>& LunchTypeTexts();
    // A stored type above 2 shows as the normal one.
    static const std::string& LunchTypeText(unsigned lunchType);
    static bool IsTimeColumn(int column) {
        return (column >= 1 && column < kLunchTypeColumn) || column == kOvertimeColumn;
    }
    // The lunch's length, the arrival and departure shifts and the overtime rolling are lengths of
    // time; the margin, core, duty and lunch window columns times of the day. None for another column.
    static std::optional<TimeCellKind> TimeKind(int column);

    // The weeks a copied week is pasted into by "every second/third": p mod s, then every s-th week
    // up to 53, the shown week p among them.
    static std::vector<int> WeeksEvery(int step, int shownWeek);

    // The 17 schedule fields in the table's order.
    static std::string ScheduleFields();
    // The group's rule in force on each day of the week, on the open session; a failed read is shown
    // and ends the load with the days read so far.
    static WeekRows LoadDays(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                             const std::array<std::string, 7>& days);
    // The cells of a stored rule (validFrom first, then the 17 schedule fields); a day without a rule
    // shows 17 empty cells. Every time shows as stored (an overtime rolling of 0 as "0:00").
    static std::vector<std::string> RuleCells(const ResultRow& rule);

    // The values of a row's cells: times by the time-cell rule, the lunch type as the digit after
    // its bracket (0 for an empty cell), the codes as they stand.
    static DayValues ReadValues(const ListRow& row);
    // "INSERT INTO `workgrouprules` (<19 fields>) VALUES " and one day's "(...)".
    static std::string InsertHead();
    static std::string Tuple(std::uint32_t groupId, std::string_view day, const DayValues& values);
    // The week of the list stored whole: its days deleted and the rows not marked for deletion
    // inserted by one statement.
    static SetReplacement Replacement(std::uint32_t groupId, const IListRows& rows);
};
