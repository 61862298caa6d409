// Every layout printed through QPrinter into a PDF, as on a real printer; the PDF turned into a
// picture by pdftoppm, its codes read back by zbarimg and its text by pdftotext.
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/MachineSlipLayouts.h"
#include "guest/printing/PaymentReceiptLayouts.h"
#include "guest/printing/TicketLayouts.h"
#include "tests/guest/BarcodeReader.h"
#include "tests/guest/PrintRecordText.h"
#include "tests/guest/PrintTestTargets.h"
#include "tests/support/TemporaryDirectory.h"
#include "ui/pictures/CBitmapHolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QImage>

namespace {

const SYSTEMTIME kPrintTime{2024, 3, 6, 30, 12, 5, 9, 0};

struct PrintedLayout {
    const char* name;
    std::function<int(CTicketPrinter&, const CTicketPrintTexts&)> print;
    int codeKind;
    std::vector<std::string> codes; // as the reader gives them
    std::vector<std::string> texts; // some of the printed texts
};

// The layouts with their data; the texts are some of the printed ones.
struct PrintedLayouts {
    PrintedLayouts(const PrintedLayouts&) = delete; // the layouts refer to the data beside them
    PrintedLayouts& operator=(const PrintedLayouts&) = delete;
    PrintedLayouts() {
        EXPECT_TRUE(logo.Load("IDC_TICKET_LOGO"));
        parking.serial = 42;
        parking.ticketCode = "0012345678";
        parking.licencePlate = "ABC-123";
        parking.arrival = {2024, 3, 6, 30, 10, 0, 0, 0};
        parking.validUntil = {2024, 3, 6, 30, 12, 15, 0, 0};
        parking.amountDue = 1500;
        parking.amountPaidIn = 2000;
        parking.change = 500;
        parking.cashPayment = true;
        account.serial = 7;
        account.userId = 1234;
        account.userName = "Kovács Anna";
        account.feeDue = 1000;
        account.amountPaid = 3000;
        account.passType = "Havi bérlet";
    }

    // The texts every layout is printed with, in its own code.
    CTicketPrintTexts TextsFor(const PrintedLayout& layout) {
        return {"Pénztár 1", "Korvanta Parkoló", "Budapest", "Tel: 1234", "HUF", &logo, layout.codeKind};
    }

    CBitmapHolder logo;
    ParkingPaymentReceipt parking;
    AccountPaymentReceipt account;
    const CTicketBodyTexts notes{
        "Korvanta Élményfürdő",
        "Alap ár / Base price:\n4500 HUF\n\nÁFA / VAT: 27%\n\nÉrvényességi idő:\n240 perc", ""};
    const MachineStorageLevels levels{"10/20/30/40", 1200, 45000, 46200};

