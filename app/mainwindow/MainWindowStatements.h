#pragma once

#include "app/mainwindow/ServerClock.h"
#include "common/SystemTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CSqlRow;

// The statements of the main window's menu commands and buttons, with every text value escaped.

// The logout event (27) with the person text as its note.
std::string LogoutEventStatement(std::string_view person);

// A door opened by hand (event 28, "Nyitott") or a ticket printed by hand (event 59, "Nyomtatott"), and
// the request that makes the server do it.
enum class ManualDoorAction { Open, Print };
std::string ManualDoorEventStatement(ManualDoorAction action, std::uint32_t doorId, std::string_view person,
                                     std::string_view note);
std::string ManualDoorRequestStatement(ManualDoorAction action, std::uint32_t doorId);

// The period buttons of the time attendance view: the last closed month, and one month back or
// forward from the from-picker's date, as calendar months or between the stored month ends.
enum class PeriodStep { LastClosedMonth, MonthBack, MonthForward };
extern const char* const kMonthEndModeStatement;
std::string PeriodStatement(PeriodStep step, bool monthEnds, const SYSTEMTIME& fromDate);
// The period of a period statement's row (fields 3-8: first and last day), from 00:00:00.000 to
// 23:59:59.000; nothing when a field is missing or no date (too few month ends give NULLs).
std::optional<DateRange> PeriodFromRow(const CSqlRow& row);

// The bus services' choice list of the operators view.
extern const char* const kBusServicesStatement;
