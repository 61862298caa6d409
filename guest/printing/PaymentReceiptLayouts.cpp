/*
 * Lays out the two payment receipts on a CTicketLayoutFrame over the printer's open job. A shared
 * header of titles, time, heading, "BEFIZETÉSI BIZONYLAT" and serial comes first. Amount lines
 * then follow, built from Amount and AmountLine; they add a euro figure whenever an exchange rate
 * is set. Long lines go through WrappedLine at 80 % of the width between the margins. Each receipt
 * ends with the logo, and the parking receipt may also add an invoice-request block. Close with
 * corner marks gives the returned bottom.
 */
#include "guest/printing/PaymentReceiptLayouts.h"

#include "common/TextFormat.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/PrintedFields.h"

namespace {

// The second currency's code, printed after every converted amount.
constexpr const char* kSecondCurrency = "EUR";

std::string Amount(int amount, const std::string& currency) {
    return std::to_string(amount) + " " + currency;
}

// "Label: @1000 HUF @(2.5 EUR)", or without a rate "Label: @1000 HUF".
std::string AmountLine(const std::string& label, int amount, const std::string& currency, int exchangeRate) {
    std::string line = label + " @" + Amount(amount, currency);
    // A zero rate means no second currency, so only the first amount is printed.
    if (exchangeRate != 0)
        line += " @(" + SecondCurrencyText(amount, exchangeRate) + " " + kSecondCurrency + ")";
    return line;
}

// The opening lines both receipts share: titles, time, heading, headline and serial.
void ReceiptHeader(CTicketLayoutFrame& frame, const CTicketPrintTexts& texts,
                   const std::optional<SYSTEMTIME>& printTime, unsigned serial) {
    frame.Line(texts.titleRow1, &frame.boldFont, 1.1f);
    frame.Line(texts.titleRow2, &frame.smallFont, 1.1f);
    frame.Line(texts.titleRow3, nullptr, 1.5f);
    frame.TimeLine(printTime, &frame.textFont, 1.5f);
    frame.Line(texts.heading, &frame.textFont, 1.5f);
    // The headline is split over two title-font lines, with a tight 0.9 gap between them.
    frame.Line("BEFIZETÉSI", &frame.titleFont, 0.9f);
    frame.Line("BIZONYLAT", &frame.titleFont, 1.1f);
    frame.Line("Sorszám: " + PrintedTenDigits(serial), &frame.textFont, 1.5f);
}

// Wrapped receipt lines keep within 80 % of the space between the margins.
int ReceiptWrapWidth(const CTicketLayoutFrame& frame) {
    // Example: left edge 0, right edge 600 and margin 20 give (600 - 40 - 0) * 8 / 10 = 448
    // pixels.
    return (frame.RightEdge() - 2 * frame.Margin() - frame.LeftEdge()) * 8 / 10;
}

void InvoiceRequestBlock(CTicketLayoutFrame& frame) {
    frame.Line("Számlaigény esetén kérem adja meg:", &frame.smallFont, 1.1f);
    frame.Line("Cég neve:", &frame.textFont, 1.5f);
    frame.Line("Cég címe:", nullptr, 1.5f);
    frame.Line("Adószám:", nullptr, 1.5f);
    frame.Line("E-mail cím:", nullptr, 1.5f);
    frame.Line(".", &frame.smallFont, 1.1f);
}

void LabelAndValue(CTicketLayoutFrame& frame, const char* label, const std::string& value,
                   float valueSpacing) {
    frame.Line(label, &frame.boldFont, 1.1f);
    frame.Line(value, &frame.smallFont, valueSpacing);
}

} // namespace

std::string SecondCurrencyText(int amount, int exchangeRate) {
    // A rate below 1 is divided as 1, so a zero or negative rate can never divide by zero.
    // Example: 1000 / 400 = 2.5.
    const float value = static_cast<float>(amount) / static_cast<float>(exchangeRate < 1 ? 1 : exchangeRate);
    return FormatFloat(value, 0, 2, 0, false);
}

