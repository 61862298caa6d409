#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ISqlSession;
class QWidget;

// The visitor registered by licence plate, without a card, as the registration panel read it; the
// plate is already normalised and the note extended.
struct PlateGuest {
    std::uint32_t groupId = 0;
    std::string validFrom; // "yyyy-MM-dd HH:mm:ss"
    std::string validTo;
    std::string name;
    std::string plate;
    std::string note;
    std::uint32_t targetFirm = 0;
    std::uint32_t targetPerson = 0;
};

// The plate of the newest stored parking ticket with the barcode, normalised; none when there is no
// such ticket or the server could not be asked (nothing is shown).
std::optional<std::string> LookUpParkingTicketPlate(ISqlSession& session, const std::string& barcode);

// Takes the plate from every user holding it: inactive holders silently, active ones after the
// operator agreed to the list of them. True when the plate may be used.
bool ReleasePlateFromOtherUsers(QWidget* parent, ISqlSession& session, const std::string& plate);

// Removes the used parking ticket; nothing happens for an empty barcode.
void DeleteParkingTicket(QWidget* parent, ISqlSession& session, const std::string& barcode);

// Gives the plate to a free plate-only guest user (the one whose validity ended first) or to a new
// one, parks the vehicle in the group's area and records the visit (a `guests` row of its own and
// event 65). The plate must have been released first. True when the visit was recorded.
bool RegisterGuestByPlate(QWidget* parent, ISqlSession& session, const PlateGuest& guest);