    const std::vector<PrintedLayout> layouts = {
        {"guest ticket, Code 128",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintGuestTicket(&p, t, notes, "0012345678", "Felnőtt belépő", 1.0f, kPrintTime, {});
         },
         kCodeKindCode128C,
         {"0012345678"},
         {"JEGY / TICKET", "Felnőtt belépő", "Alap ár / Base price:", "ÁFA / VAT: 27%", "240 perc"}},
        {"guest ticket, scaled to half",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintGuestTicket(&p, t, notes, "4294967295", "Felnőtt belépő", 0.5f, kPrintTime, {});
         },
         kCodeKindCode128C,
         {"4294967295"},
         {"4294967295"}},
        {"guest ticket, QR code",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintGuestTicket(&p, t, notes, "JEGY_0012345678", "Felnőtt belépő", 1.0f, kPrintTime, {});
         },
         kCodeKindQrCode,
         {"JEGY_0012345678"},
         {"JEGY", "0012345678"}},
        {"parking ticket, Code 39",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintParkingTicket(&p, t, "0000000042", "Fő utca parkoló", kPrintTime, {});
         },
         kCodeKindCode39,
         {"0000000042"},
         {"PARKOLÓJEGY", "minden megkezdett óra 100 HUF."}},
        {"entry ticket, framed",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintEntryTicket(&p, t, "0000000042", "Kovács Anna", kPrintTime, {0, 0, 0, true});
         },
         kCodeKindCode128C,
         {"0000000042"},
         {"BELÉPŐJEGY", "Kovács Anna"}},
        {"parking receipt",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintParkingPaymentReceipt(&p, t, parking, kPrintTime, {});
         },
         kCodeKindCode128C,
         {},
         {"BEFIZETÉSI", "Sorszám: 0000000042",
          "Érvényes:", "Fizetendő:", "Visszajáró:", "Fizetve: 1500 HUF"}},
        {"account receipt",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintAccountPaymentReceipt(&p, t, account, kPrintTime, {});
         },
         kCodeKindCode128C,
         {},
         {"[0000001234] Kovács Anna", "Hosszábbításra jóváírva:"}},
        {"coin tube refill slip",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintCoinTubeRefillSlip(&p, t, 42, "Kovács Anna", "20000 HUF", kPrintTime, {});
         },
         kCodeKindCode128C,
         {},
         {"ÉRMECSŐ", "FELTÖLTÉS", "20000 HUF"}},
        {"emptying slip",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintEmptyingSlip(&p, t, 43, "Kovács Anna", "BANKJEGYTÁROLÓ", "45000 HUF", kPrintTime,
                                      {});
         },
         kCodeKindCode128C,
         {},
         {"BANKJEGYTÁROLÓ", "ÜRÍTÉSE"}},
        {"coin tube refill status slip",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintCoinTubeRefillStatusSlip(&p, t, "Kovács Anna", "20000 HUF", levels, kPrintTime, {});
         },
         kCodeKindCode128C,
         {},
         {"Érmecsövek állása:", "46200"}},
        {"emptying status slip",
         [&](CTicketPrinter& p, const CTicketPrintTexts& t) {
             return PrintEmptyingStatusSlip(&p, t, 44, "Kovács Anna", "ÉRMECSÖVEK", "3400 HUF", levels,
                                            kPrintTime, {});
         },
         kCodeKindCode128C,
         {},
         {"ÉRMECSÖVEK", "Bankjegytároló állása:"}},
    };
};

TEST(PrintedPdf, EveryLayoutPrintsAndItsCodesReadBack) {
    PrintedLayouts all;
    const auto& layouts = all.layouts;

    TemporaryDirectory folder;
    const std::string pdf = folder.FilePath("layout.pdf");
    // An 80 mm roll, long enough for every layout on one page; the layouts take the page's width.
    PdfPrintTarget target(pdf, 80, 320);
    for (const PrintedLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const CTicketPrintTexts texts = all.TextsFor(layout);
        CTicketPrinter printer;
        ASSERT_TRUE(printer.BeginJob("Ticket"));
        EXPECT_EQ(printer.PageWidthMm(), 80);
        const int height = layout.print(printer, texts);
        printer.EndJob();
        EXPECT_GT(height, 50);
        EXPECT_LT(height, 320);

        const QImage page = RasterisePdf(pdf, 300);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(ReadBarcodes(page), layout.codes);
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find("Korvanta Parkoló"), std::string::npos) << text;
        for (const std::string& expected : layout.texts)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\f' && c != '\t')
            kept += c;
    }
    return kept;
}

// Every text the layout draws, in order, as a recording of a page of the same size keeps them.
std::vector<std::string> DrawnTexts(const PrintedLayout& layout, const CTicketPrintTexts& texts,
                                    float pageWidthMm, float pageHeightMm) {
    RecordingPrintTarget target(pageWidthMm, pageHeightMm, 300 / 25.4f);
    CTicketPrinter printer;
    if (!printer.BeginJob("Ticket"))
        return {};
    layout.print(printer, texts);
    printer.EndJob();
    return RecordTexts(target.Records().front());
}

