#pragma once

#include <string_view>

// Exact, case-sensitive comparison with the texts that name vouchers, in payment records and notes:
// the guest payments take them apart from money, and so does the guest report.
bool IsVoucherPayMethod(std::string_view text);
