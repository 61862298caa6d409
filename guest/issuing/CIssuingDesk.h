#pragma once

#include "guest/issuing/IIssuingDesk.h"

class QWidget;

// The program's desk: message boxes over the panel, the guest payment panel and the ticket printer.
class CIssuingDesk final : public IIssuingDesk {
public:
    explicit CIssuingDesk(QWidget* parent) : m_parent(parent) {}

    void Tell(const std::string& text, bool warning) override;
    bool AskShowActivatedTicket(const std::string& question) override;
    void ShowTicketForCard(std::uint32_t code) override;
    bool PrintTicket(const IssuedTicketPrint& ticket) override;

private:
    QWidget* m_parent;
};
