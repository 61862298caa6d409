#pragma once

#include <cstdint>
#include <string>

// What one print run issues: whose stickers, how many, what each is worth and until when, for which
// server.
struct BonusStickerOrder {
    std::string name; // the subscriber's name printed on every sticker, trimmed
    std::uint32_t quantity = 0;
    std::uint32_t units = 0; // free time units each sticker grants
    std::string expiryText;  // "%u-%02u-%02u %02u:%02u:%02u"
    std::string serverName;  // the owning server's login name, empty for all servers
    std::string serverDisplayText;
};

// The server accounts a sticker may belong to, in name order.
inline constexpr const char* kBonusServerAccountsStatement =
    "select `name` from `installers` where `rightTemplateId`=0 order by `name`";

// "%010u": the printed and stored form of a sticker code.
std::string BonusStickerCodeText(std::uint32_t code);

// Whether a code is taken already.
std::string BonusStickerCodeLookup(std::uint32_t code);

// The sticker's row.
std::string BonusStickerInsert(const BonusStickerOrder& order, const std::string& codeText);
// The form of the insert that the audit records: replayed on another database, it adds the sticker
// only where the sticker's server is empty or that database's own `centerServerLoginName`.
std::string BonusStickerReplayableInsert(const BonusStickerOrder& order, const std::string& codeText);

// Event 38: who printed how many stickers of the order.
std::string BonusStickerPrintEvent(const std::string& printedBy, const BonusStickerOrder& order,
                                   std::uint32_t printedQuantity);
inline constexpr std::uint32_t kBonusStickersPrintedEvent = 38;
