#include "editors/weeks/WeekCells.h"

#include "common/DateTime.h"
#include "common/IsoWeek.h"
#include "ui/list/ListSortText.h"

#include <cstdio>

namespace {

// The unsigned decimal number a part begins with; 0 when it does not begin with a digit.
unsigned LeadingDigits(std::string_view part) {
    unsigned value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

} // namespace

std::string FormatTimeCell(unsigned minutes) {
    char text[24];
    std::snprintf(text, sizeof text, "%u:%02u", minutes / 60, minutes % 60);
    return text;
}

unsigned ParseTimeCell(std::string_view text) {
    // The cell editor takes 8 characters; longer texts are not typed, and numbers stay small.
    text = text.substr(0, kTimeCellMaxLength);
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos)
        return LeadingDigits(text.substr(0, colon)) * 60 + LeadingDigits(text.substr(colon + 1));
    const std::size_t length = text.size();
    const std::string_view hours = length > 3 ? text.substr(0, length - 3) : std::string_view();
    const std::string_view minutes = text.substr(length >= 2 ? length - 2 : 0);
    return LeadingDigits(hours) * 60 + LeadingDigits(minutes);
}

bool IsTimeCellText(std::string_view text) {
    if (text.empty())
        return true;
    if (text.size() > kTimeCellMaxLength)
        return false;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return IsAllDigits(text) && LeadingDigits(text.substr(text.size() >= 2 ? text.size() - 2 : 0)) < 60;
    const std::string_view hours = text.substr(0, colon);
    const std::string_view minutes = text.substr(colon + 1);
    return !hours.empty() && hours.size() <= 3 && IsAllDigits(hours) && !minutes.empty() &&
           minutes.size() <= 2 && IsAllDigits(minutes) && LeadingDigits(minutes) < 60;
}

std::string TimeCellRefusedText(std::string_view text) {
    return "A(z) \"" + std::string(text) + "\" nem időpont!\nAdja meg óra:perc alakban, például 7:30.";
}

std::array<std::string, kDaysInWeek> WeekDayTexts(int year, int week) {
    std::array<std::string, kDaysInWeek> days;
    const SYSTEMTIME monday = MondayOfIsoWeek(year, week);
    for (int day = 0; day < kDaysInWeek; ++day)
        days[static_cast<std::size_t>(day)] = FormatDate(AddDays(monday, day));
    return days;
}
