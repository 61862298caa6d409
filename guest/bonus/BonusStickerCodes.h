#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class ISqlSession;

// A sticker code is worth free parking, so nobody may guess one: 31 bits from the cryptographic
// generator with bit 31 set, so that every code prints as ten digits from 2147483648 up.
// Nothing when the generator gives nothing.
std::optional<std::uint32_t> DrawBonusStickerCode();
using BonusCodeSource = std::function<std::optional<std::uint32_t>()>;

// How many codes are drawn and looked up before the search gives up: a lookup that keeps failing
// (or a table that is nearly full) ends the print run instead of holding the window forever.
inline constexpr int kBonusCodeAttempts = 20;

// A fresh code that no sticker in `bonustickets` has, looked up on the session's open slot. Nothing
// when no free code was found within the attempts, or the source gave none.
std::optional<std::uint32_t> GenerateUniqueBonusBarcode(ISqlSession& session, const BonusCodeSource& source);
