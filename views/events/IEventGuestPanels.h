#pragma once

#include <array>
#include <cstdint>

// What the event list asks of the ticket-desk panels (the ticket issuing, guest card and guest
// payment panels), which views/ may not reach itself: the main window installs its own at start-up;
// until then, and in tests, the null panels answer (no issuer door, nothing shown or closed).
class IEventGuestPanels {
public:
    virtual ~IEventGuestPanels() = default;
    // The door chosen as issuer door in the ticket issuing and the guest card panel (0: none).
    virtual std::array<std::uint32_t, 2> IssuerDoors() const { return {0, 0}; }
    // The guest card panel's registration prompt closes: the guest passed the issuer door.
    virtual void CloseGuestCardPrompt() {}
    // The payment panel may pop up for a guest's event: it is hidden and the ticket panel is shown.
    virtual bool MayPopUpPayment() const { return false; }
    // The guest whose ticket the ticket panel showed last (0: none).
    virtual std::uint32_t LastTicketGuestId() const { return 0; }
    // Guest rows arrived and none popped the payment panel up: its refresh starts its count again.
    virtual void RestartPaymentRefresh() {}
};

IEventGuestPanels& EventGuestPanels();
// Installs the panels for the process (nullptr restores the null ones). Not owned.
void SetEventGuestPanels(IEventGuestPanels* panels);
