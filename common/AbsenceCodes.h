#pragma once

#include <array>
#include <string>
#include <string_view>

// The worktime record types (`worktimelist`.`absenceCode`, the absence codes -2 to 39) and their
// texts, shared by the worktime view, the payroll exports and the attendance reports.

// The texts of codes -2 to 39, indexed by code + 2. Codes 30, 31 and 33 are not in use and have empty
// texts. Every other text carries its code in square brackets at its start, one-digit codes padded
// with a blank ("[ 4] ..."), which is where a cell's code is read back from.
inline constexpr int kFirstAbsenceCode = -2;
inline constexpr int kLastAbsenceCode = 39;
extern const std::array<std::string_view, kLastAbsenceCode - kFirstAbsenceCode + 1> g_absenceCodeNames;

// The text of a record type: its table entry, or "[code]" for a code outside -2 to 39, so that a
// code the table does not know is still shown and saved back unchanged.
std::string GetWorktimeRecordTypeName(int code);

// The record type of a cell text: the signed number in the square brackets at its start; 0 for an
// empty text (the unused codes' entries) or one that does not start with a bracket.
int ParseWorktimeRecordType(std::string_view text);
