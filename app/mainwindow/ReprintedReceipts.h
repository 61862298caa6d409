#pragma once

#include "guest/printing/PaymentReceiptLayouts.h"

#include <string>
#include <string_view>

// What a receipt printed again from the events view reads from the row: its payment note's values
// and the user and pass cells.

// The values both receipts take from the payment note.
struct ReceiptNotePayment {
    unsigned serial = 0;
    int paid = 0;
    // Units per unit of the second currency; 0 when nothing was paid in it.
    int exchangeRate = 0;
    // Pay methods 1 and 2 (and a note without a bracketed method) are cash.
    bool cashPayment = true;
    std::string methodText;
};
ReceiptNotePayment ReadReceiptNotePayment(std::string_view note);

// The receipt of a payment to a user's account. The credit after the payment (balance before, plus
// paid, less the overstay fee) is held to the amounts a receipt can show instead of wrapping.
AccountPaymentReceipt AccountReceiptOfRow(std::string_view note, std::string_view userCell,
                                          std::string_view passCell);
