#pragma once

#include "guest/CPaymentChoice.h"

#include <cstdint>

class IStatementReader;

// Hands a sale to the invoicing program: when the choice names a firm, the order-import file is
// written (replaced as a whole, so that the program watching the folder never reads half a file).
// Every failure ends silently; the sale goes on either way. True when a file was written.
bool WriteInvoiceImportXml(IStatementReader& reader, const CPaymentChoice& choice, std::int32_t grossAmount,
                           std::int32_t voucherAmount);

// The same on slot 0 of the UI thread's connection.
void WriteInvoiceImportXml(const CPaymentChoice& choice, std::int32_t grossAmount,
                           std::int32_t voucherAmount);
