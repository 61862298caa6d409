/*
 * A printf-like formatter that parses each conversion itself and prints typed values with its own
 * code, so the format text only chooses among the supplied values. FormatText scans for '%'.
 * ReadConversion parses the flags, width, precision and kind. Fill checks the next argument's type
 * and hands it to PrintedWhole, PrintedNumber or PrintedText, and Laid places the sign and
 * padding. Only floating-point digits go through snprintf, with a fixed format string; a
 * conversion that does not parse or match leaves its '%' in place and uses no argument.
 */
#include "common/SafeFormat.h"

#include "common/CLanguageTable.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Caps width and precision. With precision 99, "%.99f" of a value below 1e300 needs at most about
// 400 characters, which fits the 512-byte buffer in PrintedNumber.
constexpr int kMaxWidth = 99;

struct Conversion {
    std::string flags;
    // -1 in width or precision means it was not written.
    int width = -1;
    int precision = -1;
    char kind = 0;
    // Where the text after the conversion starts.
    std::size_t end = 0;
};

// Up to two digits; a longer number makes the conversion unusable.
bool ReadSmallNumber(std::string_view text, std::size_t& at, int& number) {
    number = 0;
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        number = number * 10 + (text[at] - '0');
        ++at;
        // The count is checked after the digit is consumed, so "123" fails on its third digit,
        // with `at` past the 3.
        if (++digits > 2)
            return false;
    }
    return number <= kMaxWidth;
}

// The conversion that starts at the '%' at `start`, when it is one this formatter fills.
std::optional<Conversion> ReadConversion(std::string_view text, std::size_t start) {
    Conversion conversion;
    std::size_t at = start + 1;
    // Flags are read before the width, so the '0' of "%05d" is a flag and 5 is the width. More
    // than five flag characters make the conversion unusable; repeated flags count towards the
    // five.
    while (at < text.size() && std::string_view("-+ #0").find(text[at]) != std::string_view::npos) {
        if (conversion.flags.size() >= 5)
            return std::nullopt;
        conversion.flags += text[at++];
    }
    if (at < text.size() && text[at] >= '0' && text[at] <= '9' &&
        !ReadSmallNumber(text, at, conversion.width))
        return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // A '.' with no digits reads nothing and leaves 0, so "%.f" has precision 0, as in printf.
        if (!ReadSmallNumber(text, at, conversion.precision))
            return std::nullopt;
    }
    // A length modifier means nothing for typed values.
    for (int i = 0; i < 2 && at < text.size() && (text[at] == 'l' || text[at] == 'h'); ++i)
        ++at;
    // '*' widths, %c, %p, %n and every other kind stop here, so their '%' is written out
    // literally.
    if (at >= text.size() || std::string_view("diuxXfeEgGs").find(text[at]) == std::string_view::npos)
        return std::nullopt;
    conversion.kind = text[at];
    conversion.end = at + 1;
    return conversion;
}

bool HasFlag(const Conversion& conversion, char flag) {
    return conversion.flags.find(flag) != std::string::npos;
}

// Sign, digits and width as printf lays them out: the sign before zero padding, blanks before the
// sign, or after everything when left-aligned.
std::string Laid(const Conversion& conversion, std::string sign, std::string digits, bool zeroPadAllowed) {
    // A width of -1 or 0 means no padding.
    const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
    const std::size_t length = sign.size() + digits.size();
    if (length >= width)
        return sign + digits;
    const std::string fill(width - length, ' ');
    if (HasFlag(conversion, '-'))
        return sign + digits + fill;
    if (HasFlag(conversion, '0') && zeroPadAllowed)
        return sign + std::string(width - length, '0') + digits;
    return fill + sign + digits;
}

std::string SignFor(const Conversion& conversion, bool negative) {
    if (negative)
        return "-";
    if (HasFlag(conversion, '+'))
        return "+";
    return HasFlag(conversion, ' ') ? " " : "";
}

std::string PrintedWhole(const Conversion& conversion, bool negative, unsigned long long magnitude) {
    const bool hex = conversion.kind == 'x' || conversion.kind == 'X';
    const char* digitSet = conversion.kind == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    const unsigned base = hex ? 16 : 10;
    std::string digits;
    for (unsigned long long rest = magnitude; rest != 0; rest /= base)
        digits.insert(digits.begin(), digitSet[rest % base]);
    const std::size_t minimum =
        conversion.precision >= 0 ? static_cast<std::size_t>(conversion.precision) : 1;
    if (digits.size() < minimum)
        digits.insert(0, minimum - digits.size(), '0');
    // Hex never carries a sign, because Fill never passes a negative value to %x.
    std::string sign = hex ? "" : SignFor(conversion, negative);
    if (hex && HasFlag(conversion, '#') && magnitude != 0)
        sign = conversion.kind == 'X' ? "0X" : "0x";
    // A given precision turns the '0' flag off, as in printf: "%08.3d" of 5 gives five blanks,
    // then "005".
    return Laid(conversion, sign, digits, conversion.precision < 0);
}

