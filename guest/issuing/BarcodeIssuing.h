#pragma once

#include "guest/issuing/CGuestDoorGroup.h"
#include "guest/issuing/GuestTicketCodes.h"

#include <array>
#include <cstdint>
#include <string>

class IIssuingDesk;
class ISqlSession;

// What one click of the issue button works with, as the panel shows it.
struct BarcodeIssueRequest {
    const CGuestDoorGroup* group = nullptr; // the chosen group; none stops the issue
    std::string firstText;                  // edit 1070: first code, or the quantity
    std::string secondText;                 // edit 1072: the number of codes
    bool quantityMode = true;               // edit 1072 hidden
    bool ticketPrintingMode = false;
    std::string validFrom; // "yyyy-MM-dd HH:mm:ss"
    std::string validTo;
    std::string guestName;
    std::string guestNote;
    std::uint32_t programId = 0;
    std::array<std::string, 3> titleRows;
    std::string currency;
    bool framed = false;
};

struct BarcodeIssueOutcome {
    int issued = 0;          // guests rows written
    bool clearEdits = false; // the two number edits are emptied
    // An activated code's ticket was shown in the guest payment panel, which now holds its chain.
    bool ticketShown = false;
};

inline constexpr const char* kTicketNotPrintedMessage =
    "A jegy nem nyomtatható ki, ezért nem került kiadásra!\nA további jegyek kiadása elmaradt.";
inline constexpr const char* kPrintedWithoutRowMessage =
    "Az alábbi jegyek kinyomtatásra kerültek, de a szerver nem rögzítette őket: nincs csoportjuk és nem "
    "kerültek a befizetendők közé. Vegye vissza őket a vendégtől, vagy adja ki újra!\n";
inline constexpr const char* kPrintedItemWithoutCode = "(vonalkód nélküli tétel)";
inline constexpr const char* kCodeNotFoundMessage =
    "A vonalkód nem szerepel az adatbázisban\nvagy nem vendég típusú!";
inline constexpr const char* kCodeOfCardMessage = "A kód nem jegyhez, hanem kártyához tartozik!";
inline constexpr const char* kAlreadyActivatedQuestion =
    "A vonalkód már aktiválva van/volt!\n\nKívánja megjeleníteni a hozzá\ntartozó csoportos befizetést?";

// Issues the items of one click on the session's slot, each a `guests` row linked to `chainTail` (the
// newest row of the ticket being built), which then moves to it. Refusals come before any write.
BarcodeIssueOutcome IssueBarcodes(const BarcodeIssueRequest& request, ISqlSession& session,
                                  IIssuingDesk& desk, std::uint32_t& chainTail,
                                  const TicketCodeSource& codes = DrawTicketCode);
