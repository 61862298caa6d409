#pragma once

#include "common/SystemTime.h"
#include "guest/printing/CTicketLayoutFrame.h"
#include "guest/printing/CTicketPrintTexts.h"

#include <optional>
#include <string>

class CTicketPrinter;

// A parking-ticket payment as its receipt shows it. Amounts are whole units of the texts' currency.
struct ParkingPaymentReceipt {
    unsigned serial = 0;
    std::string ticketCode;
    std::string licencePlate;
    SYSTEMTIME arrival;
    SYSTEMTIME validUntil;
    int amountDue = 0;
    int amountPaidIn = 0;
    int change = 0;
    int exchangeRate = 0; // units per euro; 0: no second currency
    bool cashPayment = false;
    std::string paymentMethodText;
    bool invoiceRequestBlock = false; // blank lines for the payer's invoicing details
};

// A payment to a user's account (an overstay fee, a pass extension) as its receipt shows it.
struct AccountPaymentReceipt {
    unsigned serial = 0;
    unsigned userId = 0;
    std::string userName;
    int feeDue = 0;
    int amountPaid = 0;
    int exchangeRate = 0;
    int previousBalance = 0;
    int currentBalance = 0;
    int extensionCredit = 0;
    std::string passType;
    SYSTEMTIME passExpiry;
    bool cashPayment = false;
    std::string paymentMethodText;
};

// The amount in the second currency: amount / rate (a rate below 1 counts as 1) with at most two
// decimals, cut, without trailing zeros: "2.5", "3.33".
std::string SecondCurrencyText(int amount, int exchangeRate);

// The receipts draw on the printer's open job and return the layout's bottom in whole millimetres,
// or 0, drawing nothing, when given no printer or one without an open job. Without a print time the
// local time now is printed. They have no footer; unframed they get corner marks.
int PrintParkingPaymentReceipt(CTicketPrinter* printer, const CTicketPrintTexts& texts,
                               const ParkingPaymentReceipt& receipt,
                               const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement);
int PrintAccountPaymentReceipt(CTicketPrinter* printer, const CTicketPrintTexts& texts,
                               const AccountPaymentReceipt& receipt,
                               const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement);
