#include "app/exports/PayrollAbsenceCodes.h"

#include <array>

namespace {

struct PayrollCode {
    std::string_view code;
    int absenceClass;
};

constexpr int kFirstRecordType = -2;
constexpr PayrollCode kOther = {"I", -1};

// By record type from -2 to 36.
constexpr std::array<PayrollCode, 39> kPayrollCodes = {{
    {"4", 1},  // -2 paid holiday
    {"I", -1}, // -1 faulty stamping
    {"5", 0},  // 0 day off
    {"1", -1}, // 1 by the work schedule
    {"4", 1},  // 2 rest day worked
    {"I", -1}, // 3 worked on a paid holiday
    {"31", 1}, // 4 paid leave
    {"3A", 1}, // 5 extraordinary leave
    {"38", 1}, // 6 study leave
    {"HQ", 1}, // 7 justified paid absence
    {"JR", 0}, // 8 military service
    {"I", 0},  // 9 unjustified absence
    {"JF", 0}, // 10 unpaid leave
    {"61", 1}, // 11 sick pay
    {"2", 1},  // 12 sick leave
    {"7", 1},  // 13 sick pay after an accident off work
    {"62", 1}, // 14 sick pay, public health
    {"7", 1},  // 15 accident at work
    {"HQ", 1}, // 16 occupational disease
    {"B", 1},  // 17 sick pay for a sick child
    {"8", 1},  // 18 infant care fee
    {"9", 1},  // 19 childcare fee
    {"A", 1},  // 20 childcare allowance
    {"E", 0},  // 21 custody
    {"F", 0},  // 22 imprisonment
    {"LG", 0}, // 23 released from work, justified, unpaid
    {"JF", 0}, // 24 bar membership
    {"JD", 0}, // 25 unpaid, caring for a child
    {"39", 1}, // 26 fathers' allowance
    {"O", 0},  // 27 downtime
    {"JF", 0}, // 28 time wages
    {"4", 1},  // 29 other time worked
    kOther,    // 30
    kOther,    // 31
    {"D", 1},  // 32 exempted from work
    kOther,    // 33
    {"I", 0},  // 34 unjustified sick pay
    {"62", 1}, // 35 sick pay, public health
    {"JF", 0}, // 36 unpaid study leave
}};

const PayrollCode& CodeOf(int recordType) {
    const int index = recordType - kFirstRecordType;
    if (index < 0 || index >= static_cast<int>(kPayrollCodes.size()))
        return kOther;
    return kPayrollCodes[static_cast<std::size_t>(index)];
}

} // namespace

std::string_view GetPayrollAbsenceCode(int recordType) {
    return CodeOf(recordType).code;
}

int GetAbsenceCodeClass(int recordType) {
    return CodeOf(recordType).absenceClass;
}
