#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CGuestFeeRow;
class ICardDesk;
class ISqlSession;

// Guest cards, tags and bracelets handed out at the ticket desk: a `users` row with `guest` > 0 and
// `isTicket` 0, issued while its newest `guests` row has a door group.

// The card number of edit 1014: 'ö' read as '0', then an unsigned 32-bit decimal; anything else
// (letters, a number too big) reads as 0, which no card has.
std::uint32_t ParseCardNumber(std::string_view text);

// One click of the card issue button, as the panel shows it.
struct GuestCardRequest {
    std::uint32_t issuerDoor = 0; // 0: the card number typed (or typed by a reader in HID mode)
    std::uint32_t groupId = 0;    // 0: none chosen
    std::string name;
    std::string note;
    std::string validFrom; // "yyyy-MM-dd HH:mm:ss"
    std::string validTo;
    std::uint32_t programId = 0;
    std::string cardText; // edit 1014
};

inline constexpr const char* kEnterCardNumberMessage = "Adjon meg egy kártyaszámot!";
inline constexpr const char* kCardNotFoundMessage =
    "A kártyaszám nem szerepel az adatbázisban\nvagy nem vendég típusú!";
inline constexpr const char* kCodeOfTicketMessage = "A kód nem kártyához, hanem jegyhez tartozik!";
inline constexpr const char* kCardOnTicketMessage = "A kártya már szerepel az aktiuális tétellistán!";
inline constexpr const char* kCardStillActiveQuestion =
    "A kártya még aktív.\nKívánja visszavenni, majd újra kiadni?";
inline constexpr const char* kCardOnTicketTakeBackMessage =
    "A kártya szerepel az aktiuális tétellistán!\nKérem használja a \"Kijelöltek törlése\" gombot!";
inline constexpr const char* kCardFreeMessage = "A kártya jelenleg is kiadható,\nnem igényel visszavételt.";
inline constexpr const char* kCardTakenBackMessage =
    "A kártya visszévétele sikeresen megtörtént,\nújra kiadható.";

// Issues a card: with an issuer door the door is programmed for the next card presented there (the
// typed number is ignored); else the typed card is issued at once into the ticket being built
// (`chainTail`, its newest `guests` row, moves to the card's row). `ticketRows` are the rows of the
// ticket shown in the guest payment panel. True when the card edit is to be emptied.
bool IssueGuestCard(const GuestCardRequest& request, const std::vector<CGuestFeeRow>& ticketRows,
                    ISqlSession& session, ICardDesk& desk, std::uint32_t& chainTail);

// Takes the typed card back so that it can be issued again. True when it was taken back (the card
// edit is to be emptied).
bool TakeBackGuestCard(std::string_view cardText, const std::vector<CGuestFeeRow>& ticketRows,
                       ISqlSession& session, ICardDesk& desk);
