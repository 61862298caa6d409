/*
 * Tests how a door's node, channel, bus and extra values pack into one 32-bit id, how that id
 * reads back and shows as text, and the device type name table.
 */
#include "common/DoorAddress.h"

#include "common/DeviceTypeNames.h"

#include <gtest/gtest.h>

namespace {

TEST(DoorAddress, PacksEveryFieldAtItsLimits) {
    struct Case {
        unsigned node, channel, bus, extra;
        std::uint32_t packed;
        unsigned expectNode, expectChannel, expectBus, expectExtra;
    };
    // The rows fix the layout: node in bits 0-7, the channel's lowest bit in bit 8 and its upper
    // three bits in 19-21, bus in 9-18, extra in 22-31. For 5, 9, 3, 0 the id is 5 + 256 + (3 << 9
    // = 1536) + (4 << 19 = 2,097,152) = 2,098,949.
    const Case cases[] = {
        {5, 9, 3, 0, 2'098'949, 5, 9, 3, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {255, 0, 0, 0, 0xFF, 255, 0, 0, 0},
        {0, 1, 0, 0, 0x100, 0, 1, 0, 0},
        {0, 15, 0, 0, 0x100 | (7u << 19), 0, 15, 0, 0},
        {0, 14, 0, 0, 7u << 19, 0, 14, 0, 0},
        {0, 0, 1023, 0, 1023u << 9, 0, 0, 1023, 0},
        {0, 0, 0, 1023, 1023u << 22, 0, 0, 0, 1023},
        {255, 15, 1023, 1023, 0xFFFFFFFFu, 255, 15, 1023, 1023},
        {256, 16, 1024, 1024, 0, 0, 0, 0, 0}, // each value cut to its width
        {257, 17, 1025, 1025, PackDoorId(1, 1, 1, 1), 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const std::uint32_t id = PackDoorId(c.node, c.channel, c.bus, c.extra);
        EXPECT_EQ(id, c.packed) << c.node << "/" << c.channel << "/" << c.bus << "/" << c.extra;
        EXPECT_EQ(GetDoorNode(id), c.expectNode);
        EXPECT_EQ(GetDoorChannel(id), c.expectChannel);
        EXPECT_EQ(GetDoorBus(id), c.expectBus);
        EXPECT_EQ(GetDoorExtra(id), c.expectExtra);
    }
}

TEST(DoorAddress, TextShowsBusNodeAndChannel) {
    // Bus, node and channel are padded to four, three and two digits; a door name follows after
    // one space.
    EXPECT_EQ(FormatDoorAddress(PackDoorId(5, 9, 3, 0)), "[0003/005/09]");
    EXPECT_EQ(FormatDoorText(PackDoorId(255, 15, 1023, 7), "Főbejárat"), "[1023/255/15] Főbejárat");
}

TEST(DeviceTypeNames, CoversTheTableAndNothingElse) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{0, "???"},
                          {1, ""},
                          {2, "Soyal AR-721H"},
                          {6, "KORVANTA TQB-31"},
                          {7, ""},
                          {10, "SQL Terminal"},
                          {24, "Barrier camera"},
                          {36, "Korvanta LIN Controller"},
                          {37, ""},
                          {-1, ""},
                          {1000, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(GetDeviceTypeName(c.code), c.name) << c.code;
    // Every code from 2 to 36 except 7 must have a name.
    for (int code = 2; code <= 36; ++code) {
        if (code != 7) {
            EXPECT_FALSE(GetDeviceTypeName(code).empty()) << code;
        }
    }
}

} // namespace
