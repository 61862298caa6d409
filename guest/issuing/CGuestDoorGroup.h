#pragma once

#include <cstdint>
#include <string>

// One guest door group as the ticket issuing panel offers it.
struct CGuestDoorGroup {
    std::uint32_t id = 0;
    std::string name; // made unique within the loaded list
    std::uint32_t unitPrice = 0;
    std::uint32_t baseUnits = 0; // 0: sold without time (an item)
    std::uint32_t maxUnits = 0;
    std::uint32_t baseDiscount = 0; // percent of the discount step starting at 0 minutes
    std::uint32_t minGroupMembers = 0;
    std::uint32_t validDays = 0;
    std::uint32_t accessCount = 0; // entries a ticket allows, 0 = unlimited
    std::uint32_t defaultProgram = 0;
    bool discountItem = false;
    bool ticketPrinting = false;

    bool operator==(const CGuestDoorGroup&) const = default;
};
