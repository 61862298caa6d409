/*
 * Builds the SQL texts for bonus stickers: the code lookup, the plain and the replayable insert
 * into `bonustickets`, and the print event. Both inserts share one column list and one value list,
 * so the row stored here and the row the audit replays carry the same fields. Every text taken
 * from the order is escaped before it joins a statement.
 */
#include "guest/bonus/BonusStickerStatements.h"

#include "common/SqlText.h"

#include <cstdio>

namespace {

std::string Quoted(const std::string& text) {
    return "'" + EscapeSqlString(text) + "'";
}

// The values follow kInsertInto's column order: code, the server's NOW() as creation time, the
// name as creator, units, expiry, server. The units go in quoted, like the texts.
std::string InsertedValues(const BonusStickerOrder& order, const std::string& codeText) {
    return Quoted(codeText) + ", NOW(), " + Quoted(order.name) + ", '" + std::to_string(order.units) + "', " +
           Quoted(order.expiryText) + ", " + Quoted(order.serverName);
}

constexpr const char* kInsertInto = "INSERT INTO `bonustickets` (`barcode`, `creationTime`, `creator`, "
                                    "`unitsToGive`, `validTo`, `server`) ";

} // namespace

std::string BonusStickerCodeText(std::uint32_t code) {
    char text[16];
    // Zero-padded to ten digits, so 42 gives "0000000042"; the largest 32-bit value has ten digits
    // and fits the buffer.
    std::snprintf(text, sizeof text, "%010u", code);
    return text;
}

std::string BonusStickerCodeLookup(std::uint32_t code) {
    return "SELECT `barcode` FROM `bonustickets` WHERE `barcode`='" + BonusStickerCodeText(code) +
           "' LIMIT 1";
}

std::string BonusStickerInsert(const BonusStickerOrder& order, const std::string& codeText) {
    return std::string(kInsertInto) + "VALUES (" + InsertedValues(order, codeText) + ")";
}

std::string BonusStickerReplayableInsert(const BonusStickerOrder& order, const std::string& codeText) {
    // An INSERT ... SELECT with no FROM: the one row is added only when the WHERE holds, that is
    // when the server name is empty or equals the target database's configured login name;
    // otherwise nothing is inserted.
    return std::string(kInsertInto) + "SELECT " + InsertedValues(order, codeText) + " WHERE " +
           Quoted(order.serverName) +
           " IN ('', (SELECT `value` FROM `config` WHERE `name`='centerServerLoginName' LIMIT 1))";
}

std::string BonusStickerPrintEvent(const std::string& printedBy, const BonusStickerOrder& order,
                                   std::uint32_t printedQuantity) {
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(kBonusStickersPrintedEvent) + "', 'Nyomtatta: " + EscapeSqlString(printedBy) +
           "; Előfizető neve: " + EscapeSqlString(order.name) +
           "; Mennyiség: " + std::to_string(printedQuantity) +
           " db; Egységek: " + std::to_string(order.units) +
           "; Érvényesség: " + EscapeSqlString(order.expiryText) +
           "; Szerver: " + EscapeSqlString(order.serverDisplayText) + ";')";
}
