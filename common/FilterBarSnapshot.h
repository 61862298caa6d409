#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <vector>

// The values of the main window's controls under the list, as plain values: what the list views, the
// loaders and the monitor thread read instead of the widgets. The filter bar writes it on the UI
// thread whenever a control changes and when a view asks for a fill.
struct FilterBarSnapshot {
    // The two period pickers; zero dates until the bar exists (a reader then takes "now").
    SYSTEMTIME dateFrom;
    SYSTEMTIME dateTo;
    // "auto": the event view's period follows the current day.
    bool autoDate = false;
    // The users view's first id and page size; 0 as page size means no limit ("ALL").
    int pageStart = 0;
    int pageSize = 0;
    bool showDuplicates = false;
    // The door ids of the ticked rows of the door filter list and of the download node list, in list
    // order.
    std::vector<std::uint32_t> tickedDoorIds;
    std::vector<std::uint32_t> tickedNodeIds;
    // The card-learning mode (0 = off), the chosen entry of the reader choice (0 = none) and that
    // reader's door id.
    int cardLearningMode = 0;
    int cardLearningReader = 0;
    std::uint32_t cardLearningReaderDoorId = 0;
    // The modifier keys held when a view last asked for a fill (Shift: vehicle count, Ctrl: keep the
    // rows loaded so far).
    bool shiftHeld = false;
    bool ctrlHeld = false;

    bool operator==(const FilterBarSnapshot&) const = default;
};
