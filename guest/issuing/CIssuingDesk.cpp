#include "guest/issuing/CIssuingDesk.h"

#include "guest/CGuestInfoDlg.h"
#include "guest/GuestSettings.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/TicketLayouts.h"
#include "platform/qt/IMessageBox.h"

namespace {

constexpr const char* kCaption = "KorvantaClient";
constexpr float kFramedWidthMm = 80;

} // namespace

void CIssuingDesk::Tell(const std::string& text, bool warning) {
    plat::ShowMessage(m_parent, text, kCaption, plat::MessageButtons::Ok,
                      warning ? plat::MessageIcon::Warning : plat::MessageIcon::None);
}

bool CIssuingDesk::AskShowActivatedTicket(const std::string& question) {
    return plat::ShowMessage(m_parent, question, kCaption, plat::MessageButtons::YesNo,
                             plat::MessageIcon::Question, 1) == plat::MessageAnswer::Yes;
}

void CIssuingDesk::ShowTicketForCard(std::uint32_t code) {
    if (g_guestInfoDlg != nullptr)
        g_guestInfoDlg->ShowTicketForCard(code);
}

bool CIssuingDesk::PrintTicket(const IssuedTicketPrint& ticket) {
    if (!g_ticketPrinter.BeginJob("Ticket"))
        return false;
    const CTicketPrintTexts texts("Jegypénztár", ticket.titleRows[0], ticket.titleRows[1],
                                  ticket.titleRows[2], "", nullptr, kCodeKindCode128C);
    const TicketPlacement placement{ticket.framed ? kFramedWidthMm : 0, 0, 0, ticket.framed};
    PrintGuestTicket(&g_ticketPrinter, texts, ticket.notes, ticket.codeText, ticket.groupName,
                     g_barcodeScaling, std::nullopt, placement);
    g_ticketPrinter.EndJob();
    return true;
}
