#pragma once

#include "guest/printing/CTicketBodyTexts.h"

#include <array>
#include <cstdint>
#include <string>

// One guest ticket to print: the title rows, the three notes, the code (empty: none) and the group.
struct IssuedTicketPrint {
    std::array<std::string, 3> titleRows;
    CTicketBodyTexts notes;
    std::string codeText;
    std::string groupName;
    // 80 mm wide with a full frame (Ctrl and Shift held at the click); else page width, corner marks.
    bool framed = false;
};

// What the barcode issuing asks of the panel and the program: the operator's boxes, the ticket
// printer and the guest payment panel. Tests answer it from a script.
class IIssuingDesk {
public:
    virtual ~IIssuingDesk() = default;
    virtual void Tell(const std::string& text, bool warning) = 0;
    // "Already activated": Yes shows the code's ticket in the guest payment panel.
    virtual bool AskShowActivatedTicket(const std::string& question) = 0;
    // False when no ticket was shown (no panel open, or the code leads to none).
    virtual bool ShowTicketForCard(std::uint32_t code) = 0;
    // False when no print job could be opened (the operator has been told): nothing was printed.
    virtual bool PrintTicket(const IssuedTicketPrint& ticket) = 0;
};
