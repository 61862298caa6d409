#include "editors/worktime/WorktimeMonthEnds.h"

#include "common/SqlText.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IListRows.h"
#include "views/frame/ISqlSession.h"

#include <chrono>
#include <cstdio>

namespace {

// The number of `count` digits at `start`; -1 when one of them is no digit.
int DigitsAt(std::string_view text, std::size_t start, std::size_t count) {
    int value = 0;
    for (std::size_t at = start; at < start + count; ++at) {
        if (text[at] < '0' || text[at] > '9')
            return -1;
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

} // namespace

bool IsMonthEndDateText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, 5, 2);
    const int day = DigitsAt(text, 8, 2);
    if (year < 1 || month < 1 || day < 1)
        return false;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    return date.ok();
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
    char range[64];
    // A range of the date column rather than YEAR(`date`): exact, and the date's index serves it.
    std::snprintf(range, sizeof range, "`date`>='%04d-01-01' AND `date`<='%04d-12-31'", year, year);
    return std::string("SELECT `id`, `date` FROM `worktimemonthends` WHERE ") + range + " ORDER BY `date`";
}

std::vector<MonthEnd> LoadMonthEnds(ISqlSession& session, int year) {
    std::vector<MonthEnd> monthEnds;
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return monthEnds;
    const SqlSessionCloser closer(session);
    session.Read(MonthEndsOfYearStatement(year), [&monthEnds](const ResultRow& row) {
        monthEnds.push_back({row.Unsigned(0), row.Text(1)});
    });
    return monthEnds;
}

std::uint32_t MonthEndStatements::RecordId(const ListRow& row) const {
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
    return "INSERT INTO `worktimemonthends` (`date`) VALUES ('" +
           EscapeSqlString(row.Text(kMonthEndDateColumn)) + "')";
}

std::string MonthEndStatements::ErrorText(const ListRow& /*row*/, RowChangeKind /*kind*/) const {
    return kMonthEndsSaveFailedText;
}
