#pragma once

#include <cstdint>
#include <string>

// One guest of the shown ticket, as read from its `guests` row and its door group's guest price,
// with the fee arithmetic on it. A copy: nothing here is written back to the server.
//
// Amounts are whole currency units in signed 32 bits and every division truncates toward zero, so a
// discount item (negative unit price) gets the mirror image of the fee of the same positive item.
struct CGuestFeeRow {
    std::uint32_t guestId = 0;
    std::uint32_t userId = 0;
    // "name (card code)".
    std::string displayName;
    // 0 when the guest was removed from the ticket.
    std::uint32_t doorGroupId = 0;
    std::string doorGroupName;
    // Server date-time texts; empty while the guest has not arrived or left yet.
    std::string arrived;
    std::string leaved;
    std::int32_t elapsedMinutes = 0;
    // Negative for a discount item.
    std::int32_t unitPrice = 0;
    std::int32_t baseUnits = 0;
    std::int32_t maxUnits = 0;
    std::uint32_t minGroupMembers = 0;
    // The group's discount from the first minute on; both fees use it.
    std::int32_t baseDiscountPercent = 0;
    // The group's discount step the stay has reached; shown only, no fee uses it.
    std::int32_t reachedDiscountPercent = 0;
    // A payment of the ticket is with the server and not booked yet (the same for every guest).
    bool basePaymentPending = false;
    bool basePaid = false;
    bool overPaymentPending = false;
    bool overPaid = false;
    // Extra discount granted to this guest.
    std::int32_t extraDiscountPercent = 0;
    std::int32_t timeUnitMinutes = 60;
    std::int32_t leavingDelayMinutes = 0;
    std::string userValidTo;
    std::uint32_t numAccessRights = 0;
    std::uint32_t programId = 0;
    std::string programName;
    // A printed ticket or armband rather than a card.
    bool isTicket = false;

    // Base units as charged: an item without time units still costs one unit.
    std::int32_t ChargedBaseUnits() const { return baseUnits == 0 ? 1 : baseUnits; }
    std::int32_t BasePrice() const;
    std::int32_t BaseFee() const;
    // Time units of the stay beyond the base time, once the leaving delay has passed, up to the
    // group's maximum.
    std::int32_t OverBaseUnits() const;
    std::int32_t OverBasePrice() const;
    // Discounted by the base discount, not the reached one.
    std::int32_t OverBaseFee() const;

    std::string BasePaymentStateText() const;
    std::string OverBasePaymentStateText() const;
};
