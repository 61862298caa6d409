#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The settings and group values the price note of a printed ticket depends on.
struct PriceNoteInputs {
    std::uint32_t price = 0;
    std::string currency;
    std::string taxText;
    std::uint32_t baseUnits = 0;
    std::uint32_t maxUnits = 0;
    std::uint32_t accessCount = 0;
    int timeUnitInMins = 0;
    bool setValidityToBaseTimeOnArriving = false;
    bool arrivingByEnteringIntoAnyArea = false;
    std::string validTo;
};
// The price, the tax and, for a group sold with time, the validity and the entries.
std::string TicketPriceNote(const PriceNoteInputs& inputs);

// The tax rate as printed: the number without trailing zeros, then "%"; empty without a rate.
std::string TaxRateText(const std::string& rate);

// The users row of a printed ticket: one-way tickets ("egyutas" in the group name) allow one entry,
// return tickets ("retúr", in any case) two; those and disposable ones are counted (mode 3).
struct TicketUserAccess {
    int accessMode = 1;
    int entriesLeft = 0;
    bool operator==(const TicketUserAccess&) const = default;
};
TicketUserAccess TicketUserAccessFor(std::string_view groupName, bool disposableTickets);
