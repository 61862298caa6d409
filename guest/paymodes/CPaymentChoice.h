#pragma once

#include <cstdint>
#include <string>

// How the customer pays and, optionally, which firm is invoiced: filled by the pay-mode dialog and
// read by the cash-register link, the invoice import file and the payment records.
struct CPaymentChoice {
    // Entry chosen in the method list.
    int methodIndex = 0;
    // The number in the brackets of methodText.
    std::uint32_t methodId = 1;
    // "[%02u] %s" of the method; a caller may preset it to preselect a method.
    std::string methodText = "[01] KESZPENZHUF";
    // The invoicing program's pay mode of the method.
    int invoicePayMode = 0;
    // Entry chosen in the firm list; 0 is the placeholder: no invoice.
    int firmIndex = 0;
    std::string firmText;
    std::uint32_t firmId = 0;
};
