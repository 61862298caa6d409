#pragma once

#include <string>

// The three notes of a guest ticket.
struct CTicketBodyTexts {
    std::string topNote;    // the server's description
    std::string priceNote;  // price, tax and validity
    std::string customNote; // the door group's own ticket text
};
