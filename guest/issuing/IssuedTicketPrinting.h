#pragma once

#include "guest/issuing/IIssuingDesk.h"

class CTicketPrinter;

// Prints one issued guest ticket as a job named "Ticket". False when no job could be opened (the
// printer has told the operator): nothing was printed.
bool PrintIssuedTicket(CTicketPrinter& printer, const IssuedTicketPrint& ticket);
