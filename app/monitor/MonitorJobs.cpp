/*
 * Holds the monitor thread's SQL statements and turns their rows into the values and texts the UI
 * shows. Unrecognised-card events are read in batches and each note is parsed for a card code;
 * life-signal rows become tree items. Occupancy results are merged into a panel's existing rows by
 * their first cell, and the summaries read back one merged row.
 */
#include "app/monitor/MonitorJobs.h"

#include "common/DoorAddress.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

const char* const kWorktimeRecalcStatement =
    "SELECT COUNT(*), MIN(`date`) FROM `worktimelist` WHERE `recalc`";
const char* const kPrinterTapeStatement =
    "SELECT `name` FROM `doors` WHERE `printerTapeLengthInMm`<`printerTapeAlertUnderMm`";
// The first column is 0 when the last life signal is over 30 seconds old, else 1; the LEFT JOIN
// keeps signals whose door row is missing.
const char* const kLifeSignalsStatement =
    "SELECT IF(ls.lastLifeSignal < (NOW() - INTERVAL 30 SECOND),0,1), ls.doorId, d.name, ls.lastStart, "
    "ls.lastLifeSignal, ls.note FROM `lifesignals` ls LEFT JOIN `doors` d ON ls.doorId = d.id ORDER BY "
    "ls.doorId ASC";
const char* const kNtakErrorsStatement =
    "select (select count(status) from ts_uses where status='ERROR') + (select count(status) from "
    "ts_transactions where status='ERROR')";
// LIMIT 1 makes the answer only whether any user's two area fields differ.
const char* const kAntiPassbackStatement =
    "SELECT `id` FROM `users` WHERE `enteredToArea` != `stayInArea` LIMIT 1";
const char* const kAreaOccupancyStatement =
    "SELECT a.id, a.name, a.capacity, (SELECT COUNT(*) FROM `users` WHERE `stayInArea`=a.id) FROM `areas` a "
    "ORDER BY a.id";
const char* const kFirmVehiclesStatement = "SELECT f.id, f.name, (SELECT count(*) FROM `users` u WHERE "
                                           "u.firm=f.id AND u.vehicleInParkingLot>0) FROM "
                                           "`firms` f ORDER BY f.id";

std::string BuildUnrecognisedCardsStatement(std::uint32_t afterEventId) {
    // Events come oldest first, at most kCardLearningBatch per call, so the caller can resume
    // after the last id read; afterEventId 500 gives `id`>500.
    return "SELECT `id`, `doorID`, `note` FROM `eventlist` WHERE `id`>" + std::to_string(afterEventId) +
           " AND `event`=" + std::to_string(kEventUnrecognisedCard) + " ORDER BY `id` ASC LIMIT " +
           std::to_string(kCardLearningBatch);
}

std::optional<std::uint32_t> CardCodeFromNote(const std::string& note) {
    static constexpr std::string_view kMarker = "32bit: ";
    const std::size_t marker = note.find(kMarker);
    if (marker == std::string::npos)
        return std::nullopt;
    const std::size_t start = marker + kMarker.size();
    const std::size_t end = note.find(';', start);
    // A ';' right after the marker leaves no digits, so "32bit: ;" gives none.
    if (end == std::string::npos || end == start)
        return std::nullopt;
    std::uint32_t code = 0;
    // from_chars takes no leading space or sign and must consume everything up to the ';': "32bit:
    // 12345;" gives 12345, while "32bit: 12a;" and a value above 4294967295 give none.
    const auto [next, error] = std::from_chars(note.data() + start, note.data() + end, code);
    if (error != std::errc() || next != note.data() + end)
        return std::nullopt;
    return code;
}

bool ShowsWorktimeNotice(unsigned previous, unsigned count) {
    // Previous 3 with count 0 still shows the notice once more; previous 0 with count 0 does not.
    return count != 0 || previous != 0;
}

std::string WorktimeNoticeDate(const std::string& field) {
    // Any text starting with 'N' counts as NULL here.
    return field.empty() || field[0] == 'N' ? "-" : field;
}

std::string LifeSignalItemText(const LifeSignalRow& row) {
    char address[32];
    // Widths are minimums with zero padding: bus 1, node 2, channel 3 give "[0001/002/03] ".
    std::snprintf(address, sizeof address, "[%04u/%03u/%02u] ", GetDoorBus(row.doorId),
                  GetDoorNode(row.doorId), GetDoorChannel(row.doorId));
    return address + row.doorName;
}

