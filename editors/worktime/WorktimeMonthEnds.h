#pragma once

#include "editors/frame/EditorSavers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IListRows;
class ISqlSession;

// The month-end dates of the worktime accounting, one year at a time. List columns by id: the id
// ("%010u", empty for a row the operator inserted) and the date as the server gives it.
inline constexpr int kMonthEndIdColumn = 0;
inline constexpr int kMonthEndDateColumn = 1;
inline constexpr const char* kMonthEndsSaveFailedText = "Hiba történt a dátumok mentése közben (QUERY)!";

// Whether a typed month end is a date of the calendar as the server keeps it: "YYYY-MM-DD".
bool IsMonthEndDateText(std::string_view text);
// Told when a typed month end is refused; the cell keeps its date.
std::string MonthEndRefusedText(std::string_view text);
// Told when the list still holds a pending row whose date is not a date (a row inserted and left
// empty); nothing is saved until it is mended or marked for deletion.
std::string MonthEndsNotSavedText(std::string_view text);

// The date text of the first row that would be saved (changed, not marked for deletion) without a
// date; none when every such row holds one.
std::optional<std::string> FirstUndatedMonthEnd(const IListRows& rows);

struct MonthEnd {
    std::uint32_t id = 0;
    std::string date;
};

std::string MonthEndsOfYearStatement(int year);
// The year's month ends in date order; as far as they were read when a read fails (without a message:
// an empty list is what the operator sees).
std::vector<MonthEnd> LoadMonthEnds(ISqlSession& session, int year);

class MonthEndStatements final : public FlaggedRowStatements {
public:
    std::uint32_t RecordId(const ListRow& row) const override;
    std::string DeleteStatement(const ListRow& row, std::uint32_t id) const override;
    std::string UpdateStatement(const ListRow& row, std::uint32_t id) const override;
    std::string InsertStatement(const ListRow& row) const override;
    std::string ErrorText(const ListRow& row, RowChangeKind kind) const override;
};
