#pragma once

#include <string_view>

// The payroll programs' view of a worktime record type (`worktimelist`.`absenceCode`, -2 to 39):
// the Novitax absence code, and its class: 1 a paid absence, 0 an unpaid one or a day off, -1 a
// working day or no absence at all. Types without an entry of their own (30, 31, 33, 37-39 and any
// value outside -2 to 36) give "I" and -1.
std::string_view GetPayrollAbsenceCode(int recordType);
int GetAbsenceCodeClass(int recordType);
