#pragma once

#include <string>
#include <string_view>

// The printed bonus stickers, oldest first (no filter).
std::string BuildBonusStickersSelect();
std::string BuildBonusStickerDelete(const std::string& barcode);
std::string BuildBonusStickerValidToUpdate(const std::string& validTo, const std::string& barcode);
// The guard of the sticker a change is sent for (see RowGuard.h).
std::string BuildBonusStickerGuard(const std::string& barcode);

// A validity end the server stores as typed: "YYYY-MM-DD HH:MM:SS" of a real date and time. Any other
// text would become the zero date on the server without a word.
bool IsValidityEndText(std::string_view text);
