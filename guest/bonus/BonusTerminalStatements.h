#pragma once

#include <cstdint>
#include <string>

// The bonus terminal's statements on a parking ticket. The ticket number and the issuer are texts
// from outside (a scanner, the command line) and are escaped wherever they enter a statement.

inline constexpr std::uint32_t kBonusGrantedEvent = 36;

// The server's time and the ticket's free units ("NULL" when there is no such ticket).
std::string BonusTicketLookup(const std::string& ticketNumber);
// The grants this ticket has had from this issuer today. The note's fields are matched whole, with
// their delimiters, so that issuer "A" does not count the grants of "AB".
std::string BonusGrantsToday(const std::string& issuer, const std::string& ticketNumber);
// The time units the car has stayed beyond its paid and free time, as a fraction.
std::string BonusOverstayUnits(const std::string& ticketNumber);
// Arrival, the end of the free time with `grantedUnits` more, and the time left until then.
std::string BonusDiscountEnd(std::uint32_t grantedUnits, const std::string& ticketNumber);
// The ticket's new free units, written with a decimal point.
std::string BonusFreeUnitsUpdate(double freeUnits, const std::string& ticketNumber);
// Event 36: "Jegy száma: <n>; Kiállító: <issuer>; Egységek: <u>".
std::string BonusGrantEvent(const std::string& ticketNumber, const std::string& issuer, std::uint32_t units);
