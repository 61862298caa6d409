/*
 * Grants bonus free time to a parking ticket. ProcessTicket checks the typed or scanned text, pads
 * it to ten digits and hands it to Process. Process opens the session, looks the ticket up, counts
 * today's grants from this issuer, works out the units and the discount end, and, when entitled,
 * stores the new free units and the grant event in one transaction. Unknown tickets, refusals and
 * grants are appended to the day log through Logged; connection and query failures return only a
 * status, with no row.
 */
#include "guest/bonus/BonusTerminal.h"

#include "common/StoredValues.h"
#include "guest/bonus/BonusTerminalStatements.h"
#include "platform/core/NumberText.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlTransaction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::size_t kTicketNumberLength = 10;

// Reads a statement's first row into `first` (left empty when there is none); false when the
// statement failed.
bool ReadFirstRow(ISqlSession& session, const std::string& statement, ResultRow& first) {
    // Only the first row is copied; `seen` keeps later rows from overwriting it.
    bool seen = false;
    return session.Read(statement, [&](const ResultRow& row) {
        if (!seen)
            first = row;
        seen = true;
    }) == ISqlSession::ReadResult::kRead;
}

// "%d" of a number of units, truncated.
std::string WholeUnitsText(double units) {
    // NaN has no int32 value, so it prints "0". Other values are clamped to the int32 range before
    // truncation: 3.9 gives "3", -2.5 gives "-2".
    if (std::isnan(units))
        return "0";
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return std::to_string(static_cast<std::int32_t>(std::clamp(units, kLow, kHigh)));
}

std::string UpToFraction(std::string_view text) {
    // With no '.', find gives npos and the whole text is kept; "01:23:45.000000" gives "01:23:45".
    return std::string(text.substr(0, text.find('.')));
}

} // namespace

BonusTerminalSettings ReadBonusTerminalSettings() {
    BonusTerminalSettings settings;
    settings.calculateUnits = ReadStoredOrDefault(stored::kCalculateBonusUnits) != 0;
    settings.units = ReadStoredOrDefault(stored::kBonusUnits);
    settings.perDay = ReadStoredOrDefault(stored::kBonusPerDay);
    settings.scannerDevice = ReadStoredOrDefault(stored::kBonusBarcodeScannerDevice);
    WriteStored(stored::kCalculateBonusUnits, settings.calculateUnits ? 1 : 0);
    WriteStored(stored::kBonusUnits, settings.units);
    WriteStored(stored::kBonusPerDay, settings.perDay);
    WriteStored(stored::kBonusBarcodeScannerDevice, settings.scannerDevice);
    return settings;
}

std::string PadBonusTicketNumber(std::string_view typed) {
    std::string number(typed);
    // Texts of ten or more characters are returned unchanged; "123" becomes "0000000123".
    if (number.size() < kTicketNumberLength)
        number.insert(0, kTicketNumberLength - number.size(), '0');
    return number;
}

std::uint32_t OverstayUnitsToGrant(double overstay) {
    // Written as `!(overstay > 0)` so that NaN also gives 0, which `overstay <= 0` would let
    // through.
    if (!(overstay > 0))
        return 0;
    const double whole = std::ceil(overstay);
    // Rounded up, so 2.1 gives 3. Values at or above the largest uint32 saturate rather than being
    // cast out of range.
    return whole >= std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                              : static_cast<std::uint32_t>(whole);
}

std::string BonusGrantedStatus(std::string_view timeLeft) {
    const std::string left = UpToFraction(timeLeft);
    // A leading '-' comes from a negative time difference, meaning the free time is already over.
    return "Bónusz megadva (Hátralévő idő: " +
           (!left.empty() && left.front() == '-' ? std::string("lejárt") : left) + ")";
}

