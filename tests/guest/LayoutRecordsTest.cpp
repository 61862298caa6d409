// Every printed layout drawn on a recording page and compared, line by line, with what its table asks:
// texts, fonts and positions in millimetres. The page is 60 mm wide at 10 pixels per millimetre, so
// the print unit is 10 pixels: fonts of 30 (text, bold), 60 (title), 25 (small) and 20 (footer)
// pixels, a 5 mm margin, and every line centred on 30 mm.
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/MachineSlipLayouts.h"
#include "guest/printing/PaymentReceiptLayouts.h"
#include "guest/printing/TicketCodeBlock.h"
#include "guest/printing/TicketLayouts.h"
#include "tests/guest/PrintRecordText.h"
#include "tests/guest/PrintTestTargets.h"
#include "ui/pictures/CBitmapHolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// SYSTEMTIME fields run year, month, day of week, day, hour, minute, second, millisecond, so this
// is 30 March 2024 at 12:05:09; the printed stamps show "2024-03-30 12:05:09" and leave the
// day-of-week value out.
const SYSTEMTIME kPrintTime{2024, 3, 6, 30, 12, 5, 9, 0};

// Each test starts with the logo loaded and one print job named "Ticket" already open. A test that
// prints a second layout must open a new job itself, because Record ends the current one.
class LayoutRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests that pass withLogo = true hand this holder to the layout, so a failed load must
        // stop the test before any logo line is expected.
        ASSERT_TRUE(logo.Load("IDC_TICKET_LOGO"));
        ASSERT_TRUE(printer.BeginJob("Ticket"));
    }

    // Ends the open job, then reads the newest entry of the recording target. The two 10s match
    // the target's 10 pixels per millimetre. As the expectations read, each line is a font name,
    // the centre x and the y in millimetres, then the text. "fills" gives a count of filled shapes
    // and their x and y extents, "logo" gives position and size, and "line" gives two end points.
    Lines Record() {
        printer.EndJob();
        return RecordLines(target.Records().back(), 10, 10);
    }

    // The heading comes first and is printed below the time ("Kijárat 1", "Pénztár 1",
    // "Jegypénztár"); "HUF" is the currency behind every amount. Only withLogo = true gives the
    // layout a bitmap; Code 128C is the default code kind, and CodeBlockOfEachKind overrides it.
    CTicketPrintTexts Texts(std::string heading, bool withLogo) {
        return CTicketPrintTexts(std::move(heading), "Korvanta Parkoló", "Budapest", "Tel: 1234", "HUF",
                                 withLogo ? &logo : nullptr, kCodeKindCode128C);
    }

    // Paid-in equals amount due, so the change line reads 0 HUF and no debt line appears.
    // ParkingReceiptVariants copies this receipt and changes single fields from it.
    static ParkingPaymentReceipt CashExact() {
        ParkingPaymentReceipt receipt;
        receipt.serial = 42;
        receipt.ticketCode = "0012345678";
        receipt.licencePlate = "ABC-123";
        receipt.arrival = {2024, 3, 6, 30, 10, 0, 0, 0};
        receipt.validUntil = {2024, 3, 6, 30, 12, 15, 0, 0};
        receipt.amountDue = 1500;
        receipt.amountPaidIn = 1500;
        receipt.cashPayment = true;
        receipt.paymentMethodText = "[1] Készpénz";
        return receipt;
    }

    // The first and last arguments match the 60 mm width and the 10 pixels per millimetre named at
    // the top of the file, which is why RecordLines is read back at 10 and 10.
    RecordingPrintTarget target{60, 300, 10};
    CTicketPrinter printer;
    CBitmapHolder logo;
    // The status slips print these four values in order: coin tubes, coin store, note store and
    // the total in the machine. The total, 46200, is 1200 + 45000.
    const MachineStorageLevels levels{"10/20/30/40", 1200, 45000, 46200};
};

