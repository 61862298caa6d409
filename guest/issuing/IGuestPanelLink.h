#pragma once

#include <cstdint>

// What the issuing panels ask of the guest payment panel, which stands above them and is handed in
// by the window that owns both: the last guest of the chain it keeps, and a card's ticket shown in it.
class IGuestPanelLink {
public:
    virtual ~IGuestPanelLink() = default;

    virtual std::uint32_t LastGuestId() const = 0;
    virtual void SetLastGuestId(std::uint32_t guestId) = 0;
    // False when the card leads to no ticket.
    virtual bool ShowTicketForCard(std::uint32_t cardCode) = 0;
};
