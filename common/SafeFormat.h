#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One value for a printf-style text: a signed or unsigned whole number, a floating-point number or a
// text.
class FormatArg {
public:
    FormatArg(int value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArg(unsigned long value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArg(unsigned long long value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(std::string_view value) : m_value(std::string(value)) {}
    FormatArg(const std::string& value) : m_value(value) {}
    FormatArg(const char* value) : m_value(std::string(value != nullptr ? value : "")) {}

    const std::variant<std::int64_t, std::uint64_t, double, std::string>& Value() const { return m_value; }

private:
    std::variant<std::int64_t, std::uint64_t, double, std::string> m_value;
};

// Fills a printf-style text whose wording comes from outside (a language text of the server) with
// the program's own values, so that the text can never steer the formatting. Each conversion takes
// the next value, in order, when it is one of %d %i %u %x %X (a whole number), %f %e %g (a number)
// or %s (a text), with at most the flags "-+ #0", a width and a precision of at most 99 each, and the
// value is of its kind. Anything else, a conversion without a fitting value included, stays in the
// text as written; "%%" is one percent sign.
std::string FormatText(std::string_view format, std::span<const FormatArg> args);
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

// FormatText over the operator's language text of `key` (the key itself when the table has none).
std::string FormatLanguageText(std::string_view key, std::initializer_list<FormatArg> args);
