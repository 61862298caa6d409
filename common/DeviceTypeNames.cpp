/*
 * Maps a node's device type code to its display name by using the code as an index into a fixed
 * table, and gives an empty text for codes outside that table.
 */
#include "common/DeviceTypeNames.h"

#include <array>

std::string GetDeviceTypeName(int code) {
    static constexpr std::array<const char*, 37> kNames = {
        "???",
        "",
        "Soyal AR-721H",
        "Soyal AR-727H",
        "Soyal AR-716E",
        "Soyal AR-829E",
        "KORVANTA TQB-31",
        "",
        "Roger PR302",
        "YLI YA-82DK-T",
        "SQL Terminal",
        "SOREX WirelessKey",
        "Korvanta GR-Wxx",
        "EuroProx PSR-110",
        "Soyal AR-401RO16",
        "Soyal Network Reader",
        "Korvanta PD-51",
        "Korvanta Parking Entry",
        "Korvanta Parking Exit",
        "Korvanta Parking Automat",
        "Hanvon FaceID",
        "Korvanta HN-7x",
        "Geovision IO-BOX",
        "Korvanta GR-W63",
        "Barrier camera",
        "Korvanta NBKQ IO",
        "Korvanta ZF-80",
        "Korvanta ZF-81",
        "Korvanta ZF-82",
        "Korvanta ZF-83",
        "Korvanta ZF-84",
        "Soyal AR-725E",
        "Cryptex CR200xIP",
        "Korvanta PD-52",
        "Korvanta Info Panel",
        "Korvanta Bonus Terminal",
        "Korvanta LIN Controller",
    };
    // The range check runs on the signed code before the cast, so a negative code cannot wrap into
    // a huge index.
    if (code < 0 || code >= static_cast<int>(kNames.size()))
        return {};
    return kNames[static_cast<std::size_t>(code)];
}
