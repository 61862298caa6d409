#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One value for a language text used as a format.
class FormatArgument {
public:
    FormatArgument(int value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArgument(long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArgument(long long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArgument(unsigned value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArgument(unsigned long value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArgument(unsigned long long value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArgument(double value) : m_value(value) {}
    FormatArgument(float value) : m_value(static_cast<double>(value)) {}
    FormatArgument(std::string_view value) : m_value(std::string(value)) {}
    FormatArgument(const char* value) : m_value(std::string(value)) {}
    FormatArgument(const std::string& value) : m_value(value) {}

    const std::variant<std::int64_t, std::uint64_t, double, std::string>& Value() const { return m_value; }

private:
    std::variant<std::int64_t, std::uint64_t, double, std::string> m_value;
};

// A text of the language table used as a printf-style format ("Betöltés: %d%% ..."), filled in
// without ever handing the text to printf: the texts come from the server, so each conversion (d i u
// x X o f F e E g G s c, with flags, width and precision) takes the next value and prints it as the
// conversion asks when the value fits, a text value as itself. "%%" is one "%"; a conversion without
// a value, or one not understood, stays as written. Numbers in the C locale.
std::string FormatLanguageText(std::string_view format, std::initializer_list<FormatArgument> arguments);
