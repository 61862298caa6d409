#pragma once

#include "app/monitor/MonitorJobs.h"

#include <cstdint>
#include <string>
#include <vector>

// Cards learned in one pass, with the learning choice they were read for: the UI thread applies
// them only while the operator still learns with that mode and reader.
struct LearnedCards {
    int mode = 0;
    int reader = 0;
    std::uint32_t readerDoorId = 0;
    std::vector<std::uint32_t> codes;
};

// The monitor thread's results for the UI thread, one call per job. Each call hands over copies and
// never waits; the UI side applies them, or drops them when their view or panel is gone.
class IMonitorResults {
public:
    virtual ~IMonitorResults() = default;
    virtual void CardsLearned(LearnedCards cards) = 0;
    virtual void WorktimeRecalcPending(unsigned count, std::string oldestDate) = 0;
    virtual void PrinterTapeLow(std::vector<std::string> doorNames) = 0;
    virtual void LifeSignals(std::vector<LifeSignalRow> rows) = 0;
    virtual void NtakErrors() = 0;
    virtual void AntiPassbackErrors(bool present) = 0;
    virtual void AreaOccupancy(std::vector<CAreaOccupancyRow> rows) = 0;
    virtual void FirmVehicles(std::vector<CFirmOccupancyRow> rows) = 0;
};
