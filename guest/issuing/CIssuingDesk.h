#pragma once

#include "guest/issuing/IIssuingDesk.h"

class IGuestPanelLink;
class QWidget;

// The program's desk: message boxes over the panel, the guest payment panel (when one is open) and the
// ticket printer.
class CIssuingDesk final : public IIssuingDesk {
public:
    CIssuingDesk(QWidget* parent, IGuestPanelLink* guestPanel) : m_parent(parent), m_guestPanel(guestPanel) {}

    void Tell(const std::string& text, bool warning) override;
    bool AskShowActivatedTicket(const std::string& question) override;
    bool ShowTicketForCard(std::uint32_t code) override;
    bool PrintTicket(const IssuedTicketPrint& ticket) override;

private:
    QWidget* m_parent;
    IGuestPanelLink* m_guestPanel;
};
