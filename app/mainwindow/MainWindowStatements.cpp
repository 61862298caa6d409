/*
 * Builds the SQL text the main window sends: the logout and manual door events, the door's print
 * or open request flag, the config and bus service queries, and the period statements. Each period
 * statement computes a period's first and last day in session variables and returns them as year,
 * month and day in columns 3 to 5 and 6 to 8. PeriodFromRow reads those columns back into a date
 * range. Operator text goes through EscapeSqlString, and numbers go in as decimal text.
 */
#include "app/mainwindow/MainWindowStatements.h"

#include "app/shell/EventCodes.h"
#include "common/DateTime.h"
#include "common/SqlText.h"
#include "net/CSqlRow.h"

#include <cstdio>

namespace {

// Zero-pads the year to four digits and the month and day to two each; 24 bytes hold even the
// widest unsigned values.
std::string Date(const SYSTEMTIME& date) {
    char text[24];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.wYear}, unsigned{date.wMonth},
                  unsigned{date.wDay});
    return text;
}

// The part every period statement ends with: the first and last day split into numbers.
constexpr const char* kPeriodFields = ", year(@d0), month(@d0), day(@d0), year(@d1), month(@d1), day(@d1)";

// Covers the month containing the reference. @d0 is the first of that month, and @d1 is the day
// before the next month's first, which works for months of any length.
std::string CalendarMonth(const std::string& reference) {
    return "select @ref:=" + reference +
           ", @d0:=date(concat_ws('-', year(@ref), month(@ref), 1)), "
           "@d1:=date_add(date_add(@d0, interval 1 month), interval -1 day)" +
           kPeriodFields;
}

// A field that must hold a positive number.
std::optional<unsigned> PositiveField(const CSqlRow& row, int index) {
    // The text is checked before conversion, so an empty field, or one not starting with a digit
    // (a minus sign, for instance), is refused rather than read as a number. A zero is refused
    // too.
    const std::string text = row.Text(index);
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    const unsigned value = row.Unsigned(index);
    return value != 0 ? std::optional<unsigned>(value) : std::nullopt;
}

std::optional<SYSTEMTIME> DateFromFields(const CSqlRow& row, int first, unsigned hour, unsigned minute,
                                         unsigned second) {
    const auto year = PositiveField(row, first);
    const auto month = PositiveField(row, first + 1);
    const auto day = PositiveField(row, first + 2);
    if (!year || !month || !day)
        return std::nullopt;
    char text[80];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", *year, *month, *day, hour, minute,
                  second);
    const SYSTEMTIME date = ParseDateTime(text);
    // A year of 0 in the parsed result counts as a failed parse.
    if (date.wYear == 0)
        return std::nullopt;
    return date;
}

} // namespace

const char* const kMonthEndModeStatement = "select value from config where name='useUserDefiniedEndOfMonth'";
const char* const kBusServicesStatement = "SELECT `id`, `name` FROM `busservices` ORDER BY `name` ASC";

std::string LogoutEventStatement(std::string_view person) {
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(EVENT_USER_LOGOUT) + "', '" + EscapeSqlString(person) + "')";
}

std::string ManualDoorEventStatement(ManualDoorAction action, std::uint32_t doorId, std::string_view person,
                                     std::string_view note) {
    const bool print = action == ManualDoorAction::Print;
    return "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(doorId) + "', '" + std::to_string(print ? EVENT_USER_PRINT : EVENT_USER_OPEN) +
           "', '" + (print ? "Nyomtatott: " : "Nyitott: ") + EscapeSqlString(person) +
           "; Megjegyzés: " + EscapeSqlString(note) + "')";
}

std::string ManualDoorRequestStatement(ManualDoorAction action, std::uint32_t doorId) {
    // Only the request flag is set; the door id is quoted like the other values.
    return std::string("UPDATE `doors` SET `") +
           (action == ManualDoorAction::Print ? "printRequest" : "openRequest") + "`='1' WHERE `id`='" +
           std::to_string(doorId) + "'";
}

std::string PeriodStatement(PeriodStep step, bool monthEnds, const SYSTEMTIME& fromDate) {
    const std::string date = "'" + Date(fromDate) + "'";
    // Without user-defined month ends, periods are calendar months: the last closed month is the
    // one before now, and back or forward moves one month from fromDate.
    if (!monthEnds) {
        switch (step) {
        case PeriodStep::LastClosedMonth:
            return CalendarMonth("date_add(now(), interval -1 month)");
        case PeriodStep::MonthBack:
            return CalendarMonth("date_add(" + date + ", interval -1 month)");
        case PeriodStep::MonthForward:
            return CalendarMonth("date_add(" + date + ", interval 1 month)");
        }
    }
    // With month ends, a period starts on the day after the month end before @d1 and ends on @d1.
    // All three steps share this part.
    const std::string firstDay = ", @d0:=date_add((select `date` from `worktimemonthends` where `date`<@d1 "
                                 "order by `date` desc limit 1), "
                                 "interval 1 day)";
    switch (step) {
    case PeriodStep::LastClosedMonth:
        // Last closed: @d1 is the latest month end strictly before today.
        return "select @ref:=date(now()), @d1:=(select `date` from `worktimemonthends` where `date`<@ref "
               "order by "
               "`date` desc limit 1)" +
               firstDay + kPeriodFields;
    case PeriodStep::MonthBack:
        // Back: @ref is the first month end on or after fromDate, which ends fromDate's period,
        // and @d1 is the month end before it, so the result is the preceding period.
        return "select @ref:=(select `date` from `worktimemonthends` where `date`>=" + date +
               " order by `date` asc limit 1), @d1:=(select `date` from `worktimemonthends` where "
               "`date`<@ref "
               "order by `date` desc limit 1)" +
               firstDay + kPeriodFields;
    case PeriodStep::MonthForward:
        break;
    }
    // Forward, reached by falling out of the switch: @d1 is the first month end after the one that
    // ends fromDate's period.
    return "select @ref:=(select `date` from `worktimemonthends` where `date`>=" + date +
           " order by `date` asc limit 1), @d1:=(select `date` from `worktimemonthends` where `date`>@ref "
           "order "
           "by `date` asc limit 1)" +
           firstDay + kPeriodFields;
}

std::optional<DateRange> PeriodFromRow(const CSqlRow& row) {
    // The first day starts at 00:00:00 and the last ends at 23:59:59, so the range covers both
    // days whole.
    const std::optional<SYSTEMTIME> from = DateFromFields(row, 3, 0, 0, 0);
    const std::optional<SYSTEMTIME> to = DateFromFields(row, 6, 23, 59, 59);
    // A missing or invalid first or last day gives no range.
    if (!from || !to)
        return std::nullopt;
    return DateRange{*from, *to};
}
