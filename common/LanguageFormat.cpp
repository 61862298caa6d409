/*
 * Fills a language text used as a printf-like format without calling printf. FormatLanguageText
 * scans the text for '%', and ReadConversion parses flags, width, precision, length letters and
 * the conversion letter into a Conversion. Apply then turns the next FormatArgument into text
 * through IntegerText or FloatText and pads it with Padded. Length letters are skipped, because
 * each argument already carries its own 64-bit integer, double or text value.
 */
#include "common/LanguageFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Widths and precisions beyond this come from a broken text, not from a wish for a wide column.
constexpr int kMaxWidth = 128;

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    bool plus = false;
    bool space = false;
    int width = 0;
    // -1 means no precision was written; "." alone sets 0.
    int precision = -1;
    char type = 0;
};

bool IsFlag(char c) {
    return c == '-' || c == '0' || c == '+' || c == ' ' || c == '#';
}

// Reads one conversion after its '%'; the position ends after it. False when it is not one.
bool ReadConversion(std::string_view format, std::size_t& pos, Conversion& conversion) {
    // Flags may come in any order and may repeat; '#' is accepted and has no effect.
    for (; pos < format.size() && IsFlag(format[pos]); ++pos) {
        conversion.leftAlign |= format[pos] == '-';
        conversion.zeroPad |= format[pos] == '0';
        conversion.plus |= format[pos] == '+';
        conversion.space |= format[pos] == ' ';
    }
    for (; pos < format.size() && format[pos] >= '0' && format[pos] <= '9'; ++pos)
        conversion.width = std::min(kMaxWidth, conversion.width * 10 + (format[pos] - '0'));
    if (pos < format.size() && format[pos] == '.') {
        conversion.precision = 0;
        for (++pos; pos < format.size() && format[pos] >= '0' && format[pos] <= '9'; ++pos)
            conversion.precision = std::min(kMaxWidth, conversion.precision * 10 + (format[pos] - '0'));
    }
    while (pos < format.size() && (format[pos] == 'l' || format[pos] == 'h' || format[pos] == 'L' ||
                                   format[pos] == 'z' || format[pos] == 'j' || format[pos] == 't'))
        ++pos;
    // A format that ends inside a conversion, such as "50%", is refused, and the caller copies the
    // tail unchanged.
    if (pos >= format.size())
        return false;
    // The letter is consumed even when it is unknown, so "%y" is copied whole and scanning goes on
    // after it.
    conversion.type = format[pos++];
    return std::string_view("diuxXofFeEgGsc").find(conversion.type) != std::string_view::npos;
}

std::string Padded(std::string digits, bool negative, const Conversion& c, bool numeric) {
    // A text never gets a sign, because it is passed with negative false and numeric false.
    std::string sign = negative ? "-" : (numeric && c.plus ? "+" : (numeric && c.space ? " " : ""));
    const int length = static_cast<int>(sign.size() + digits.size());
    // Width is only a minimum, so longer output is never cut.
    if (length >= c.width)
        return sign + digits;
    const std::string fill(static_cast<std::size_t>(c.width - length), ' ');
    if (c.leftAlign)
        return sign + digits + fill;
    // Zeros go between the sign and the digits: -42 with "%05d" gives "-" + "00" + "42" = "-0042";
    // '-' overrides '0'.
    if (c.zeroPad && numeric)
        return sign + std::string(fill.size(), '0') + digits;
    return fill + sign + digits;
}

std::string IntegerText(std::uint64_t magnitude, int base, bool upper) {
    char buffer[32];
    // UINT64_MAX needs 22 octal digits, well inside 32 bytes.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base).ptr;
    std::string text(buffer, end);
    if (upper)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char ch) { return ch >= 'a' ? ch - 32 : ch; });
    return text;
}

