#pragma once

#include "guest/bonus/BonusDayLog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ISqlSession;

// The terminal's settings, from the user's settings store.
struct BonusTerminalSettings {
    // Grant exactly the time units the car stayed beyond its paid and free time.
    bool calculateUnits = false;
    // Units per grant otherwise.
    std::uint32_t units = 1;
    // Grants a ticket may get from one issuer on one day.
    std::uint32_t perDay = 10;
    // The scanner's serial device; empty for none.
    std::string scannerDevice;
};

// Reads the settings and writes them back, so that they stand in the store for the operator to edit.
BonusTerminalSettings ReadBonusTerminalSettings();

// Status texts of the terminal.
inline constexpr const char* kBonusNoConnection = "Nem sikerült kapcsolódni a szerverhez!";
inline constexpr const char* kBonusNoSlot =
    "A szerver kapcsolat létrejött, de az adatbázis nem nyitható meg (CONNECT)!";
inline constexpr const char* kBonusQueryFailed = "Nem sikerült az SQL parancs végrehajtása (QUERY)!";
inline constexpr const char* kBonusUnknownTicket = "*** Ismeretlen jegy";
inline constexpr const char* kBonusNotEntitled = "*** Nem jogosult további kedvezményre";
inline constexpr const char* kBonusNotATicketNumber = "*** Érvénytelen jegyszám (legfeljebb 10 számjegy)";

// A parking ticket's number: one to ten digits and nothing else.
bool IsBonusTicketNumber(std::string_view typed);
// A typed or scanned ticket number padded on the left with '0' to ten characters.
std::string PadBonusTicketNumber(std::string_view typed);
// The time units to grant for an overstay given as a fraction of units: rounded up, 0 when the car is
// still within its time.
std::uint32_t OverstayUnitsToGrant(double overstay);
// "Bónusz megadva (Hátralévő idő: <time left>)": the time left up to its fraction of a second, or
// "lejárt" when it is already over.
std::string BonusGrantedStatus(std::string_view timeLeft);

// What one ticket number came to: the status line and, when the server answered, the day list's row
// (which is also the day log's record).
struct BonusTicketOutcome {
    std::string status;
    std::optional<BonusLogRecord> row;
};

// Grants bonus time to parking tickets on the session's slot, at most `perDay` times per ticket,
// issuer and day, and logs every answer of the server in the day log.
class BonusTerminal {
public:
    BonusTerminal(ISqlSession& session, BonusTerminalSettings settings, std::string issuer, BonusDayLog log)
        : m_session(session), m_settings(std::move(settings)), m_issuer(std::move(issuer)),
          m_log(std::move(log)) {}

    // Nothing for an empty number.
    std::optional<BonusTicketOutcome> ProcessTicket(std::string_view typed);

    const std::string& Issuer() const { return m_issuer; }
    const BonusTerminalSettings& Settings() const { return m_settings; }

private:
    BonusTicketOutcome Process(const std::string& number);
    std::uint32_t UnitsToGrant(const std::string& number);
    BonusTicketOutcome Logged(std::string status, BonusLogRecord record);

    ISqlSession& m_session;
    BonusTerminalSettings m_settings;
    std::string m_issuer;
    BonusDayLog m_log;
};
