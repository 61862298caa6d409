/*
 * Parses a strict "YYYY-MM-DD" day: the shape is checked first, then the digits, then whether the
 * calendar has the date.
 */
#include "editors/worktime/CalendarDay.h"

#include <cctype>
#include <string>

namespace {

constexpr std::size_t kDateLength = 10;

} // namespace

std::optional<std::chrono::sys_days> ParseCalendarDay(std::string_view text) {
    if (text.size() != kDateLength || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Every digit position is checked before stoi, so stoi never sees a sign, a space or an empty
    // field.
    for (std::size_t at : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (std::isdigit(static_cast<unsigned char>(text[at])) == 0)
            return std::nullopt;
    const auto number = [text](std::size_t at, std::size_t count) {
        return std::stoi(std::string(text.substr(at, count)));
    };
    const std::chrono::year_month_day date{std::chrono::year(number(0, 4)),
                                           std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                           std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    // For example, "2026-02-30" passes the shape checks but fails ok(), since February has no
    // 30th.
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days(date);
}
