/*
 * Rebuilds the values of a payment receipt printed again from an event row. ReadReceiptNotePayment
 * takes the shared payment values from the note's named fields. AccountReceiptOfRow adds the
 * values that belong to the account receipt, and takes the user and pass names from their cells.
 */
#include "app/mainwindow/ReprintedReceipts.h"

#include "app/mainwindow/EventRowNotes.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "guest/paymodes/PayMethods.h"
#include "platform/core/NumberText.h"

#include <cstdint>

namespace {

// "[0000000012] Kovács Anna": the name after the bracketed id and its blank.
constexpr std::size_t kReferenceNameStart = 13;

} // namespace

ReceiptNotePayment ReadReceiptNotePayment(std::string_view note) {
    ReceiptNotePayment payment;
    const std::string method = GetNoteFieldValue(note, "Fizetési mód", "");
    const auto bracketEnd = method.find(']');
    // Without a bracketed method the id is taken as 1, so such a note counts as cash. methodText
    // skips the closing bracket and the blank after it.
    const unsigned methodId = bracketEnd == std::string::npos ? 1 : ParseBracketNumber(method);
    payment.methodText = bracketEnd == std::string::npos ? std::string() : CellFrom(method, bracketEnd + 2);
    payment.cashPayment = methodId <= 2;
    payment.paid = plat::LeadingInt32(GetNoteFieldValue(note, "Fizetve", "0"));
    const int secondCurrency = plat::LeadingInt32(GetNoteFieldValue(note, "Valutával fizetve", "0"));
    // This is integer division: 10000 paid with 25 in the second currency gives a rate of 400, and
    // any remainder is dropped.
    payment.exchangeRate = secondCurrency > 0 ? payment.paid / secondCurrency : 0;
    payment.serial = plat::LeadingUint32(GetNoteFieldValue(note, "Bizonylat sorszáma", "???"));
    return payment;
}

AccountPaymentReceipt AccountReceiptOfRow(std::string_view note, std::string_view userCell,
                                          std::string_view passCell) {
    const ReceiptNotePayment payment = ReadReceiptNotePayment(note);
    AccountPaymentReceipt receipt;
    receipt.serial = payment.serial;
    // Reads up to ten digits after the opening bracket; a cell such as "[0000000012] Kovács Anna"
    // gives 12.
    receipt.userId = userCell.size() > 1 ? plat::LeadingUint32(userCell.substr(1, 10)) : 0;
    receipt.userName = CellFrom(userCell, kReferenceNameStart);
    receipt.feeDue = plat::LeadingInt32(GetNoteFieldValue(note, "Túlparkolásért fizetendő", ""));
    receipt.amountPaid = payment.paid;
    receipt.exchangeRate = payment.exchangeRate;
    receipt.previousBalance = plat::LeadingInt32(GetNoteFieldValue(note, "Egyenleg előtte", ""));
    receipt.currentBalance = plat::LeadingInt32(GetNoteFieldValue(note, "Egyenleg utána", ""));
    // The sum is taken in 64 bits, so a balance near the int limit plus a payment cannot overflow
    // before ClampAmount limits it.
    receipt.extensionCredit =
        ClampAmount(std::int64_t{receipt.previousBalance} + payment.paid - std::int64_t{receipt.feeDue});
    receipt.passType = CellFrom(passCell, kReferenceNameStart);
    receipt.passExpiry = ParseDateTime(GetNoteFieldValue(note, "Érvényesség", ""));
    receipt.cashPayment = payment.cashPayment;
    receipt.paymentMethodText = payment.methodText;
    return receipt;
}
