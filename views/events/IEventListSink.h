#pragma once

#include "views/events/EventRowRules.h"

#include <cstdint>
#include <string>
#include <vector>

// Rows of one load as they go to the list. `epoch` names the list they were loaded for: a fill of
// the view or a rebuild starts a new one, and the list drops what belongs to an older one.
struct EventRowBatch {
    std::uint64_t epoch = 0;
    std::vector<EventRow> rows;
};

// The end of one load: the vehicle-count mode's closing row and the following of the newest row.
struct EventLoadEnd {
    std::uint64_t epoch = 0;
    // The load ran in vehicle-count mode: a closing row shows the highest count.
    bool vehicleCountRow = false;
    int highestVehicleCount = 0;
};

// The list side of the event list loader. The loader runs on the monitor thread (and, at the day's
// roll-over, on the UI thread); each call hands over copies and never waits for the list.
class IEventListSink {
public:
    virtual ~IEventListSink() = default;
    // A rebuild without Ctrl: the list starts empty.
    virtual void ClearRows(std::uint64_t epoch) = 0;
    virtual void AppendRows(EventRowBatch batch) = 0;
    virtual void FinishLoad(EventLoadEnd end) = 0;
    virtual void ShowError(std::string text, int timeoutMs) = 0;
    virtual void ShowNotice(std::string text, int timeoutMs) = 0;
    // Hides the message bar when it still shows this text.
    virtual void HideNotice(std::string text) = 0;
};
