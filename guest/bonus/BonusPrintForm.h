#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the sticker dialogs decide without widgets: the print request's checks and defaults, and the
// calibration's usage guide.

// The first entry of the server list: the stickers belong to no server in particular.
inline constexpr const char* kAllServersText = "[Összes szerver]";

inline constexpr const char* kBonusNoNameMessage = "Nem adott meg nevet!";
inline constexpr const char* kBonusConfirmPrintQuestion = "Biztosan kinyomtatja a matricákat?";
// "Egyszerre maximum <capacity> db címke nyomtatható!"
std::string BonusTooManyMessage(int capacity);

enum class BonusPrintCheck { kOk, kNoName, kTooMany };
// A request may not be nameless nor ask for more stickers than one sheet holds; 0 passes (and
// prints nothing).
BonusPrintCheck CheckBonusPrintRequest(std::string_view trimmedName, std::uint32_t quantity, int capacity);

// The name as entered, without blanks at either end.
std::string TrimBonusName(std::string_view typed);

// The calibration's step-by-step guide, as its message box shows it.
std::string BonusStickerUsageGuide();
