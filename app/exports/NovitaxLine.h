#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kNovitaxFileName = "KorvantaNovitaxExport.csv";

// The Novitax line of one worktime day of a user (UTF-8, ending in CR LF). The fields are those of
// the Novitax day statement: 1, date, record type, duty on, duty off, worktime, and the day's
// scheduled start and end. Every day gives a line, whatever its record type.
std::string NovitaxDayLine(std::string_view identifier, const std::vector<std::string>& fields);
