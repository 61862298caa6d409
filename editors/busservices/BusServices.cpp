/*
 * Moves bus services between the `busservices` table, list cells and SQL statements.
 * LoadBusServices reads the table through a session, and BusServiceCells turns each service into
 * its seven cells. CardCodeAfterEdit keeps the card code and its two 16-bit halves in step after
 * one of them is edited. BusServiceStatements builds the delete, update and insert statements and
 * the error texts that the flagged-list saving runs for each changed row.
 */
#include "editors/busservices/BusServices.h"

#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kHalfMask = 0xFFFFu;
constexpr int kHalfBits = 16;

// The number plat::LeadingUint32 reads from the cell, capped at 0xFFFF; a cell reading 70000 gives
// 65535.
std::uint32_t Half(std::string_view cell) {
    return std::min(plat::LeadingUint32(cell), kHalfMask);
}

// Capacity and card code are written as the numbers they read as, whatever the cell holds.
std::string Values(const ListRow& row, const char* separator) {
    const std::string names[] = {"`name`", "`capacity`", "`note`", "`cardCode`"};
    const std::string values[] = {QuotedText(row.Text(kBusNameColumn)),
                                  std::to_string(plat::LeadingUint32(row.Text(kBusCapacityColumn))),
                                  QuotedText(row.Text(kBusNoteColumn)),
                                  std::to_string(plat::LeadingUint32(row.Text(kBusCardCodeColumn)))};
    // With a separator the pairs read as `name`=value for SET; without one, only the values in
    // column order for VALUES.
    std::string text;
    for (std::size_t index = 0; index < 4; ++index) {
        if (index > 0)
            text += ", ";
        text += separator != nullptr ? names[index] + separator + values[index] : values[index];
    }
    return text;
}

} // namespace

std::string BusServicesStatement() {
    return "SELECT `id`, `name`, `capacity`, `note`, `cardCode` FROM `busservices` ORDER BY `id`";
}

std::vector<BusService> LoadBusServices(ISqlSession& session) {
    std::vector<BusService> services;
    // A session that does not open gives an empty list, the same as an empty table.
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return services;
    // Closes the opened session whichever way the function leaves.
    const SqlSessionCloser closer(session);
    session.Read(BusServicesStatement(), [&services](const ResultRow& row) {
        // Result columns map by position to the SELECT: id, name, capacity, note, cardCode.
        services.push_back({row.Unsigned(0), row.Text(1), row.Text(2), row.Text(3), row.Unsigned(4)});
    });
    return services;
}

// Example: card code 196612 (0x00030004) gives the cells "196612", "3" and "4" in columns 4 to 6.
std::vector<std::string> BusServiceCells(const BusService& service) {
    return {IdText(service.id),
            service.name,
            service.capacity,
            service.note,
            std::to_string(service.cardCode),
            std::to_string(service.cardCode >> kHalfBits),
            std::to_string(service.cardCode & kHalfMask)};
}

std::optional<std::uint32_t> CardCodeAfterEdit(int column, std::string_view cardCodeCell,
                                               std::string_view editedCell) {
    // For the card-code column itself the code is simply read back, so the cell is rewritten as
    // the number it reads as.
    const std::uint32_t cardCode = plat::LeadingUint32(cardCodeCell);
    switch (column) {
    case kBusCardCodeColumn:
        return cardCode;
    case kBusHighHalfColumn:
        // Example: card code 196612 (halves 3 and 4) with 7 typed in the high half gives 7·65536 +
        // 4 = 458756.
        return (cardCode & kHalfMask) | (Half(editedCell) << kHalfBits);
    case kBusLowHalfColumn:
        // Example: card code 196612 with 9 typed in the low half gives 3·65536 + 9 = 196617.
        return (cardCode & ~kHalfMask) | Half(editedCell);
    default:
        return std::nullopt;
    }
}

std::uint32_t BusServiceStatements::RecordId(const ListRow& row) const {
    return ReadRecordId(row.Text(kBusIdColumn));
}

std::string BusServiceStatements::DeleteStatement(const ListRow& /*row*/, std::uint32_t id) const {
    return "DELETE FROM `busservices` WHERE `id`=" + std::to_string(id);
}

std::string BusServiceStatements::UpdateStatement(const ListRow& row, std::uint32_t id) const {
    return "UPDATE `busservices` SET " + Values(row, "=") + " WHERE `id`=" + std::to_string(id);
}

std::string BusServiceStatements::InsertStatement(const ListRow& row) const {
    return "INSERT INTO `busservices` (`name`, `capacity`, `note`, `cardCode`) VALUES (" +
           Values(row, nullptr) + ")";
}

std::string BusServiceStatements::ErrorText(const ListRow& row, RowChangeKind kind) const {
    // Delete and update name the record's id read from the id cell; insert and forget both get the
    // general new-record text.
    const std::uint32_t id = RecordId(row);
    switch (kind) {
    case RowChangeKind::kDelete:
        return "Hiba történt a(z) " + IdText(id) + " azonosítójú rekord törlése közben (QUERY)!";
    case RowChangeKind::kUpdate:
        return "Hiba történt a(z) " + IdText(id) + " azonosítójú rekord módosítása közben (QUERY)!";
    case RowChangeKind::kInsert:
    case RowChangeKind::kForget:
        break;
    }
    return "Hiba történt egy új rekord hozzáadása közben (QUERY)!";
}
