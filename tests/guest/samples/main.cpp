// Prints a guest ticket and a parking receipt as a roll printer would get them, to look at:
//   korvanta-print-samples OUTDIR
// writes OUTDIR/guest-ticket.pdf and .png, OUTDIR/parking-receipt.pdf and .png (the pictures at 300 dpi
// through pdftoppm).
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/PaymentReceiptLayouts.h"
#include "guest/printing/TicketLayouts.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"
#include "tests/guest/BarcodeReader.h"
#include "tests/guest/PrintTestTargets.h"
#include "ui/pictures/CBitmapHolder.h"

#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>

namespace {

bool PrintSample(const std::string& folder, const std::string& name,
                 const std::function<void(CTicketPrinter&)>& print) {
    const std::string pdf = folder + "/" + name + ".pdf";
    {
        PdfPrintTarget target(pdf, 80, 297);
        CTicketPrinter printer;
        if (!printer.BeginJob(name))
            return false;
        print(printer);
        printer.EndJob();
    }
    const QImage picture = RasterisePdf(pdf, 300);
    return !picture.isNull() && picture.save(QString::fromStdString(folder + "/" + name + ".png"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvanta-print-samples OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    QDir().mkpath(QString::fromStdString(folder));
    CBitmapHolder logo;
    logo.Load("IDC_TICKET_LOGO");
    const SYSTEMTIME printTime{2024, 3, 6, 30, 12, 5, 9, 0};

    const CTicketPrintTexts ticketTexts("Jegypénztár", "Korvanta Élményfürdő", "1111 Budapest, Fürdő utca 1.",
                                        "Tel.: +36 1 555 0100", "", nullptr, kCodeKindCode128C);
    const CTicketBodyTexts notes{
        "Korvanta Élményfürdő és Szauna",
        "Alap ár / Base price:\n4500 HUF\n\nÁFA / VAT: 27%\n\nÉrvényességi idő:\n120 perc",
        "Törölközőt a recepción adunk."};
    bool printed = PrintSample(folder, "guest-ticket", [&](CTicketPrinter& printer) {
        PrintGuestTicket(&printer, ticketTexts, notes, "0012345678",
                         "Felnőtt belépő egész napos szaunahasználattal", 1.0f, printTime, {});
    });

    const CTicketPrintTexts receiptTexts("Kijárat 1", "Korvanta Parkoló", "1111 Budapest, Fő utca 1.",
                                         "Tel.: +36 1 555 0100", "HUF", &logo, kCodeKindCode128C);
    ParkingPaymentReceipt receipt;
    receipt.serial = 42;
    receipt.ticketCode = "0012345678";
    receipt.licencePlate = "ABC-123";
    receipt.arrival = {2024, 3, 6, 30, 10, 0, 0, 0};
    receipt.validUntil = {2024, 3, 6, 30, 12, 15, 0, 0};
    receipt.amountDue = 1500;
    receipt.amountPaidIn = 2000;
    receipt.change = 500;
    receipt.exchangeRate = 400;
    receipt.cashPayment = true;
    printed &= PrintSample(folder, "parking-receipt", [&](CTicketPrinter& printer) {
        PrintParkingPaymentReceipt(&printer, receiptTexts, receipt, printTime, {});
    });
    return printed ? 0 : 1;
}
