/*
 * Converts user fields between stored numbers and the texts of list cells: sex, access mode, the
 * two halves of a card code, presence, choice digits, Bluetooth range and the override area entry.
 */
#include "views/users/UserCellTexts.h"

#include "common/TextFormat.h"
#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"

#include <algorithm>

namespace {

// "[0000000000]" and at least one more character: the shortest choice entry with an id.
constexpr std::size_t kShortestIdEntry = 11;
// A Bluetooth range above this value is read as this value.
constexpr std::uint32_t kLargestBluetoothRange = 100;

} // namespace

// 1 gives the male text and 2 the female text. Any other value gives one space.
std::string SexText(std::uint32_t sex, const std::string& male, const std::string& female) {
    if (sex == 1)
        return male;
    if (sex == 2)
        return female;
    return " ";
}

// The reverse of SexText, after trimming: blank gives 0, the exact male text gives 1, and any
// other text gives 2.
std::uint32_t ReadSex(std::string_view cell, const std::string& male) {
    const std::string sex = Trimmed(cell);
    if (sex.empty())
        return 0;
    return sex == male ? 1 : 2;
}

std::string AccessModeText(std::uint32_t mode, const std::vector<std::string>& modes) {
    if (modes.empty())
        return {};
    // A mode past the end shows as the last entry; with three modes, mode 7 shows modes[2].
    return modes[std::min<std::size_t>(mode, modes.size() - 1)];
}

// The upper 16 bits as a decimal number. Example: 0x12345 gives "1", and CardCodeLowHalf gives
// "9029".
std::string CardCodeHighHalf(std::uint32_t cardCode) {
    return std::to_string(cardCode >> 16);
}

std::string CardCodeLowHalf(std::uint32_t cardCode) {
    return std::to_string(cardCode & 0xFFFFu);
}

// Area 0 means outside every area and is shown with id 0 and the outside text.
std::string PresenceText(std::uint32_t areaId, const std::string& areaName, const std::string& outside) {
    return areaId == 0 ? IdReferenceText(0, outside) : IdReferenceText(areaId, areaName);
}

std::uint32_t ReadChoiceDigit(std::string_view cell, std::uint32_t empty) {
    // An empty cell gives the caller's default.
    return cell.empty() ? empty : ParseUnsignedAt(cell, 1, 1);
}

std::uint32_t ReadBluetoothRange(std::string_view cell) {
    // Example: "250" gives 100.
    return std::min(plat::LeadingUint32(cell), kLargestBluetoothRange);
}

std::optional<std::uint32_t> ReadOverrideArea(std::string_view cell) {
    // A cell shorter than the shortest id entry, such as an empty cell or a bare name, names no
    // area. Longer cells give whatever ReadIdReference returns.
    if (cell.size() < kShortestIdEntry)
        return std::nullopt;
    return ReadIdReference(cell);
}
