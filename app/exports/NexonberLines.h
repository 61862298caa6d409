#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The nexONBÉR export's five files, in the order they are created.
enum NexonberFile {
    kNexonberIdoadat,
    kNexonberIdoadatOra,
    kNexonberKifiz,
    kNexonberMunkr,
    kNexonberMunkrOra,
    kNexonberFileCount,
};

inline constexpr std::array<const char*, kNexonberFileCount> kNexonberFileNames = {
    "KorvantaClient_NBIdoadat.CSV", "KorvantaClient_NBIdoadatOra.CSV", "KorvantaClient_NBKifiz.CSV",
    "KorvantaClient_NBMunkr.CSV",   "KorvantaClient_NBMunkrOra.CSV",
};

// What one worktime day of a user adds to each file (UTF-8 lines ending in CR LF; an empty text adds
// nothing). The fields are those of the nexONBÉR day statement: date, balance, worktime, record type,
// and the day's work-group rule: duty start and end, lunch, the two shift lengths, conditional lunch,
// the payroll code and the overtime code. Days of a record type below 0 add nothing, paid holidays
// (-2) excepted.
std::array<std::string, kNexonberFileCount> NexonberDayLines(std::string_view identifier,
                                                             const std::vector<std::string>& fields);
