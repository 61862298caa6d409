#pragma once

#include "editors/users/LifeSignalItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The monitor thread's statements and the readings of their rows, without a thread or a widget.

inline constexpr std::uint32_t kEventUnrecognisedCard = 3;
inline constexpr int kCardLearningBatch = 10;

std::string BuildUnrecognisedCardsStatement(std::uint32_t afterEventId);
extern const char* const kWorktimeRecalcStatement;
extern const char* const kPrinterTapeStatement;
extern const char* const kLifeSignalsStatement;
extern const char* const kNtakErrorsStatement;
extern const char* const kAntiPassbackStatement;
extern const char* const kAreaOccupancyStatement;
extern const char* const kFirmVehiclesStatement;

// The card code of an unrecognised-card event's note: the decimal number after "32bit: ", up to the
// next ';'. None when the note lacks either (nothing is learned from it) or holds no number there.
std::optional<std::uint32_t> CardCodeFromNote(const std::string& note);

// The worktime notice after a check found `count` rows waiting (the previous check `previous`):
// shown while any wait and once more when they are done.
bool ShowsWorktimeNotice(unsigned previous, unsigned count);
// The date of the oldest waiting row as the notice shows it: "-" when absent or NULL.
std::string WorktimeNoticeDate(const std::string& field);

// One controller's life signal.
struct LifeSignalRow {
    bool alive = false;
    std::uint32_t doorId = 0;
    std::string doorName;
    std::string lastStart;
    std::string lastLifeSignal;
    std::string note;
};
// The life-signal tree item's text: "[bus/node/channel] name".
std::string LifeSignalItemText(const LifeSignalRow& row);
// The item's children: last start, last life signal and the note's lines.
std::vector<std::string> LifeSignalChildTexts(const LifeSignalRow& row);
// The user info panel's tree items of the rows.
std::vector<LifeSignalItem> LifeSignalItems(const std::vector<LifeSignalRow>& rows);

struct CAreaOccupancyRow {
    bool taken = false;
    std::string area; // "[%010u] name"
    int capacity = 0;
    int occupied = 0;
};
struct CFirmOccupancyRow {
    bool taken = false;
    std::string firm; // "[%010u] name"
    int vehiclesInside = 0;
};

// A panel's list rows (first column the area or firm text) merged with a fresh result: each list row
// takes the first result row with its text not taken yet; results left over are appended; rows
// without a result keep their cells.
using PanelRows = std::vector<std::vector<std::string>>;
void MergeAreaOccupancy(PanelRows& rows, std::vector<CAreaOccupancyRow> results);
void MergeFirmVehicles(PanelRows& rows, std::vector<CFirmOccupancyRow> results);
// The panels' summary of the selected row (the first when none is selected).
std::string AreaOccupancySummary(const PanelRows& rows, int selected);
std::string FirmVehiclesSummary(const PanelRows& rows, int selected);
