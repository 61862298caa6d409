#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The statements of the worktime day editor. The day is a 'YYYY-MM-DD' text from the worktime list;
// every text value goes through EscapeSqlString.

// Manual events are recorded with this event code.
inline constexpr std::uint32_t kManualEventCode = 84;

std::string DayDoorsStatement();
std::string DayFunctionsStatement();
std::string DayMustValidateStatement(std::uint32_t userId);
// The user's events from `from` to `to` with the door, event and function labels ("<n/a>" when
// missing). The event labels come from `eventlabels_` and the operator's language table, whose name
// is a checked identifier; an unchecked one falls back to the default table.
std::string DayEventsStatement(std::uint32_t userId, std::string_view from, std::string_view to,
                               std::string_view languageTable, bool onlyWorktimeEvents);
std::string DayValidatedByStatement(std::uint32_t userId, std::string_view day);
// The day marked as changed by hand: its modifier, and its approval withdrawn.
std::string MarkDayModifiedStatement(std::uint32_t userId, std::string_view day, std::uint32_t operatorUserId,
                                     bool mustValidate);
std::string ApproveDayStatement(std::uint32_t userId, std::string_view day, std::uint32_t operatorUserId);
std::string InsertManualEventStatement(std::string_view time, std::uint32_t doorId,
                                       std::uint32_t functionCode, std::uint32_t userId,
                                       std::string_view operatorName, std::string_view operatorPersonName);
std::string DeleteEventStatement(std::uint32_t eventId);
std::string ToggleEventDisabledStatement(std::uint32_t eventId);
