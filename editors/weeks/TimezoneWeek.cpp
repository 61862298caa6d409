/*
 * Converts between a time zone's stored rules and its week-list cells. LoadTariffs builds the
 * tariff choices first, and LoadDays uses them to show each day's rule in force. Replacement turns
 * the edited rows back into a delete of the week's days plus one INSERT per kept row. Reading and
 * writing both index the fields generated by PeriodFields by the period's column, so that field
 * order and the column formulas must agree.
 */
#include "editors/weeks/TimezoneWeek.h"

#include "editors/frame/EditorMessages.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WeekSaving.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IListRows.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

namespace {

// LIMIT 1 takes a single config row; when none is found the callback never runs and the default
// tariff shows without a price.
constexpr const char* kOneUnitPriceSelect =
    "SELECT `value` FROM `config` WHERE `name`='oneUnitPrice' LIMIT 1";
constexpr const char* kTariffsSelect =
    "SELECT `id`, `name`, `oneUnitPrice` FROM `tickettariffs` ORDER BY `id` ASC";

std::string FieldName(const char* stem, int period) {
    return "`" + std::string(stem) + std::to_string(period) + "`";
}

// The 30 period fields in the table's order.
std::string PeriodFields() {
    std::string fields;
    // Fields go period by period as start, end and tariff, so result field 3N-2 is period N's
    // start, matching StartColumn: `startMins1`, `endMins1`, `ticketTariffId1`, `startMins2`, and
    // so on.
    for (int period = 1; period <= TimezoneWeek::kPeriods; ++period) {
        if (period > 1)
            fields += ", ";
        fields += FieldName("startMins", period) + ", " + FieldName("endMins", period) + ", " +
                  FieldName("ticketTariffId", period);
    }
    return fields;
}

} // namespace

// A price of 0 drops the bracketed price: 0 gives "[0000000000] Default", while 250 gives
// "[0000000000] Default (250)".
std::string TimezoneWeek::DefaultTariffText(unsigned oneUnitPrice) {
    if (oneUnitPrice == 0)
        return "[0000000000] Default";
    return "[0000000000] Default (" + std::to_string(oneUnitPrice) + ")";
}

ChoiceList TimezoneWeek::LoadTariffs(ISqlSession& session, IPrompter& prompter) {
    unsigned oneUnitPrice = 0;
    // The result of this read is not tested, so the tariffs are still read after a failed price
    // read.
    CheckRead(session.Read(kOneUnitPriceSelect,
                           [&oneUnitPrice](const ResultRow& row) { oneUnitPrice = row.Unsigned(0); }),
              prompter);
    // The default entry is always there; a failed read leaves the tariffs read so far.
    ChoiceList tariffs;
    tariffs.AddText(0, DefaultTariffText(oneUnitPrice));
    CheckRead(session.Read(kTariffsSelect,
                           [&tariffs](const ResultRow& row) {
                               // The select lists id, name and price in that order; the choice is
                               // keyed by id so that a cell can be matched back to its tariff.
                               tariffs.AddText(row.Unsigned(0),
                                               IdReferenceText(row.Unsigned(0), row.Text(1)) + " (" +
                                                   std::to_string(row.Unsigned(2)) + ")");
                           }),
              prompter);
    return tariffs;
}

std::string TimezoneWeek::TariffText(const ChoiceList& tariffs, std::uint32_t tariffId) {
    if (std::optional<std::string> text = tariffs.TextOfId(tariffId))
        return *text;
    // An id with no choice still shows its number, so the stored id is written back by a save.
    return IdReferenceText(tariffId, "?");
}

std::vector<std::string> TimezoneWeek::RuleCells(const ResultRow& rule, const ChoiceList& tariffs) {
    std::vector<std::string> cells;
    cells.reserve(kRuleCells);
    for (int period = 1; period <= kPeriods; ++period) {
        // Field 0 is validFrom.
        cells.push_back(FormatTimeCell(rule.Unsigned(StartColumn(period))));
        cells.push_back(FormatTimeCell(rule.Unsigned(EndColumn(period))));
        cells.push_back(TariffText(tariffs, rule.Unsigned(TariffColumn(period))));
    }
    return cells;
}

std::vector<std::string> TimezoneWeek::EmptyCells(const ChoiceList& tariffs) {
    std::vector<std::string> cells;
    for (int period = 1; period <= kPeriods; ++period) {
        cells.emplace_back();
        cells.emplace_back();
        cells.push_back(TariffText(tariffs, 0));
    }
    return cells;
}

WeekRows TimezoneWeek::LoadDays(ISqlSession& session, IPrompter& prompter, std::uint32_t zoneId,
                                const std::array<std::string, 7>& days, const ChoiceList& tariffs) {
    WeekRows week;
    const std::string fields = PeriodFields();
    for (const std::string& day : days) {
        week.days.push_back({day, EmptyCells(tariffs)});
        // The reference is taken again after each push_back, because a later push_back may move
        // the earlier days.
        std::vector<std::string>& cells = week.days.back().cells;
        // A failed read stops the load with complete still false, and the failing day stays in the
        // list with its empty cells.
        if (!CheckRead(session.Read(BuildRuleOnDaySelect(kTable, fields, zoneId, day),
                                    [&](const ResultRow& rule) { cells = RuleCells(rule, tariffs); }),
                       prompter))
            return week;
    }
    week.complete = true;
    return week;
}

std::string TimezoneWeek::InsertStatement(std::uint32_t zoneId, std::string_view day, const ListRow& row) {
    std::string values = QuotedNumber(zoneId) + ", " + QuotedText(day);
    for (int period = 1; period <= kPeriods; ++period) {
        // ParseTimeCell reads an empty cell as 0, so a period without times is stored with a start
        // and end of 0.
        values += ", " + QuotedNumber(ParseTimeCell(row.Text(StartColumn(period))));
        values += ", " + QuotedNumber(ParseTimeCell(row.Text(EndColumn(period))));
        values += ", " + QuotedNumber(ReadIdReference(row.Text(TariffColumn(period))));
    }
    return "INSERT INTO `" + std::string(kTable) + "` (`groupId`, `validFrom`, " + PeriodFields() +
           ") VALUES (" + values + ")";
}

SetReplacement TimezoneWeek::Replacement(std::uint32_t zoneId, const IListRows& rows) {
    // The delete spans the first to the last row's date; the inserts added below run after it in
    // the same replacement.
    SetReplacement replacement = WeekDeletion(kTable, zoneId, rows, kSaveErrorText);
    for (int index = 0; index < rows.RowCount(); ++index) {
        const ListRow row(rows, index);
        // A row marked for deletion gets no insert, so after the save that day loads the latest
        // rule dated before it.
        if ((row.Flags() & ROWFLAG_DELETE) == 0)
            replacement.insertStatements.push_back(InsertStatement(zoneId, row.Text(kDateColumn), row));
    }
    return replacement;
}