std::vector<std::string> LifeSignalChildTexts(const LifeSignalRow& row) {
    std::vector<std::string> children{"Last (re)start: " + row.lastStart,
                                      "Last lifesignal: " + row.lastLifeSignal};
    std::size_t start = 0;
    while (start < row.note.size()) {
        // On the last line find gives npos, clamped to the size; a trailing newline adds no empty
        // line, but two newlines in a row add one.
        const std::size_t end = std::min(row.note.find('\n', start), row.note.size());
        children.push_back(row.note.substr(start, end - start));
        start = end + 1;
    }
    return children;
}

std::vector<LifeSignalItem> LifeSignalItems(const std::vector<LifeSignalRow>& rows) {
    std::vector<LifeSignalItem> items;
    items.reserve(rows.size());
    for (const LifeSignalRow& row : rows)
        items.push_back({LifeSignalItemText(row), row.alive, LifeSignalChildTexts(row)});
    return items;
}

namespace {

template <typename Result, typename Cells>
void MergePanelRows(PanelRows& rows, std::vector<Result>& results, const std::string Result::*key,
                    Cells cells) {
    for (std::vector<std::string>& row : rows) {
        if (row.empty())
            continue;
        // The taken flag pairs duplicates one to one: two list rows with the same text take two
        // different results.
        const auto match = std::find_if(results.begin(), results.end(), [&](const Result& result) {
            return !result.taken && result.*key == row[0];
        });
        if (match == results.end())
            continue;
        match->taken = true;
        std::vector<std::string> texts = cells(*match);
        // The row is cut or grown to the key plus the new cells, so any older extra cells are
        // dropped.
        row.resize(texts.size() + 1);
        std::copy(texts.begin(), texts.end(), row.begin() + 1);
    }
    for (const Result& result : results) {
        if (result.taken)
            continue;
        std::vector<std::string> row{result.*key};
        const std::vector<std::string> texts = cells(result);
        row.insert(row.end(), texts.begin(), texts.end());
        rows.push_back(std::move(row));
    }
}

const std::vector<std::string>* SummaryRow(const PanelRows& rows, int selected) {
    if (rows.empty())
        return nullptr;
    // A selection of -1 or past the end falls back to the first row.
    return selected >= 0 && selected < static_cast<int>(rows.size())
               ? &rows[static_cast<std::size_t>(selected)]
               : &rows[0];
}

std::string Cell(const std::vector<std::string>& row, std::size_t column) {
    return column < row.size() ? row[column] : std::string();
}

} // namespace

// List row ["A","10","3","7"] with results A (10, 4) and B (5, 1) gives ["A","10","4","6"] plus an
// appended ["B","5","1","4"]; free never goes below 0, so capacity 5 with 7 inside shows 0.
void MergeAreaOccupancy(PanelRows& rows, std::vector<CAreaOccupancyRow> results) {
    MergePanelRows(rows, results, &CAreaOccupancyRow::area, [](const CAreaOccupancyRow& result) {
        const int free = std::max(result.capacity - result.occupied, 0);
        return std::vector<std::string>{std::to_string(result.capacity), std::to_string(result.occupied),
                                        std::to_string(free)};
    });
}

void MergeFirmVehicles(PanelRows& rows, std::vector<CFirmOccupancyRow> results) {
    MergePanelRows(rows, results, &CFirmOccupancyRow::firm, [](const CFirmOccupancyRow& result) {
        return std::vector<std::string>{std::to_string(result.vehiclesInside)};
    });
}

std::string AreaOccupancySummary(const PanelRows& rows, int selected) {
    const std::vector<std::string>* row = SummaryRow(rows, selected);
    if (row == nullptr)
        return "- / - / -";
    // Reads capacity / occupied / free, such as "10 / 4 / 6"; a missing cell shows as empty.
    return Cell(*row, 1) + " / " + Cell(*row, 2) + " / " + Cell(*row, 3);
}

std::string FirmVehiclesSummary(const PanelRows& rows, int selected) {
    const std::vector<std::string>* row = SummaryRow(rows, selected);
    return row == nullptr ? "-" : Cell(*row, 1);
}
