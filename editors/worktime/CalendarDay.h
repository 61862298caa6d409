#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// The day a "YYYY-MM-DD" text names; nothing for another shape or a day the calendar does not have
// ("2026-02-30").
std::optional<std::chrono::sys_days> ParseCalendarDay(std::string_view text);
