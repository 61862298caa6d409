#pragma once

#include <array>
#include <string_view>

// The texts of the absence and worktime record codes -2 to 39, indexed by code + 2. Codes 30, 31 and
// 33 are not in use and have empty texts.
inline constexpr int kFirstAbsenceCode = -2;
inline constexpr int kLastAbsenceCode = 39;
extern const std::array<std::string_view, kLastAbsenceCode - kFirstAbsenceCode + 1> g_absenceCodeNames;

// The text of a code; empty for a code outside -2 to 39.
std::string_view AbsenceCodeName(int code);