std::string PrintedNumber(const Conversion& conversion, double value) {
    // printf's default precision is 6 digits.
    const int precision = conversion.precision >= 0 ? conversion.precision : 6;
    // snprintf prints the magnitude without a sign and Laid adds the sign, so zero padding can go
    // between them.
    const double magnitude = value < 0 ? -value : value;
    const bool alternate = HasFlag(conversion, '#');
    char text[512];
    switch (conversion.kind) {
    case 'e':
        std::snprintf(text, sizeof text, alternate ? "%#.*e" : "%.*e", precision, magnitude);
        break;
    case 'E':
        std::snprintf(text, sizeof text, alternate ? "%#.*E" : "%.*E", precision, magnitude);
        break;
    case 'g':
        std::snprintf(text, sizeof text, alternate ? "%#.*g" : "%.*g", precision, magnitude);
        break;
    case 'G':
        std::snprintf(text, sizeof text, alternate ? "%#.*G" : "%.*G", precision, magnitude);
        break;
    default:
        // Beyond 1e300 the digits would not fit; such a value is written in the exponent form.
        if (magnitude < 1e300 || magnitude != magnitude)
            std::snprintf(text, sizeof text, alternate ? "%#.*f" : "%.*f", precision, magnitude);
        else
            std::snprintf(text, sizeof text, "%.*e", precision, magnitude);
        break;
    }
    // Infinity minus itself and NaN minus itself are NaN, so finite is false for both, and they
    // are padded with blanks instead of zeros.
    const bool finite = magnitude - magnitude == 0;
    return Laid(conversion, SignFor(conversion, std::signbit(value)), text, finite);
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The first `count` characters, never cutting one in two.
std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // The loop stops at the lead byte of character count+1. For precision 2 on "aéb" it stops
        // at 'b' (byte 3) and keeps "aé"; precision 0 keeps nothing.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count)
            break;
    }
    return text.substr(0, at);
}

// A text's width and precision count characters, not bytes.
std::string PrintedText(const Conversion& conversion, std::string_view value) {
    if (conversion.precision >= 0)
        value = FirstCodePoints(value, static_cast<std::size_t>(conversion.precision));
    const std::size_t length = CodePoints(value);
    const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
    // Padding is counted in characters, so "é" with width 3 gets two blanks.
    const std::string padding(width > length ? width - length : 0, ' ');
    const bool left = conversion.flags.find('-') != std::string::npos;
    return left ? std::string(value) + padding : padding + std::string(value);
}

// The value printed by the conversion; nothing when the value is not of the conversion's kind.
std::optional<std::string> Fill(const Conversion& conversion, const FormatArg& arg) {
    const auto& value = arg.Value();
    const auto* whole = std::get_if<std::int64_t>(&value);
    const auto* positive = std::get_if<std::uint64_t>(&value);
    switch (conversion.kind) {
    case 'd':
    case 'i':
        if (whole != nullptr)
            return PrintedWhole(conversion, *whole < 0,
                                *whole < 0 ? 0ULL - static_cast<unsigned long long>(*whole)
                                           : static_cast<unsigned long long>(*whole));
        if (positive != nullptr)
            return PrintedWhole(conversion, false, *positive);
        return std::nullopt;
    case 'u':
    case 'x':
    case 'X':
        if (positive != nullptr)
            return PrintedWhole(conversion, false, *positive);
        // A signed value is accepted only when it is not negative, so -1 under %x stays unfilled
        // rather than printing ffffffff.
        if (whole != nullptr && *whole >= 0)
            return PrintedWhole(conversion, false, static_cast<unsigned long long>(*whole));
        return std::nullopt;
    case 's':
        if (const auto* text = std::get_if<std::string>(&value))
            return PrintedText(conversion, *text);
        return std::nullopt;
    default: // f e E g G
        if (const auto* number = std::get_if<double>(&value))
            return PrintedNumber(conversion, *number);
        // Whole numbers are turned into double here, so values beyond 2^53 may lose their last
        // digits.
        if (whole != nullptr)
            return PrintedNumber(conversion, static_cast<double>(*whole));
        if (positive != nullptr)
            return PrintedNumber(conversion, static_cast<double>(*positive));
        return std::nullopt;
    }
}

} // namespace

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    std::string result;
    std::size_t nextArg = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        result.append(
            format.substr(at, percent == std::string_view::npos ? std::string_view::npos : percent - at));
        if (percent == std::string_view::npos)
            break;
        // "%%" is handled before parsing, so it never uses an argument.
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            result += '%';
            at = percent + 2;
            continue;
        }
        const std::optional<Conversion> conversion = ReadConversion(format, percent);
        std::optional<std::string> filled;
        // The argument index advances only after a fill succeeds. "%d %s" with the single text "a"
        // gives "%d a": %d rejects the text, and %s then takes it.
        if (conversion && nextArg < args.size())
            filled = Fill(*conversion, args[nextArg]);
        if (!filled) {
            // Left as written; the text goes on after the percent sign.
            result += '%';
            // Resuming just after the '%' copies the rest of the failed conversion as plain text.
            at = percent + 1;
            continue;
        }
        result += *filled;
        ++nextArg;
        at = conversion->end;
    }
    return result;
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string FormatLanguageText(std::string_view key, std::initializer_list<FormatArg> args) {
    // The key alone is passed to GetText, so a key that is missing from the table is used itself
    // as the format.
    return FormatText(g_languageTable.GetText(key), args);
}
