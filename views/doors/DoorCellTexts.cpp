/*
 * Turns stored door values into the cell texts of the doors view, and reads some of them back. It
 * covers device types from the type code and door address, entries of fixed choice lists by
 * position, card code bit depths, and the printer tape types, which arrive as one ';'-separated
 * setting. The functions keep no state.
 */
#include "views/doors/DoorCellTexts.h"

#include "common/DeviceTypeNames.h"
#include "common/DoorAddress.h"
#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"

#include <algorithm>

namespace {

constexpr int kControllerType = 24;
constexpr int kRelayBoardType = 25;
constexpr std::int32_t kWiegand26 = 24;
constexpr std::int32_t kWiegand34 = 32;

} // namespace

const std::array<std::string, 4> kEmergencyChoices = {"[0] Nem nyit", "[1] Ajtórelé", "[2] Riasztás kimenet",
                                                      "[3] Ajtórelé és riasztás kimenet"};
const std::array<std::string, 3> kInputLineChoices = {"[0] Nincs tiltás", "[1] Tiltás, ha a bemenet nyitott",
                                                      "[2] Tiltás, ha a bemenet zárt"};
const std::array<std::string, 2> kAntiPassBackChoices = {"- Tiltva", "+ Engedélyezve"};
const std::array<std::string, 2> kSensorPolarityChoices = {"[0] Alapban zárt (NC)",
                                                           "[1] Alapban nyitott (NO)"};
const std::vector<std::string> kDefaultTapeTypes = {"10000 (30 mm átmérő)", "18000 (40 mm átmérő)",
                                                    "25000 (44 mm átmérő)", "30000 (50 mm átmérő)",
                                                    "46000 (60 mm átmérő)", "50000 (62 mm átmérő)"};

std::string DeviceTypeText(int type, std::uint32_t doorId) {
    const std::string name = GetDeviceTypeName(type);
    const unsigned node = GetDoorNode(doorId);
    if (type == kControllerType)
        return name + " [ID: " + std::to_string(node + 2 * GetDoorBus(doorId)) + "]";
    if (type == kRelayBoardType)
        return name + " [" + (node <= 4 ? "IN/OUT" : "OUT") + " CH" + std::to_string(node) + "]";
    return (GetDoorChannel(doorId) & 1u) != 0 ? "<wiegand>" : name;
}

std::string PositionalText(const std::string* entries, std::size_t count, std::uint32_t value) {
    return value < count ? entries[value] : std::string();
}

std::string BitDepthText(std::int32_t depth) {
    // An unset 0 and a 40 both show the Wiegand 34 entry, while 16 gives an empty text.
    if (depth == 0 || depth >= kWiegand34)
        return "32 (Wiegand 34)";
    return depth == kWiegand26 ? "24 (Wiegand 26)" : std::string();
}

std::int32_t ReadBitDepth(std::string_view text) {
    // The 32 entry reads back as 32, even when it was shown for a stored 0 or 40.
    return plat::LeadingInt32(text.substr(0, text.find(' ')));
}

std::vector<std::string> BitDepthChoices() {
    std::vector<std::string> choices;
    for (std::int32_t depth = 1; depth <= kWiegand34; ++depth)
        choices.push_back(BitDepthText(depth));
    return choices;
}

std::vector<std::string> ParseTapeTypes(std::string_view value) {
    std::vector<std::string> types;
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        const std::string_view piece = value.substr(0, end);
        // "a;b;;c" gives a and b only, and a trailing ';' adds nothing.
        if (piece.empty())
            break;
        types.emplace_back(piece);
        if (end == std::string_view::npos)
            break;
        value.remove_prefix(end + 1);
    }
    return types;
}

std::string TapeDigits(std::string_view text) {
    // A cell that starts with a blank or a letter gives an empty string.
    const auto end = std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
    return std::string(text.begin(), end);
}
