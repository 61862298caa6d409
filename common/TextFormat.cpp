/*
 * Text helpers for durations, money amounts, decimals and plain string handling. The amount
 * functions share the deposit rounding unit and currency from the operator session globals, and
 * the localized duration takes its words from the language table. Apart from those globals the
 * functions keep no state.
 */
#include "common/TextFormat.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

std::string FormatDurationSeconds(unsigned seconds) {
    char text[64] = "";
    const unsigned s = seconds % 60;
    const unsigned m = seconds / 60 % 60;
    // Hours within the day, used only in the day form; the hour form prints the full seconds /
    // 3600, which is below 24 there anyway.
    const unsigned h = seconds / 3600 % 24;
    if (seconds == 0)
        return {};
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%us", s);
    else if (seconds < 3600)
        std::snprintf(text, sizeof text, "%um %us", m, s);
    else if (seconds < 86'400)
        std::snprintf(text, sizeof text, "%uh %um %us", seconds / 3600, m, s);
    else
        std::snprintf(text, sizeof text, "%ud %uh %um %us", seconds / 86'400, h, m, s);
    return text;
}

std::string FormatDurationMinutes(unsigned minutes, std::string_view dayWord, std::string_view hourWord,
                                  std::string_view minuteWord) {
    const std::string minutesPart = std::to_string(minutes % 60) + ' ' + std::string(minuteWord);
    if (minutes < 60)
        return std::to_string(minutes) + ' ' + std::string(minuteWord);
    if (minutes < 1440)
        return std::to_string(minutes / 60) + ' ' + std::string(hourWord) + ' ' + minutesPart;
    // With 1565 minutes: 1565 / 1440 gives 1 day, 1565 / 60 % 24 gives 2 hours and 1565 % 60 gives
    // 5 minutes.
    return std::to_string(minutes / 1440) + ' ' + std::string(dayWord) + ' ' +
           std::to_string(minutes / 60 % 24) + ' ' + std::string(hourWord) + ' ' + minutesPart;
}

std::string FormatDurationMinutesLocalized(unsigned minutes) {
    return FormatDurationMinutes(minutes, g_languageTable.GetText("common_days"),
                                 g_languageTable.GetText("common_hours"),
                                 g_languageTable.GetText("common_minutes"));
}

int RoundToDepositUnit(int amount) {
    const int unit = g_depositRoundTo;
    if (unit <= 0)
        return amount;
    // Rounding up near the top of the range would pass it: computed wide, then held to it.
    const std::int64_t remainder = amount % unit;
    // With a unit of 100: 251 has remainder 51 and becomes 300, 250 becomes 200, and -250 has
    // remainder -50 and becomes -200, because % keeps the amount's sign.
    const std::int64_t rounded = amount - remainder + (remainder > unit / 2 ? unit : 0);
    return static_cast<int>(std::min<std::int64_t>(rounded, std::numeric_limits<int>::max()));
}

std::int32_t ClampAmount(std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string FormatAmount(int amount) {
    const std::int64_t rounded = RoundToDepositUnit(amount);
    // The magnitude is taken in 64 bits, and the sign is put back in front at the end.
    const std::string digits = std::to_string(rounded < 0 ? -rounded : rounded);
    std::string grouped;
    for (std::size_t end = digits.size(); end > 0;) {
        // Groups of three are taken from the right, so only the first may be shorter. "1234567"
        // becomes "1 234 567 ", and the trailing blank stands between the digits and the currency.
        const std::size_t start = end >= 3 ? end - 3 : 0;
        grouped = digits.substr(start, end - start) + ' ' + grouped;
        end = start;
    }
    return (rounded < 0 ? "-" : "") + grouped + g_depositCurrency;
}

std::string FormatDouble(double value, int minDecimals, int maxDecimals, int width, bool showPlus) {
    std::string text = (showPlus && !(value < 0) ? "+" : "") + plat::FormatFixed(value, 6);
    const auto point = text.find('.');
    if (point != std::string::npos) {
        int decimals = static_cast<int>(text.size() - point - 1);
        // With 2.5, minDecimals 1 and no limit, "2.500000" loses zeros down to "2.5". With 2.0 and
        // minDecimals 0 it goes down to "2.", and the bare point is then dropped.
        while (decimals > minDecimals && decimals > 0 &&
               (text.back() == '0' || (maxDecimals >= 0 && decimals > maxDecimals))) {
            text.pop_back();
            --decimals;
        }
        if (decimals == 0)
            text.pop_back();
    }
    const auto integerPart =
        static_cast<int>(text.find('.') == std::string::npos ? text.size() : text.find('.'));
    // Width counts the sign and the integer digits only; a text already that wide or wider is left
    // as it is.
    if (width > integerPart)
        text.insert(0, static_cast<std::size_t>(width - integerPart), ' ');
    return text;
}

std::string FormatFloat(float value, int minDecimals, int maxDecimals, int width, bool showPlus) {
    return FormatDouble(static_cast<double>(value), minDecimals, maxDecimals, width, showPlus);
}

unsigned ParseUnsignedAt(std::string_view text, std::size_t start, std::size_t count) {
    if (start >= text.size())
        return 0;
    return plat::LeadingUint32(text.substr(start, count));
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    if (what.empty())
        return std::string(text);
    std::string result;
    std::size_t from = 0;
    // The search resumes after the matched text, so a replacement containing the search text is
    // not searched again: "a" replaced by "aa" in "aa" gives "aaaa".
    for (auto found = text.find(what); found != std::string_view::npos; found = text.find(what, from)) {
        result.append(text.substr(from, found - from)).append(with);
        from = found + what.size();
    }
    return result.append(text.substr(from));
}

std::vector<std::string> SplitString(std::string_view text, char delimiter, std::string_view filter) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto end = text.find(delimiter);
        const std::string_view part = text.substr(0, end);
        if (!part.empty() && (filter.empty() || part.find(filter) != std::string_view::npos))
            parts.emplace_back(part);
        // A delimiter at the end leaves an empty remainder that ends the loop, so "a,,b," gives
        // "a" and "b".
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return parts;
}
