#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts of the worktime sheet's own cells, and their reading back when a day is saved.

// Recalculation request (`recalc`): 0 none, 1 the whole day, 2 only the rolled-over balance.
inline constexpr std::uint32_t kNoRecalculation = 0;
inline constexpr std::uint32_t kFullRecalculation = 1;
inline constexpr std::uint32_t kBalanceRecalculation = 2;
inline constexpr const char* kNoRecalculationText = "-";
inline constexpr const char* kFullRecalculationText = "Teljes újraszámítás";
inline constexpr const char* kBalanceRecalculationText = "Csak göngyölített balansz";
// Any other stored value gives an empty cell, which is written back as no request.
std::string RecalculationText(std::uint32_t recalculation);
std::uint32_t ReadRecalculation(std::string_view text);

inline constexpr const char* kOpenDayText = "-";
inline constexpr const char* kLockedDayText = "Zárolva";
std::string LockText(std::uint32_t locked);
// 0 for an open day ("-"), 1 for any other text.
std::uint32_t ReadLock(std::string_view text);

// A person who modified or validated the day: "[id] name", empty for id 0.
std::string DayPersonText(std::uint32_t userId, std::string_view name);
// The "modified by" cell of a day the logged-in operator edits in place: "[id] name", id 0 included.
std::string OperatorModifiedByText(std::uint32_t operatorUserId, std::string_view personName);

// The validator of a day whose validation was withdrawn (a validation is due again).
inline constexpr std::uint32_t kValidationWithdrawn = 0xFFFFFFFFu;
inline constexpr const char* kValidationWithdrawnText = "<!!!>";
std::string ValidatorText(std::uint32_t userId, std::string_view name);
std::uint32_t ReadValidator(std::string_view text);
