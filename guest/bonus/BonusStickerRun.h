#pragma once

#include "guest/bonus/BonusStickerCodes.h"

#include <cstdint>
#include <string>

class CTicketPrinter;
class ISqlSession;
struct BonusStickerOrder;
struct BonusStickerSheet;

// How a print run ended.
struct BonusStickerRunResult {
    // The run did not start: no name, quantity 0, no server, a sheet without cells or no printer.
    bool started = false;
    // Stickers registered and drawn.
    std::uint32_t printed = 0;
    // Stickers whose row the server refused: none of them was drawn.
    std::uint32_t refused = 0;
    // No free code could be had; the stickers after it were not printed.
    bool codesRanOut = false;
};

// Prints one page of stickers for the order, each in its calibrated cell, on the session's open
// slot: a fresh code, its `bonustickets` row and the row's audit, and only then the sticker, so that
// no sticker goes out that the server does not know. Event 38 records the stickers printed. The
// printer opens its own job.
BonusStickerRunResult PrintBonusStickerRun(ISqlSession& session, CTicketPrinter& printer,
                                           const BonusStickerSheet& sheet, const BonusStickerOrder& order,
                                           const std::string& printedBy, const BonusCodeSource& codes);

// What the operator is told after the run; empty when everything ordered was printed.
std::string BonusStickerRunMessage(const BonusStickerOrder& order, const BonusStickerRunResult& result);
