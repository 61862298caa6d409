/*
 * Draws sticker codes and looks for one the server has not issued yet. Each candidate is drawn
 * from a given source and looked up in `bonustickets` on a session the caller has already opened.
 */
#include "guest/bonus/BonusStickerCodes.h"

#include "common/SecureRandom.h"
#include "guest/bonus/BonusStickerStatements.h"
#include "views/frame/ISqlSession.h"

namespace {

constexpr std::uint32_t kCodeTopBit = 0x80000000u;

} // namespace

std::optional<std::uint32_t> DrawBonusStickerCode() {
    const std::optional<std::uint32_t> random = SecureRandomUint32();
    if (!random)
        return std::nullopt;
    return *random | kCodeTopBit;
}

std::optional<std::uint32_t> GenerateUniqueBonusBarcode(ISqlSession& session, const BonusCodeSource& source) {
    for (int attempt = 0; attempt < kBonusCodeAttempts; ++attempt) {
        const std::optional<std::uint32_t> drawn = source();
        if (!drawn)
            return std::nullopt;
        // The top bit is forced here as well, so a source that yields small numbers still gives
        // ten-digit codes: a drawn 5 becomes 2147483653. An empty draw ends the search at once,
        // without using up the remaining attempts.
        const std::uint32_t code = *drawn | kCodeTopBit;
        bool taken = false;
        // A failed lookup proves nothing: draw again.
        if (session.Read(BonusStickerCodeLookup(code), [&](const ResultRow&) { taken = true; }) ==
                ISqlSession::ReadResult::kRead &&
            !taken)
            return code;
    }
    return std::nullopt;
}