// The header of the machine slips. It is the same with or without a logo, because a slip puts its
// logo below the body (see EmptyingSlipFramedWithLogo).
const Lines kSlipHeader = {
    "bold 30 5 Korvanta Parkoló",       "small 30 9.9 Budapest",  "small 30 14 Tel: 1234",
    "text 30 23.3 2024-03-30 12:05:09", "text 30 32.3 Pénztár 1",
};

// The header of both payment receipts. The time sits at 19.6 mm rather than the slips' 23.3 mm,
// and two title rows follow the heading; the body starts at 50.9 mm.
const Lines kReceiptHeader = {
    "bold 30 5 Korvanta Parkoló", "small 30 9.9 Budapest",
    "small 30 14 Tel: 1234",      "text 30 19.6 2024-03-30 12:05:09",
    "text 30 26.3 Kijárat 1",     "title 30 33 BEFIZETÉSI",
    "title 30 41 BIZONYLAT",
};

// Takes head by value, so the shared header constants are never changed by appending a body.
Lines Join(Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The returned 149 is the layout's height in millimetres. The code block takes the top 5 to 30 mm,
// and the firm block starts at 36. Notes are split at '\n'; an empty note line still prints and
// advances 3.7 mm, like its neighbours.
TEST_F(LayoutRecords, GuestTicket) {
    const CTicketBodyTexts notes{"Korvanta Élményfürdő", "Alap ár / Base price:\n4500 HUF\n\nÁFA / VAT: 27%",
                                 "Törölközőt a recepción adunk."};
    EXPECT_EQ(PrintGuestTicket(&printer, Texts("Jegypénztár", false), notes, "0012345678",
                               "Felnőtt belépő egész napos szaunahasználattal", 1.0f, kPrintTime, {}),
              149); // one margin below the ticket included
    // "fills 90 6-54 5-30" means 90 filled shapes spanning 6 to 54 mm across (48 mm, centred on
    // 30) and 5 to 30 mm down.
    EXPECT_EQ(Record(), (Lines{
                            "fills 90 6-54 5-30",
                            "text 30 28.5 0012345678", // over the bars' lower edge
                            "bold 30 36 Korvanta Parkoló",
                            "small 30 40.5 Budapest",
                            "small 30 44.2 Tel: 1234",
                            "text 30 53.5 2024-03-30 12:05:09",
                            "bold 30 62.5 Korvanta Élményfürdő",
                            "text 30 71.5 Jegypénztár",
                            "title 30 80.5 JEGY / TICKET",
                            "bold 30 90.4 Felnőtt belépő egész", // wrapped at a blank within 48 mm
                            "bold 30 94.9 napos szaunahasználattal",
                            "small 30 103.9 Alap ár / Base price:",
                            "small 30 107.6 4500 HUF",
                            "small 30 111.3 ",
                            "small 30 115 ÁFA / VAT: 27%",
                            "small 30 122.4 Törölközőt a recepción adunk.",
                            "footer 30 129.8 Korvanta beléptető és parkolórendszer",
                            "footer 30 133.1 Korvanta",
                            "footer 30 136.4 www.korvanta.example",
                            "line 0,0 0.4,0", // corner marks
                            "line 59.6,144.7 60,144.7",
                        }));
}

// Without a code, the firm name starts at the 5 mm margin instead of 36 mm. The town then follows
// 4.5 mm lower, the same step as on the coded ticket (36 to 40.5). Empty notes drop the bold venue
// line and all small note lines, so the product name is followed directly by the footer.
TEST_F(LayoutRecords, GuestTicketWithoutCodeStartsAtTheMarginAndSkipsEmptyNotes) {
    PrintGuestTicket(&printer, Texts("Jegypénztár", false), {}, "", "Szauna", 1.0f, kPrintTime, {});
    const Lines record = Record();
    EXPECT_EQ(
        Lines(record.begin(), record.begin() + 8),
        (Lines{"bold 30 5 Korvanta Parkoló", "small 30 9.5 Budapest", "small 30 13.2 Tel: 1234",
               "text 30 22.5 2024-03-30 12:05:09", "text 30 31.5 Jegypénztár", "title 30 40.5 JEGY / TICKET",
               "bold 30 50.4 Szauna", "footer 30 59.4 Korvanta beléptető és parkolórendszer"}));
}

TEST_F(LayoutRecords, ParkingReceiptForAnExactCashPayment) {
    // The withLogo argument is true here, so the logo is drawn after the payment lines: 9 + 42 =
    // 51, centred on 30 mm, 11.2 mm high.
    EXPECT_EQ(PrintParkingPaymentReceipt(&printer, Texts("Kijárat 1", true), CashExact(), kPrintTime, {}),
              133);
    EXPECT_EQ(Record(), Join(kReceiptHeader, {
                                                 "text 30 50.9 Sorszám: 0000000042",
                                                 "text 30 57.6 Jegy kódja: 0012345678",
                                                 "text 30 62.5 Rendszám: ABC-123",
                                                 "text 30 67.4 Érkezés: ", // the value did not fit beside it
                                                 "text 30 72.3 2024-03-30 10:00:00",
                                                 "text 30 77.6 Érvényes: ",
                                                 "text 30 82.5 2024-03-30 12:15:00",
                                                 "bold 30 87.8 Fizetendő: 1500 HUF",
                                                 "text 30 93.1 Bedobott pénz: ",
                                                 "text 30 98 1500 HUF",
                                                 "text 30 103.3 Visszajáró: 0 HUF",
                                                 "text 30 108.6 Fizetve: 1500 HUF", // no debt: spacing 1.5
                                                 "logo 9 115.3 42x11.2",
                                                 "line 0,0 0.4,0",
                                                 "line 59.6,133.7 60,133.7",
                                             }));
}

TEST_F(LayoutRecords, ParkingReceiptVariants) {
    // Due 1500, paid 1300: a "Tartozás: 200 HUF" line follows the paid line. The slice end-4 to
    // end-2 skips the two corner marks.
    ParkingPaymentReceipt shortByTwoHundred = CashExact();
    shortByTwoHundred.amountPaidIn = 1300;
    PrintParkingPaymentReceipt(&printer, Texts("Kijárat 1", false), shortByTwoHundred, kPrintTime, {});
    Lines record = Record();
    EXPECT_EQ(Lines(record.end() - 4, record.end() - 2),
              (Lines{"text 30 108.6 Fizetve: 1300 HUF", "text 30 113.5 Tartozás: 200 HUF"}));

    // Paid by card at 400 HUF per EUR, so 1000 HUF is shown as 2.5 EUR. The method text appears in
    // brackets, and the invoice request block adds the fill-in lines that end the receipt.
    ParkingPaymentReceipt card = CashExact();
    card.cashPayment = false;
    card.amountDue = 1000;
    card.amountPaidIn = 1000;
    card.exchangeRate = 400;
    card.paymentMethodText = "[3] Bankkártya";
    card.invoiceRequestBlock = true;
    // Record ended the first job, so this second receipt needs a job of its own.
    ASSERT_TRUE(printer.BeginJob("ParkingBlock"));
    EXPECT_EQ(
        PrintParkingPaymentReceipt(&printer, Texts("Kijárat 1", false), card, kPrintTime, {0, 0, 0, true}),
        150);
    record = Record();
    // RecordTexts gives only the texts, so the comparison from index 15 ignores positions. It
    // shows the trailing blank left on "Fizetve: 1000 HUF " when the EUR value wraps.
    const Lines texts = RecordTexts(target.Records().back());
    EXPECT_EQ(
        Lines(texts.begin() + 15, texts.end()),
        (Lines{"Fizetve: 1000 HUF ", "(2.5 EUR)", "([3] Bankkártya)", "Számlaigény esetén kérem adja meg:",
               "Cég neve:", "Cég címe:", "Adószám:", "E-mail cím:", "."}));
    // An options value whose fourth field is true draws a full frame in place of the corner marks.
    // The frame's height, 150 mm, matches the returned height.
    EXPECT_EQ(Lines(record.end() - 4, record.end()),
              (Lines{"line 0,0 60,0", "line 60,0 60,150", "line 60,150 0,150", "line 0,150 0,0"}));
}

// Paid 3000 against a 1000 fee due: the 2000 left over appears as both the current balance and the
// extension credit. At 400 HUF per EUR, 3000 HUF is shown as 7.5 EUR. Each bold label is followed
// by a small value line that starts with a blank.
TEST_F(LayoutRecords, AccountReceiptWithAnExtension) {
    AccountPaymentReceipt receipt;
    receipt.serial = 7;
    receipt.userId = 1234;
    receipt.userName = "Kovács Anna";
    receipt.feeDue = 1000;
    receipt.amountPaid = 3000;
    receipt.exchangeRate = 400;
    receipt.currentBalance = 2000;
    receipt.extensionCredit = 2000;
    receipt.passType = "Havi bérlet";
    receipt.passExpiry = {2024, 4, 2, 30, 23, 59, 59, 0};
    receipt.paymentMethodText = "[3] Bankkártya";
    EXPECT_EQ(PrintAccountPaymentReceipt(&printer, Texts("Kijárat 1", false), receipt, kPrintTime, {}), 143);
    EXPECT_EQ(Record(), Join(kReceiptHeader, {
                                                 "text 30 50.9 Sorszám: 0000000007",
                                                 "bold 30 57.6 Felhasználó:",
                                                 "small 30 62.5  [0000001234] Kovács Anna",
                                                 "bold 30 66.6 Túlparkolásért fizetendő:",
                                                 "small 30 71.5  1000 HUF",
                                                 "bold 30 75.6 Fizetve:",
                                                 "text 30 80.5 3000 HUF (7.5 EUR)",
                                                 "text 30 85.8 ([3] Bankkártya)",
                                                 "bold 30 92.5 Korábbi egyenleg:",
                                                 "small 30 97.4  0 HUF",
                                                 "bold 30 101.5 Aktuális egyenleg:",
                                                 "small 30 106.4  2000 HUF",
                                                 "bold 30 110.5 Bérlet típusa:",
                                                 "small 30 115.4  Havi bérlet",
                                                 "bold 30 119.5 Hosszábbításra jóváírva:",
                                                 "small 30 124.4  2000 HUF",
                                                 "bold 30 128.5 Bérlet lejárata:",
                                                 "small 30 133.4  2024-04-30 23:59:59",
                                                 "line 0,0 0.4,0",
                                                 "line 59.6,143 60,143",
                                             }));
}

TEST_F(LayoutRecords, AccountReceiptPaidAsDueHasNoExtensionLines) {
    // No extension credit and no expiry are set, so the record ends with the pass type. The slice
    // end-9 to end-2 stops before the two corner marks.
    AccountPaymentReceipt receipt;
    receipt.feeDue = 500;
    receipt.amountPaid = 500;
    receipt.cashPayment = true;
    receipt.passType = "Havi bérlet";
    PrintAccountPaymentReceipt(&printer, Texts("Kijárat 1", false), receipt, kPrintTime, {});
    Lines record = Record();
    EXPECT_EQ(Lines(record.end() - 9, record.end() - 2),
              (Lines{"text 30 80.5 500 HUF", "bold 30 85.8 Korábbi egyenleg:", "small 30 90.7  0 HUF",
                     "bold 30 94.8 Aktuális egyenleg:", "small 30 99.7  0 HUF",
                     "bold 30 103.8 Bérlet típusa:", "small 30 108.7  Havi bérlet"}));
}

// The returned height is 129. No corner marks follow an unframed parking ticket, and the "Pénztár
// 1" heading is not printed. The location is printed as a title, and the fee text is fixed.
TEST_F(LayoutRecords, ParkingTicket) {
    EXPECT_EQ(PrintParkingTicket(&printer, Texts("Pénztár 1", false), "0000000042", "Fő utca parkoló",
                                 kPrintTime, {}),
              129);
    EXPECT_EQ(Record(), (Lines{
                            "fills 90 6-54 5-30",
                            "text 30 28.5 0000000042",
                            "bold 30 36 Korvanta Parkoló",
                            "small 30 40.9 Budapest",
                            "small 30 45 Tel: 1234",
                            "title 30 54.3 Fő utca parkoló",
                            "text 30 67.3 2024-03-30 12:05:09",
                            "title 30 76.3 PARKOLÓJEGY",
                            "bold 30 86.2 FIZETŐ PARKOLÓ",
                            "small 30 95.2 Az első óra ingyenes, utána",
                            "small 30 99.3 minden megkezdett óra 100 HUF.",
                            "small 30 103.4 Fizetés az automatáknál lehetséges.",
                            "small 30 107.5 Információ a kijárati pontnál.",
                            "footer 30 115 Korvanta beléptető és parkolórendszer",
                            "footer 30 118.3 Korvanta",
                            "footer 30 121.6 www.korvanta.example",
                        })); // no corner marks, no heading
}

// Framed and with a logo: the logo sits below the title at 79.7 mm, and the footer starts 2.2 mm
// under its 11.2 mm height. The frame's 108 mm matches the returned height.
TEST_F(LayoutRecords, EntryTicketFramed) {
    EXPECT_EQ(PrintEntryTicket(&printer, Texts("Pénztár 1", true), "0000000042", "Kovács Anna", kPrintTime,
                               {0, 0, 0, true}),
              108);
    EXPECT_EQ(Record(), (Lines{
                            "fills 90 6-54 5-30",
                            "text 30 28.5 0000000042",
                            "bold 30 36 Korvanta Parkoló",
                            "small 30 40.9 Budapest",
                            "small 30 45 Tel: 1234",
                            "bold 30 54.3 Kovács Anna",
                            "text 30 60.8 2024-03-30 12:05:09",
                            "title 30 69.8 BELÉPŐJEGY",
                            "logo 9 79.7 42x11.2",
                            "footer 30 93.1 Korvanta beléptető és parkolórendszer",
                            "footer 30 96.4 Korvanta",
                            "footer 30 99.7 www.korvanta.example",
                            "line 0,0 60,0",
                            "line 60,0 60,108",
                            "line 60,108 0,108",
                            "line 0,108 0,0",
                        }));
}

// Serials are zero-padded to ten digits (42 becomes 0000000042). The slip is unframed, so no
// corner marks follow the footer.
TEST_F(LayoutRecords, CoinTubeRefillSlip) {
    EXPECT_EQ(PrintCoinTubeRefillSlip(&printer, Texts("Pénztár 1", false), 42, "Kovács Anna", "20000 HUF",
                                      kPrintTime, {}),
              104);
    EXPECT_EQ(Record(), Join(kSlipHeader, {
                                              "title 30 41.3 ÉRMECSŐ",
                                              "title 30 52.1 FELTÖLTÉS",
                                              "text 30 61.1 Sorszám: 0000000042",
                                              "bold 30 70.1 Feltöltő:",
                                              "small 30 75.5  Kovács Anna",
                                              "bold 30 80 Feltöltve:",
                                              "small 30 85.4  20000 HUF",
                                              "footer 30 89.9 Korvanta beléptető és parkolórendszer",
                                              "footer 30 93.2 Korvanta",
                                              "footer 30 96.5 www.korvanta.example",
                                          })); // unframed: no marks
}

TEST_F(LayoutRecords, EmptyingSlipFramedWithLogo) {
    // The storage name passed in becomes the first title row, with "ÜRÍTÉSE" below it. The frame
    // is drawn at 118.2 mm while the call returns 118.
    EXPECT_EQ(PrintEmptyingSlip(&printer, Texts("Pénztár 1", true), 43, "Kovács Anna", "BANKJEGYTÁROLÓ",
                                "45000 HUF", kPrintTime, {0, 0, 0, true}),
              118);
    EXPECT_EQ(Record(), Join(kSlipHeader, {
                                              "title 30 41.3 BANKJEGYTÁROLÓ",
                                              "title 30 52.1 ÜRÍTÉSE",
                                              "text 30 61.1 Sorszám: 0000000043",
                                              "bold 30 70.1 Ürítő:",
                                              "small 30 75.5  Kovács Anna",
                                              "bold 30 80 Ürítve:",
                                              "small 30 85.4  45000 HUF",
                                              "logo 9 89.9 42x11.2",
                                              "footer 30 103.3 Korvanta beléptető és parkolórendszer",
                                              "footer 30 106.6 Korvanta",
                                              "footer 30 109.9 www.korvanta.example",
                                              "line 0,0 60,0",
                                              "line 60,0 60,118.2",
                                              "line 60,118.2 0,118.2",
                                              "line 0,118.2 0,0",
                                          }));
}

TEST_F(LayoutRecords, CoinTubeRefillStatusSlipWithEmptyRefillerName) {
    // The status slip takes no serial, so the refiller label starts at 65.6 mm, where the refill
    // slip has its serial line at 61.1. The machine total is printed in the title font.
    EXPECT_EQ(PrintCoinTubeRefillStatusSlip(&printer, Texts("Pénztár 1", false), "", "20000 HUF", levels,
                                            kPrintTime, {}),
              153);
    EXPECT_EQ(Record(), Join(kSlipHeader, {
                                              "title 30 41.3 ÉRMECSŐ",
                                              "title 30 52.1 FELTÖLTÉS",
                                              "bold 30 65.6 Feltöltő:",
                                              "small 30 71  ", // the empty value keeps its line
                                              "bold 30 75.5 Feltöltve:",
                                              "small 30 80.9  20000 HUF",
                                              "bold 30 85.4 Érmecsövek állása:",
                                              "small 30 90.8  10/20/30/40",
                                              "bold 30 95.3 Érmetároló állása:",
                                              "small 30 100.7  1200",
                                              "bold 30 105.2 Bankjegytároló állása:",
                                              "small 30 110.6  45000",
                                              "bold 30 115.1 Az automatában összesen:",
                                              "title 30 120.5  46200",
                                              "footer 30 138.5 Korvanta beléptető és parkolórendszer",
                                              "footer 30 141.8 Korvanta",
                                              "footer 30 145.1 www.korvanta.example",
                                          }));
}

TEST_F(LayoutRecords, EmptyingStatusSlipListsTheLevelsAfterTheEmptying) {
    EXPECT_EQ(PrintEmptyingStatusSlip(&printer, Texts("Pénztár 1", false), 44, "Kovács Anna", "ÉRMECSÖVEK",
                                      "3400 HUF", levels, kPrintTime, {}),
              157);
    const Lines record = Record();
    // Skips the five header lines and the three footer lines. The storage levels follow the
    // emptied amount.
    EXPECT_EQ(Lines(record.begin() + 5, record.end() - 3),
              (Lines{"title 30 41.3 ÉRMECSÖVEK", "title 30 52.1 ÜRÍTÉSE", "text 30 61.1 Sorszám: 0000000044",
                     "bold 30 70.1 Ürítő:", "small 30 75.5  Kovács Anna",
                     "bold 30 80 Ürítve:", "small 30 85.4  3400 HUF", "bold 30 89.9 Érmecsövek állása:",
                     "small 30 95.3  10/20/30/40", "bold 30 99.8 Érmetároló állása:", "small 30 105.2  1200",
                     "bold 30 109.7 Bankjegytároló állása:", "small 30 115.1  45000",
                     "bold 30 119.6 Az automatában összesen:", "title 30 125  46200"}));
}

// Each case prints a guest ticket with no notes and compares only the lines up to the first title
// row. The y of that row shows how much room each code block took.
TEST_F(LayoutRecords, CodeBlockOfEachKind) {
    const struct {
        const char* name;
        int kind;
        std::string code;
        Lines head; // the code block and the first title row
    } cases[] = {
        {"QR code: one line per piece between underscores",
         kCodeKindQrCode,
         "ABC_DEF_123",
         {"fills 441 6-54.1 5-53.1", "text 30 55.5 ABC", "text 30 60 DEF", "text 30 64.5 123",
          "bold 30 75.3 Korvanta Parkoló"}},
        {"Code 39: module width 480 / 175 = 2, from the box's left edge",
         kCodeKindCode39,
         "0012345678",
         {"fills 122 6-41 5-30", "text 30 28.5 0012345678", "bold 30 36 Korvanta Parkoló"}},
        {"a QR code too long to encode: the text alone",
         kCodeKindQrCode,
         std::string(3000, 'a'),
         {"text 30 55.5 " + std::string(3000, 'a'), "bold 30 66.3 Korvanta Parkoló"}},
        {"an unknown kind: nothing", 3, "42", {"bold 30 5 Korvanta Parkoló"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the job opened by SetUp; each later case needs a new one, because
        // Record ended the previous job.
        if (!printer.IsPrinting()) {
            ASSERT_TRUE(printer.BeginJob("Ticket"));
        }
        CTicketPrintTexts texts = Texts("Jegypénztár", false);
        texts.codeKind = c.kind;
        PrintGuestTicket(&printer, texts, {}, c.code, "Szauna", 1.0f, kPrintTime, {});
        const Lines record = Record();
        // The cast to long lets the size be added to the iterator.
        EXPECT_EQ(Lines(record.begin(), record.begin() + static_cast<long>(c.head.size())), c.head);
    }
}

// At scale 0.5 the bars span 18 to 42 mm, 24 mm wide and still centred on 30, half of the 6 to 54
// at scale 1.0.
TEST_F(LayoutRecords, CodeBlockScalingAndOpaqueText) {
    // The guest ticket's scaling narrows the bars; the text under them covers their lower edge.
    PrintGuestTicket(&printer, Texts("Jegypénztár", false), {}, "0000000042", "Szauna", 0.5f, kPrintTime, {});
    printer.EndJob();
    const PrintRecord& record = target.Records().back();
    EXPECT_EQ(RecordLines(record, 10, 10).front(), "fills 90 18-42 5-30");
    // Entries 0 to 89 are the 90 fills, so entry 90 is the code's text, drawn opaque over the
    // bars' lower edge.
    ASSERT_EQ(record.entries[90].text, "0000000042");
    EXPECT_TRUE(record.entries[90].opaque);

    // A sticker's box: 70 % wide, 12 units high, its text centred on the bars' edge without advancing.
    ASSERT_TRUE(printer.BeginJob("BonusStickers"));
    // The frame starts at 3.0 mm, which is where the sticker's fills begin.
    CTicketLayoutFrame sticker(printer, {}, 3.0f);
    DrawTicketCodeBlock(sticker, kCodeKindCode128C, "0000000042", CodeBlockStyle::Sticker);
    // Y() counts pixels: 30 for the 3 mm start plus 120 for the box's 12 units of 10 pixels. The
    // fills run 3 to 15 mm, and the box is 42 mm wide, 70 % of 60. The text at 13.5 mm does not
    // move Y past the box.
    EXPECT_EQ(sticker.Y(), 30 + 120);
    EXPECT_EQ(Record(), (Lines{"fills 90 9-51 3-15", "text 30 13.5 0000000042"}));
}

} // namespace