int PrintParkingPaymentReceipt(CTicketPrinter* printer, const CTicketPrintTexts& texts,
                               const ParkingPaymentReceipt& receipt,
                               const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement) {
    if (printer == nullptr || !printer->IsPrinting())
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    // Computed once from the frame's edges, so every wrapped line of the receipt shares the same
    // limit.
    const int wrapWidth = ReceiptWrapWidth(frame);
    const std::string& currency = texts.currency;
    const int rate = receipt.exchangeRate;

    ReceiptHeader(frame, texts, printTime, receipt.serial);
    frame.Line("Jegy kódja: " + receipt.ticketCode, &frame.textFont, 1.1f);
    frame.Line("Rendszám: " + receipt.licencePlate, &frame.textFont, 1.1f);
    frame.WrappedLine("Érkezés: @" + PrintedDateTime(receipt.arrival), &frame.textFont, wrapWidth, 1.1f,
                      1.2f);
    frame.WrappedLine("Érvényes: @" + PrintedDateTime(receipt.validUntil), &frame.textFont, wrapWidth, 1.1f,
                      1.2f);
    frame.WrappedLine("Fizetendő: @" + Amount(receipt.amountDue, currency), &frame.boldFont, wrapWidth, 1.1f,
                      1.2f);
    if (receipt.cashPayment) {
        // Example: 1000 due, 500 paid in and no change gives a debt of 500. When change returns
        // exactly the excess, the debt is 0.
        const int debt = receipt.amountDue + receipt.change - receipt.amountPaidIn;
        frame.WrappedLine(AmountLine("Bedobott pénz:", receipt.amountPaidIn, currency, rate), &frame.textFont,
                          wrapWidth, 1.1f, 1.2f);
        frame.WrappedLine(AmountLine("Visszajáró:", receipt.change, currency, rate), &frame.textFont,
                          wrapWidth, 1.1f, 1.2f);
        // The amount shown as paid is what stayed in the machine. The wider 1.5 gap is used only
        // when no debt line follows.
        frame.Line("Fizetve: " + Amount(receipt.amountPaidIn - receipt.change, currency), &frame.textFont,
                   debt != 0 ? 1.1f : 1.5f);
        if (debt != 0)
            frame.Line("Tartozás: " + Amount(debt, currency), &frame.textFont, 1.5f);
    } else {
        frame.WrappedLine(AmountLine("Fizetve:", receipt.amountPaidIn, currency, rate), &frame.textFont,
                          wrapWidth, 1.1f, 1.2f);
        // Non-cash payments name their method in parentheses in place of the cash lines.
        frame.Line("(" + receipt.paymentMethodText + ")", &frame.textFont, 1.5f);
    }
    frame.LogoBlock(texts.logo);
    // The blank invoicing lines come after the logo, at the very end of the receipt.
    if (receipt.invoiceRequestBlock)
        InvoiceRequestBlock(frame);
    // Unframed receipts get corner marks.
    return frame.Close(UnframedEnds::CornerMarks);
}

int PrintAccountPaymentReceipt(CTicketPrinter* printer, const CTicketPrintTexts& texts,
                               const AccountPaymentReceipt& receipt,
                               const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement) {
    if (printer == nullptr || !printer->IsPrinting())
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    const int wrapWidth = ReceiptWrapWidth(frame);
    const std::string& currency = texts.currency;

    ReceiptHeader(frame, texts, printTime, receipt.serial);
    // The user's id comes in brackets before the name, both in the value line under the label.
    LabelAndValue(frame, "Felhasználó:", " [" + PrintedTenDigits(receipt.userId) + "] " + receipt.userName,
                  1.1f);
    LabelAndValue(frame, "Túlparkolásért fizetendő:", " " + Amount(receipt.feeDue, currency), 1.1f);
    frame.Line("Fizetve:", &frame.boldFont, 1.1f);
    std::string paid = Amount(receipt.amountPaid, currency);
    // Unlike AmountLine, this uses a plain " (" without the '@' mark.
    if (receipt.exchangeRate != 0)
        paid +=
            " (" + SecondCurrencyText(receipt.amountPaid, receipt.exchangeRate) + " " + kSecondCurrency + ")";
    frame.WrappedLine(paid, &frame.textFont, wrapWidth, 1.1f, 1.2f);
    // Cash payments print no method line here.
    if (!receipt.cashPayment)
        frame.Line("(" + receipt.paymentMethodText + ")", &frame.textFont, 1.5f);
    LabelAndValue(frame, "Korábbi egyenleg:", " " + Amount(receipt.previousBalance, currency), 1.1f);
    LabelAndValue(frame, "Aktuális egyenleg:", " " + Amount(receipt.currentBalance, currency), 1.1f);
    LabelAndValue(frame, "Bérlet típusa:", " " + receipt.passType, 1.1f);
    // When the fee and the amount paid differ, the receipt also shows the credit put toward an
    // extension and the pass's expiry. Example: a fee of 2000 and a payment of 5000.
    if (receipt.feeDue != receipt.amountPaid) {
        LabelAndValue(frame, "Hosszábbításra jóváírva:", " " + Amount(receipt.extensionCredit, currency),
                      1.1f);
        // The wider 1.25 gap separates the last line from the logo.
        LabelAndValue(frame, "Bérlet lejárata:", " " + PrintedDateTime(receipt.passExpiry), 1.25f);
    }
    frame.LogoBlock(texts.logo);
    return frame.Close(UnframedEnds::CornerMarks);
}
