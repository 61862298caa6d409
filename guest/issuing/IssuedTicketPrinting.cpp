/*
 * Opens a job and lays out one issued ticket with the fixed heading, its three title rows and the
 * Code 128C code kind. It prints the ticket with the global barcode scaling, then ends the job.
 */
#include "guest/issuing/IssuedTicketPrinting.h"

#include "guest/GuestSettings.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/TicketLayouts.h"

bool PrintIssuedTicket(CTicketPrinter& printer, const IssuedTicketPrint& ticket) {
    if (!printer.BeginJob("Ticket"))
        return false;
    const CTicketPrintTexts texts("Jegypénztár", ticket.titleRows[0], ticket.titleRows[1],
                                  ticket.titleRows[2], "", nullptr, kCodeKindCode128C);
    const TicketPlacement placement{ticket.framed ? kTicketRollWidthMm : 0, 0, 0, ticket.framed};
    PrintGuestTicket(&printer, texts, ticket.notes, ticket.codeText, ticket.groupName, g_barcodeScaling,
                     std::nullopt, placement);
    printer.EndJob();
    return true;
}
