#pragma once

#include "common/SystemTime.h"
#include "guest/printing/CTicketBodyTexts.h"
#include "guest/printing/CTicketLayoutFrame.h"
#include "guest/printing/CTicketPrintTexts.h"

#include <optional>
#include <string_view>

class CTicketPrinter;

// The tickets: each draws on the printer's open job and returns the layout's bottom in whole
// millimetres, or 0, drawing nothing, when given no printer or one without an open job. Without a
// print time the local time now is printed.

// The guest ticket of an issued barcode ticket or armband: its code (when the code text is not
// empty; the box scaled by `barcodeScaling`), the title rows, the time, the notes, the heading, the
// ticket text (the door group's name), the logo and the maker's footer. The height includes one
// margin below the ticket.
int PrintGuestTicket(CTicketPrinter* printer, const CTicketPrintTexts& texts, const CTicketBodyTexts& notes,
                     std::string_view codeText, std::string_view ticketText, float barcodeScaling,
                     const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement);

// A parking ticket with its code, the name text and the car park's tariff notice.
int PrintParkingTicket(CTicketPrinter* printer, const CTicketPrintTexts& texts, std::string_view codeText,
                       std::string_view nameText, const std::optional<SYSTEMTIME>& printTime,
                       const TicketPlacement& placement);

// An entry ticket with its code and the name text.
int PrintEntryTicket(CTicketPrinter* printer, const CTicketPrintTexts& texts, std::string_view codeText,
                     std::string_view nameText, const std::optional<SYSTEMTIME>& printTime,
                     const TicketPlacement& placement);