TEST(PrintedPdf, EveryLineOfEveryLayoutReadsBackOnAnA4PageAndOnAShortRollPage) {
    PrintedLayouts all;
    struct Page {
        const char* name;
        float widthMm;
        float heightMm;
    };
    // The roll's page is shorter than the longest layouts: they go on over a second page.
    const Page pages[] = {{"A4", 210, 297}, {"80 mm roll", 80, 120}};
    TemporaryDirectory folder;
    const std::string pdf = folder.FilePath("layout.pdf");
    for (const Page& page : pages) {
        PdfPrintTarget target(pdf, page.widthMm, page.heightMm);
        for (const PrintedLayout& layout : all.layouts) {
            SCOPED_TRACE(std::string(page.name) + ": " + layout.name);
            const CTicketPrintTexts texts = all.TextsFor(layout);
            const std::vector<std::string> drawn = DrawnTexts(layout, texts, page.widthMm, page.heightMm);
            CTicketPrinter printer;
            ASSERT_TRUE(printer.BeginJob("Ticket"));
            layout.print(printer, texts);
            printer.EndJob();

            // Lines may wrap differently in the real font: compared without blanks, in order.
            const std::string text = PdfText(pdf);
            const std::string read = WithoutBlanks(text);
            std::size_t from = 0;
            for (const std::string& line : drawn) {
                const std::size_t at = read.find(WithoutBlanks(line), from);
                ASSERT_NE(at, std::string::npos) << "missing: " << line << "\n" << text;
                from = at + WithoutBlanks(line).size();
            }
            for (const std::string& expected : layout.texts)
                EXPECT_NE(read.find(WithoutBlanks(expected)), std::string::npos) << expected << "\n" << text;
        }
    }
}

// A roll page too short for a ticket that starts low on it: the code goes whole onto the next page,
// where the gate's reader reads it with its text, and nothing of it is left at the first page's end.
TEST(PrintedPdf, ACodeNearTheEndOfAShortRollPageReadsBackWholeFromTheNextPage) {
    struct Case {
        const char* name;
        int codeKind;
        const char* code;
        const char* printedLine; // the code text's last line
    };
    const Case cases[] = {
        {"Code 128", kCodeKindCode128C, "0012345678", "0012345678"},
        {"Code 39", kCodeKindCode39, "0000000042", "0000000042"},
        {"QR code", kCodeKindQrCode, "JEGY_0012345678", "0012345678"},
    };
    TemporaryDirectory folder;
    const std::string pdf = folder.FilePath("code.pdf");
    // An 80 mm roll page 60 mm high, a 40 mm wide ticket 40 mm from its top: its code would start
    // some 17 mm above the page's end, less than a code and its text take.
    PdfPrintTarget target(pdf, 80, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CTicketPrintTexts texts("Pénztár 1", "Korvanta Parkoló", "Budapest", "Tel: 1234", "HUF",
                                      nullptr, c.codeKind);
        CTicketPrinter printer;
        ASSERT_TRUE(printer.BeginJob("Ticket"));
        PrintEntryTicket(&printer, texts, c.code, "Kovács Anna", kPrintTime, {40, 20, 40, false});
        printer.EndJob();

        const QImage firstPage = RasterisePdf(pdf, 300, 1);
        ASSERT_FALSE(firstPage.isNull());
        EXPECT_EQ(ReadBarcodes(firstPage), std::vector<std::string>{});
        EXPECT_EQ(WithoutBlanks(PdfText(pdf, 1)), "");
        EXPECT_EQ(ReadBarcodes(RasterisePdf(pdf, 300, 2)), std::vector<std::string>{c.code});
        const std::string text = PdfText(pdf, 2);
        EXPECT_NE(text.find(c.printedLine), std::string::npos) << text;
    }
}

} // namespace
