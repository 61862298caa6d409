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

// Whether a text without a colon is written as the positional reading reads it. A number alone is
// minutes: what a length means by it, never what a time of day does ("7" is seven o'clock to the
// operator); from three digits on the reading drops a digit ("1730" is 1:30, "730" 0:30). Zeros are
// zero whichever way they are read.
bool DigitsReadAsWritten(std::string_view digits, TimeCellKind kind) {
    if (!IsAllDigits(digits))
        return false;
    if (digits.find_first_not_of('0') == std::string_view::npos)
        return true;
    return kind == TimeCellKind::kDuration && digits.size() <= 2 && LeadingDigits(digits) < 60;
}

// Whether "H:MM" is written as the colon splits it: one to three digits of hours, one or two of
// minutes below 60.
bool HoursAndMinutesReadAsWritten(std::string_view hours, std::string_view minutes) {
    return !hours.empty() && hours.size() <= 3 && IsAllDigits(hours) && !minutes.empty() &&
           minutes.size() <= 2 && IsAllDigits(minutes) && LeadingDigits(minutes) < 60;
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

bool IsTimeCellText(std::string_view text, TimeCellKind kind) {
    if (text.empty())
        return true;
    if (text.size() > kTimeCellMaxLength)
        return false;
    const std::size_t colon = text.find(':');
    const bool asWritten = colon == std::string_view::npos
                               ? DigitsReadAsWritten(text, kind)
                               : HoursAndMinutesReadAsWritten(text.substr(0, colon), text.substr(colon + 1));
    return asWritten && (kind == TimeCellKind::kDuration || ParseTimeCell(text) <= kLastMinuteOfDay);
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