bool IsBonusTicketNumber(std::string_view typed) {
    // Only ASCII '0' to '9' pass, whatever the locale.
    return !typed.empty() && typed.size() <= kTicketNumberLength &&
           std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<BonusTicketOutcome> BonusTerminal::ProcessTicket(std::string_view typed) {
    if (typed.empty())
        return std::nullopt;
    // A scanned line is outside input: only a ticket number reaches the statements and the day log,
    // whose fields a ';' would shift.
    if (!IsBonusTicketNumber(typed))
        return BonusTicketOutcome{kBonusNotATicketNumber, std::nullopt};
    return Process(PadBonusTicketNumber(typed));
}

BonusTicketOutcome BonusTerminal::Process(const std::string& number) {
    switch (m_session.Open()) {
    case ISqlSession::OpenResult::kNoConnection:
        return {kBonusNoConnection, std::nullopt};
    case ISqlSession::OpenResult::kNoSlot:
        return {kBonusNoSlot, std::nullopt};
    case ISqlSession::OpenResult::kOpen:
        break;
    }
    // From here on, every return closes the session.
    SqlSessionCloser closer(m_session);

    ResultRow ticket;
    // A failed read, or a read that returned no row, counts as a query failure.
    if (!ReadFirstRow(m_session, BonusTicketLookup(number), ticket) || ticket.FieldCount() == 0)
        return {kBonusQueryFailed, std::nullopt};
    const std::string serverTime = ticket.Text(0);
    // The subselect yields NULL when no ticket has this barcode. The row still carries the server
    // time, which goes into the logged record.
    if (ticket.FieldCount() < 2 || ticket.Text(1) == "NULL")
        return Logged(kBonusUnknownTicket, {serverTime, number, kBonusUnknownTicket, "", "", "", ""});
    const double existingUnits = plat::LeadingDouble(ticket.Text(1));

    ResultRow grants;
    if (!ReadFirstRow(m_session, BonusGrantsToday(m_issuer, number), grants))
        return {kBonusQueryFailed, std::nullopt};
    const std::uint32_t units = UnitsToGrant(number);
    // COUNT(*) of today's grant events: with perDay 10, a ticket with 9 grants is entitled and one
    // with 10 is not.
    const bool entitled = grants.Unsigned(0) < m_settings.perDay;

    ResultRow end;
    // A refused ticket asks for 0 more units, so the logged discount end is the current one.
    if (!ReadFirstRow(m_session, BonusDiscountEnd(entitled ? units : 0, number), end))
        return {kBonusQueryFailed, std::nullopt};
    const std::string arrival = end.Text(0);
    const std::string discountEnd = end.Text(1);
    const std::string existing = WholeUnitsText(existingUnits);

    if (!entitled)
        return Logged(kBonusNotEntitled,
                      {serverTime, number, kBonusNotEntitled, arrival, existing, "0", discountEnd});
    // Only a grant the server took is reported as one, and only with its event, which the day's limit
    // counts: the units and the event are stored together or not at all.
    SqlTransaction transaction(m_session);
    // The new value adds to the existing units, so 2.5 existing plus 3 gives 5.5. Any failing step
    // returns a query failure and logs nothing.
    if (!transaction.Begin() ||
        !m_session.Execute(BonusFreeUnitsUpdate(static_cast<double>(units) + existingUnits, number)) ||
        !m_session.Execute(BonusGrantEvent(number, m_issuer, units)) || !transaction.Commit())
        return {kBonusQueryFailed, std::nullopt};
    const std::string unitsText = std::to_string(units);
    // Column 2 is the time left until the new discount end.
    return Logged(BonusGrantedStatus(end.Text(2)), {serverTime, number, unitsText + " egység bónusz megadva",
                                                    arrival, existing, unitsText, discountEnd});
}

std::uint32_t BonusTerminal::UnitsToGrant(const std::string& number) {
    if (!m_settings.calculateUnits)
        return m_settings.units;
    ResultRow overstay;
    // Without an answer the fixed units are granted.
    if (!ReadFirstRow(m_session, BonusOverstayUnits(number), overstay) || overstay.FieldCount() < 2)
        return m_settings.units;
    // The second column is the overstay in units; 1.25 grants 2.
    return OverstayUnitsToGrant(plat::LeadingDouble(overstay.Text(1)));
}

BonusTicketOutcome BonusTerminal::Logged(std::string status, BonusLogRecord record) {
    // The record is appended to the log before it is moved into the outcome.
    m_log.Append(record);
    return {std::move(status), std::move(record)};
}
