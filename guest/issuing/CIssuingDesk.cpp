/*
 * Carries out the issuing desk's requests for a panel: notices and a yes-or-no question as message
 * boxes over the parent widget, showing a card's ticket through the guest panel, and printing
 * through the shared ticket printer.
 */
#include "guest/issuing/CIssuingDesk.h"

#include "guest/issuing/IGuestPanelLink.h"
#include "guest/issuing/IssuedTicketPrinting.h"
#include "guest/printing/CTicketPrinter.h"
#include "platform/qt/IMessageBox.h"

namespace {

constexpr const char* kCaption = "KorvantaClient";

} // namespace

void CIssuingDesk::Tell(const std::string& text, bool warning) {
    plat::ShowMessage(m_parent, text, kCaption, plat::MessageButtons::Ok,
                      warning ? plat::MessageIcon::Warning : plat::MessageIcon::None);
}

// Any answer but Yes counts as no.
bool CIssuingDesk::AskShowActivatedTicket(const std::string& question) {
    return plat::ShowMessage(m_parent, question, kCaption, plat::MessageButtons::YesNo,
                             plat::MessageIcon::Question, 1) == plat::MessageAnswer::Yes;
}

bool CIssuingDesk::ShowTicketForCard(std::uint32_t code) {
    // False when no guest panel is open.
    return m_guestPanel != nullptr && m_guestPanel->ShowTicketForCard(code);
}

bool CIssuingDesk::PrintTicket(const IssuedTicketPrint& ticket) {
    return PrintIssuedTicket(g_ticketPrinter, ticket);
}
