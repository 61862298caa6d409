#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ICardDesk;
class ISqlSession;

// What an issuer door (a door with `guestEntry` > 0) is programmed with: the server registers the next
// card presented there with these data.
struct IssuerDoorVisit {
    std::string plate; // normalised
    std::uint32_t targetFirm = 0;
    std::uint32_t targetPerson = 0;
};

struct IssuerDoorSettings {
    std::uint32_t doorId = 0;
    std::uint32_t groupId = 0;
    std::string name;
    std::string note;
    std::string validFrom; // "yyyy-MM-dd HH:mm:ss"
    std::string validTo;
    // The ticket desk writes its program; the registration panel leaves the door's as it is.
    std::optional<std::uint32_t> programId;
    // Only the registration panel writes the visitor's plate and host.
    std::optional<IssuerDoorVisit> visit;
    // A ticket is being built: the card joins the newest row that door registered.
    bool ticketBeingBuilt = false;
};

inline constexpr const char* kHoldCardMessage = "Tartson egy vendégkártyát a vendégkártya kiadóhoz!";
inline constexpr const char* kHoldCardCaption = "Vendégkártya regisztráció...";
inline constexpr const char* kIssuerResetMessage = "A vendégkártya kiadó alaphelyzetbe állt!";

// Opens the session for the card statements; false, and the operator told why, when it cannot.
bool OpenCardSession(ISqlSession& session, ICardDesk& desk);

std::string IssuerDoorProgramStatement(const IssuerDoorSettings& settings);
// The door's guest fields back to nothing registered; its plate and host stay as they were.
std::string IssuerDoorResetStatement(std::uint32_t doorId);

// Writes the settings into the door on the session's slot, with the audit row, and tells the operator
// to hold a card to the door. True when the door was programmed.
bool ProgramIssuerDoor(ISqlSession& session, ICardDesk& desk, const IssuerDoorSettings& settings);
// Resets the door's guest fields, with the audit row. True when the door was reset.
bool ResetIssuerDoor(ISqlSession& session, ICardDesk& desk, std::uint32_t doorId);
