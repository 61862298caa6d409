#pragma once

#include "guest/paymodes/CPaymentChoice.h"

#include <cstdint>
#include <string>

class IStatementReader;
class QWidget;

// What became of a sale's order for the invoicing program.
struct InvoiceFileResult {
    bool written = false;
    // What the cashier must be told when the order was asked for and is lost: the firm's invoice data
    // that could not be read, an import folder that is no absolute path, or a file that could not be
    // written. Empty otherwise.
    std::string problem;
};

// Hands a sale to the invoicing program: when the choice names a firm, the order-import file is
// written (replaced as a whole, so that the program watching the folder never reads half a file).
// No firm chosen and no import folder set up end silently; the sale goes on either way.
InvoiceFileResult WriteInvoiceImportXml(IStatementReader& reader, const CPaymentChoice& choice,
                                        std::int32_t grossAmount, std::int32_t voucherAmount);

// The same on slot 0 of the UI thread's connection; a problem is shown in a warning box over parent.
void WriteInvoiceImportXml(const CPaymentChoice& choice, std::int32_t grossAmount, std::int32_t voucherAmount,
                           QWidget* parent = nullptr);
