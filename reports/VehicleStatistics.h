#pragma once

#include "common/SystemTime.h"
#include "reports/VehicleTrafficTable.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
struct ReportContext;
struct ReportPeriod;

// The vehicle passages at the parking entrances, day by day over the period of the events view, with
// running weekly and monthly totals, for all traffic and for each entrance, and each entrance's share;
// as a page in the temporary folder. The menu command opens the server's web report unless Ctrl is
// held.

// A column: the doors counted (inclusive range) and its title.
struct EntranceRange {
    std::uint32_t doorFrom = 0;
    std::uint32_t doorTo = 0;
    std::string name;
};

// "Összes forgalom": bus 255, nodes 1 to 32, channel 0.
EntranceRange AllTrafficRange();
std::string ParkingEntrancesStatement();
// The counts of a column by day; with a list filter over the events view's tables and aliases, so
// that its rules select the events the view shows. The language table names the event label table,
// as a checked identifier.
std::string TrafficCountStatement(const EntranceRange& range, const ReportPeriod& period,
                                  const std::string& filterSql, const std::string& languageTableName);

struct TrafficColumn {
    EntranceRange range;
    std::vector<TrafficCell> cells;
};

std::string VehicleStatisticsPage(const std::vector<TrafficDay>& days,
                                  const std::vector<TrafficColumn>& columns, const ReportPeriod& period,
                                  const SYSTEMTIME& now);

void WriteVehicleStatisticsWith(ReportContext& context, QWidget* parent);
// The menu command: the web report, or the local page with Ctrl held.
void RunVehicleStatisticsCommand(ReportContext& context, QWidget* parent);
