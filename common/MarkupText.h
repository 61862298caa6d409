#pragma once

#include <string>
#include <string_view>

// '&', '<' and '>' written as entities so that a value stays text inside HTML or XML; with
// `escapeQuotes` also '"', for a value between double quotes in an attribute.
std::string EscapeMarkupText(std::string_view text, bool escapeQuotes);