std::string FloatText(double magnitude, const Conversion& c) {
    if (!std::isfinite(magnitude))
        return std::isnan(magnitude) ? "nan" : "inf";
    const int precision = c.precision < 0 ? 6 : c.precision;
    std::chars_format form = std::chars_format::fixed;
    if (c.type == 'e' || c.type == 'E')
        form = std::chars_format::scientific;
    else if (c.type == 'g' || c.type == 'G')
        form = std::chars_format::general;
    // With precision capped at 128, the fixed form of the largest double needs about 440
    // characters, which fits in 512.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, form, precision);
    if (result.ec != std::errc())
        return "inf";
    return std::string(buffer, result.ptr);
}

std::string Apply(const Conversion& c, const FormatArgument& argument) {
    const auto& value = argument.Value();
    // A text argument prints as itself under any conversion, so "%d" with a text prints the text;
    // precision shortens it only under 's'.
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::string shown = *text;
        if (c.type == 's' && c.precision >= 0 && shown.size() > static_cast<std::size_t>(c.precision))
            shown.resize(static_cast<std::size_t>(c.precision));
        return Padded(shown, false, c, false);
    }
    if (c.type == 's') {
        // A number where a text was expected: the number as the program writes it.
        std::string shown;
        if (const auto* signedValue = std::get_if<std::int64_t>(&value))
            shown = std::to_string(*signedValue);
        else if (const auto* unsignedValue = std::get_if<std::uint64_t>(&value))
            shown = std::to_string(*unsignedValue);
        else
            shown =
                (std::get<double>(value) < 0 ? "-" : "") + FloatText(std::fabs(std::get<double>(value)), {});
        return Padded(shown, false, c, false);
    }
    double real = 0;
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (const auto* signedValue = std::get_if<std::int64_t>(&value)) {
        negative = *signedValue < 0;
        // Negating in unsigned arithmetic gives the magnitude of INT64_MIN without signed
        // overflow.
        magnitude = negative ? 0 - static_cast<std::uint64_t>(*signedValue)
                             : static_cast<std::uint64_t>(*signedValue);
        real = static_cast<double>(*signedValue);
    } else if (const auto* unsignedValue = std::get_if<std::uint64_t>(&value)) {
        magnitude = *unsignedValue;
        real = static_cast<double>(*unsignedValue);
    } else {
        real = std::get<double>(value);
        negative = real < 0;
        const double truncated = std::trunc(std::fabs(real));
        // Integer conversions truncate a double toward zero: -3.7 with "%d" prints "-3".
        // Magnitudes of 1.8e19 or more give UINT64_MAX.
        magnitude = truncated >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(truncated);
    }
    switch (c.type) {
    case 'c':
        // Takes the low byte of the magnitude, and the sign is dropped.
        return Padded(std::string(1, static_cast<char>(magnitude)), false, c, false);
    case 'x':
    case 'X':
        // Negatives print as a sign plus the magnitude: -1 with "%x" gives "-1".
        return Padded(IntegerText(magnitude, 16, c.type == 'X'), negative, c, true);
    case 'o':
        return Padded(IntegerText(magnitude, 8, false), negative, c, true);
    case 'd':
    case 'i':
    case 'u':
        return Padded(IntegerText(magnitude, 10, false), negative, c, true);
    default:
        // Integer arguments under f, e or g print through their double value: 5 with "%.2f" gives
        // "5.00".
        return Padded(FloatText(std::fabs(real), c), negative && real != 0, c, true);
    }
}

} // namespace

std::string FormatLanguageText(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    auto next = arguments.begin();
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find('%', pos);
        if (percent == std::string_view::npos) {
            text.append(format.substr(pos));
            break;
        }
        text.append(format.substr(pos, percent - pos));
        // "%%" is handled before any parsing, so it never takes an argument.
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            text.push_back('%');
            pos = percent + 2;
            continue;
        }
        std::size_t end = percent + 1;
        Conversion conversion;
        // An unreadable conversion, or one left without an argument, is copied as written and
        // takes no argument.
        if (!ReadConversion(format, end, conversion) || next == arguments.end()) {
            text.append(format.substr(percent, end - percent));
            pos = end;
            continue;
        }
        // Each conversion that is applied takes exactly one argument in list order, and extra
        // arguments are ignored.
        text.append(Apply(conversion, *next++));
        pos = end;
    }
    return text;
}
