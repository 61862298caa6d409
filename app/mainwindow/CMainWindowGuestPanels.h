#pragma once

#include "views/events/IEventGuestPanels.h"

// The main window's guest panels as the event list sees them. Installed at start-up, removed when the
// window goes.
class CMainWindowGuestPanels final : public IEventGuestPanels {
public:
    // A guest's event pops the payment panel up while it is hidden and the ticket panel is shown.
    bool MayPopUpPayment() const override;
    void RestartPaymentRefresh() override;
    // The newest row of the ticket being built, which the ticket panel extends.
    std::uint32_t LastTicketGuestId() const override;
};
