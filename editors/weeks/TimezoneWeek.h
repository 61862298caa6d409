#pragma once

#include "editors/frame/ChoiceList.h"
#include "editors/frame/EditorSavers.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WeekRows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class IListRows;
class ListRow;
class IPrompter;
class ISqlSession;
class ResultRow;

// A time zone's week as the time zone editor shows and stores it: per day ten access periods, each a
// start, an end and a parking-ticket tariff, in columns 3N-2, 3N-1 and 3N of period N. Tariffs are
// kept by id: a tariff cell shows the tariff's "[%010u] name (price)" choice, or "[%010u] ?" for an id
// no tariff has, so that it is stored back unchanged.
class TimezoneWeek {
public:
    static constexpr int kPeriods = 10;
    static constexpr int kRuleCells = 3 * kPeriods;
    static constexpr const char* kTable = "timezonerules";
    static constexpr const char* kSaveErrorText = "Hiba történt az időzóna mentése közben (QUERY)!";

    static constexpr int StartColumn(int period) { return 3 * period - 2; }
    static constexpr int EndColumn(int period) { return 3 * period - 1; }
    static constexpr int TariffColumn(int period) { return 3 * period; }
    // The start and end columns hold times; every third column a tariff.
    static constexpr bool IsTimeColumn(int column) {
        return column >= 1 && column <= TariffColumn(kPeriods) && column % 3 != 0;
    }
    // A period starts and ends at times of the day.
    static std::optional<TimeCellKind> TimeKind(int column) {
        return IsTimeColumn(column) ? std::optional(TimeCellKind::kTimeOfDay) : std::nullopt;
    }

    // The tariff choices: the default tariff (id 0, with the system's one-unit price when it is not
    // 0) and every tariff by ascending id. A failed read is shown and leaves the choices read so far.
    static ChoiceList LoadTariffs(ISqlSession& session, IPrompter& prompter);
    static std::string DefaultTariffText(unsigned oneUnitPrice);
    static std::string TariffText(const ChoiceList& tariffs, std::uint32_t tariffId);

    // The zone's rule in force on each day of the week, on the open session; a failed read is shown
    // and ends the load with the days read so far.
    static WeekRows LoadDays(ISqlSession& session, IPrompter& prompter, std::uint32_t zoneId,
                             const std::array<std::string, 7>& days, const ChoiceList& tariffs);
    // The cells of a stored rule (validFrom first, then the 30 period fields); a day without a rule
    // shows empty times and the default tariff.
    static std::vector<std::string> RuleCells(const ResultRow& rule, const ChoiceList& tariffs);
    static std::vector<std::string> EmptyCells(const ChoiceList& tariffs);

    static std::string InsertStatement(std::uint32_t zoneId, std::string_view day, const ListRow& row);
    // The week of the list stored whole: its days deleted, every row not marked for deletion
    // inserted, one statement per day.
    static SetReplacement Replacement(std::uint32_t zoneId, const IListRows& rows);
};
