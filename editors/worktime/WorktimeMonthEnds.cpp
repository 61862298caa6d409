/*
 * Checks, loads and saves the month-end dates of one year. Each typed date must pass
 * IsMonthEndDateText. Before saving, FirstUndatedMonthEnd finds a pending row whose date would be
 * refused, and MonthEndsNotSavedText words the warning for it. LoadMonthEnds reads the year's
 * rows. MonthEndStatements supplies the per-row statements of FlaggedRowStatements, taking the
 * record id from the id column and the date from the date column.
 */
#include "editors/worktime/WorktimeMonthEnds.h"

#include "common/SqlText.h"
#include "editors/worktime/CalendarDay.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IListRows.h"
#include "views/frame/ISqlSession.h"

#include <chrono>
#include <cstdio>

bool IsMonthEndDateText(std::string_view text) {
    const std::optional<std::chrono::sys_days> day = ParseCalendarDay(text);
    // Year 0 is on the calendar but not among the server's dates.
    return day && std::chrono::year_month_day(*day).year() >= std::chrono::year(1);
}

std::string MonthEndRefusedText(std::string_view text) {
    return "A(z) \"" + std::string(text) +
           "\" nem érvényes dátum!\nAdja meg ÉÉÉÉ-HH-NN alakban, például 2026-01-30.";
}

std::string MonthEndsNotSavedText(std::string_view text) {
    return "A(z) \"" + std::string(text) +
           "\" nem érvényes dátum, ezért a változások nem kerültek mentésre!\nJavítsa ki, vagy jelölje "
           "törlésre a sort.";
}

std::optional<std::string> FirstUndatedMonthEnd(const IListRows& rows) {
    // Rows that are unchanged, or changed but marked for deletion, are never saved, so their dates
    // are not checked; a row inserted and left empty is changed, fails the check and returns "".
    for (int row = 0; row < rows.RowCount(); ++row) {
        const std::uint32_t flags = rows.Flags(row);
        if ((flags & ROWFLAG_CHANGED) == 0 || (flags & ROWFLAG_DELETE) != 0)
            continue;
        std::string date = rows.Text(row, kMonthEndDateColumn);
        if (!IsMonthEndDateText(date))
            return date;
    }
    return std::nullopt;
}

std::string MonthEndsOfYearStatement(int year) {
    // The year is printed with %04d, so year 5 is padded to 0005 and matches the server's
    // four-digit dates; 64 bytes hold the text for any int year.
    char range[64];
    // A range of the date column rather than YEAR(`date`): exact, and the date's index serves it.
    std::snprintf(range, sizeof range, "`date`>='%04d-01-01' AND `date`<='%04d-12-31'", year, year);
    return std::string("SELECT `id`, `date` FROM `worktimemonthends` WHERE ") + range + " ORDER BY `date`";
}

std::vector<MonthEnd> LoadMonthEnds(ISqlSession& session, int year) {
    std::vector<MonthEnd> monthEnds;
    // A session that does not open yields an empty list without a message, the same as a year with
    // no month ends.
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return monthEnds;
    // Closes the session when the function returns, after every row has been read or the read has
    // failed.
    const SqlSessionCloser closer(session);
    session.Read(MonthEndsOfYearStatement(year), [&monthEnds](const ResultRow& row) {
        monthEnds.push_back({row.Unsigned(0), row.Text(1)});
    });
    return monthEnds;
}

std::uint32_t MonthEndStatements::RecordId(const ListRow& row) const {
    // Rows the operator inserted have an empty id text, so this is what tells new rows from stored
    // ones.
    return ReadRecordId(row.Text(kMonthEndIdColumn));
}

std::string MonthEndStatements::DeleteStatement(const ListRow& /*row*/, std::uint32_t id) const {
    return "DELETE FROM `worktimemonthends` WHERE `id`=" + std::to_string(id);
}

std::string MonthEndStatements::UpdateStatement(const ListRow& row, std::uint32_t id) const {
    return "UPDATE `worktimemonthends` SET `date`='" + EscapeSqlString(row.Text(kMonthEndDateColumn)) +
           "' WHERE `id`=" + std::to_string(id);
}

std::string MonthEndStatements::InsertStatement(const ListRow& row) const {
    // The id is left to the server; only the date is sent.
    return "INSERT INTO `worktimemonthends` (`date`) VALUES ('" +
           EscapeSqlString(row.Text(kMonthEndDateColumn)) + "')";
}

// One message serves deletes, updates and inserts alike.
std::string MonthEndStatements::ErrorText(const ListRow& /*row*/, RowChangeKind /*kind*/) const {
    return kMonthEndsSaveFailedText;
}
