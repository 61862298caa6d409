// The controllers' byte formats, checked against vectors worked out by hand from the formats.
#include "app/download/CBusInfo.h"
#include "app/download/CControllerClient.h"
#include "app/download/ControllerFamily.h"
#include "app/download/ControllerFrames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame is "QRX", a zero byte, the address, the command and the payload length, then the payload
// and two check bytes. In the first vector the XOR of the 7 header bytes is 0x5C. The sum byte is
// the low byte of the header sum 0x102 plus that XOR: 0x102 + 0x5C = 0x15E, so 0x5E.
TEST(DeviceFrames, GoldenFrames) {
    // A frame without payload is 9 bytes; its check bytes cover the 7 header bytes.
    EXPECT_EQ(BuildDeviceFrame(5, kFrameCommandFollowUp, {}),
              (Bytes{0x51, 0x52, 0x58, 0x00, 0x05, 0x02, 0x00, 0x5C, 0x5E}));

    ChannelAccess access{};
    access[0] = 1;
    access[2] = 3;
    access[15] = 9; // never sent in a 16-byte payload
    // The 16-byte payload is the user, access[0..3], the card and the PIN, with user, card and PIN
    // each as 4 little-endian bytes. User 300 gives 2C 01 00 00, card (2 << 16) | 1013 = 0x203F5
    // gives F5 03 02 00, PIN 12345 = 0x3039 gives 39 30 00 00, and the access bytes give 01 00 03
    // 00.
    const Bytes shortPayload = BuildUserPayload(300, access, (2u << 16) | 1013, 12345, 16);
    EXPECT_EQ(BuildDeviceFrame(6, kFrameCommandWriteUser, shortPayload),
              (Bytes{0x51, 0x52, 0x58, 0x00, 0x06, 0x10, 0x10, 0x2C, 0x01, 0x00, 0x00, 0x01, 0x00,
                     0x03, 0x00, 0xF5, 0x03, 0x02, 0x00, 0x39, 0x30, 0x00, 0x00, 0x8F, 0x44}));

    // With a 28-byte payload the same 16 bytes come first and access[4..15] follow the PIN as 12
    // more bytes: 01 02 03 04, seven zeros, then 02. The length byte reads 0x1C.
    const ChannelAccess all{4, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 2};
    EXPECT_EQ(BuildDeviceFrame(12, kFrameCommandWriteUser, BuildUserPayload(7, all, 0x00ABCDEF, 987654, 28)),
              (Bytes{0x51, 0x52, 0x58, 0x00, 0x0C, 0x10, 0x1C, 0x07, 0x00, 0x00, 0x00, 0x04, 0x00,
                     0x00, 0x00, 0xEF, 0xCD, 0xAB, 0x00, 0x06, 0x12, 0x0F, 0x00, 0x01, 0x02, 0x03,
                     0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xCC, 0xA4}));

    // A clearing payload keeps only the user number, little-endian, and zeroes every other byte at
    // either payload length.
    EXPECT_EQ(BuildDeviceFrame(6, kFrameCommandWriteUser, BuildClearingPayload(300, 16)),
              (Bytes{0x51, 0x52, 0x58, 0x00, 0x06, 0x10, 0x10, 0x2C, 0x01, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0xBE}));
    EXPECT_EQ(BuildClearingPayload(300, 28), (Bytes{0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The largest payload still fits; one byte more is refused.
    std::vector<std::uint8_t> out(300);
    // The pointer form writes into out and returns the frame length, or 0 when it refuses. 257 is
    // the 9 bytes of header and checks plus kMaxDeviceFramePayload.
    const Bytes largest(kMaxDeviceFramePayload, 0x11);
    EXPECT_EQ(BuildDeviceFrame(out.data(), 0, 1, 16, largest.data(), largest.size()), 257u);
    EXPECT_EQ(BuildDeviceFrame(out.data(), 0, 1, 16, largest.data(), largest.size() + 1), 0u);
}

TEST(DeviceFrames, ReplyCheckRefusesEachFault) {
    const Bytes good = BuildDeviceFrame(5, kFrameCommandWriteUser, {});
    // The lambda returns true when CheckDeviceFrameReply refuses the reply. It narrows the length
    // to 8 bits, which is why a 256-byte reply arrives as length 0 in the last case.
    const auto refused = [](Bytes reply, std::size_t length) {
        return CheckDeviceFrameReply(reply.data(), static_cast<std::uint8_t>(length));
    };
    EXPECT_FALSE(refused(good, good.size())) << "a well-formed reply is taken";
    const Bytes withPayload = BuildDeviceFrame(5, kFrameCommandWriteUser, {1, 2, 3});
    EXPECT_FALSE(refused(withPayload, withPayload.size()));

    struct Case {
        const char* reason;
        Bytes reply;
        std::size_t length;
    };
    // Each faulty reply is the good 9-byte frame with a single byte changed, so only that one
    // fault can cause the refusal.
    Bytes notQrx = good;
    notQrx[2] = 'Y';
    Bytes longer = good;
    longer[6] = 1; // says one payload byte, has none
    Bytes badXor = good;
    // Bytes 7 and 8 are the XOR and sum check bytes, so each flip breaks exactly one of the two
    // checks.
    badXor[7] ^= 0x01;
    Bytes badSum = good;
    badSum[8] ^= 0x80;
    // A reply must be longer than 8 bytes, so 9, a frame with no payload, is the shortest one
    // taken.
    const std::vector<Case> cases = {
        {"8 bytes or less", good, 8},
        {"not QRX", notQrx, good.size()},
        {"shorter than its length byte says", longer, longer.size()},
        {"XOR byte", badXor, badXor.size()},
        {"sum byte", badSum, badSum.size()},
        {"the device's refusal", BuildDeviceFrame(5, kFrameCommandRefused, {}), 9},
        {"256 bytes read as 0", Bytes(256, 0x51), 256},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(refused(c.reply, c.length)) << c.reason;
}

// In these cases four exact (orMask, andMask) pairs carry a rule, 0/2, 0/1, 3/0 and 0/3, and they
// map to frame values 1 to 4. Every other pair falls back to 0 and no door bit. That includes a
// mix such as 2/1 and a rule pair with an extra high bit such as 0x100/2.
TEST(AccessValues, EachFamilyReadsTheRulePair) {
    struct Case {
        std::uint32_t orMask, andMask;
        std::uint8_t frame;
        ReaderAccess shortData, longData;
        bool doorBit;
    };
    // The long-data value is 0x18 plus 64 times the short-data code: 1 → 0x58, 2 → 0x98, 3 → 0xD8,
    // no rule → 0x18. The short-data flag is set only for the pair 0/1.
    const std::vector<Case> cases = {
        {0, 2, 1, {1, false}, {0x58, false}, true},  {0, 1, 2, {2, true}, {0x98, true}, true},
        {3, 0, 3, {2, false}, {0x98, false}, true},  {0, 3, 4, {3, false}, {0xD8, false}, true},
        {0, 0, 0, {0, false}, {0x18, false}, false}, // no rule
        {2, 0, 0, {0, false}, {0x18, false}, false}, {6, 0, 0, {0, false}, {0x18, false}, false},
        {2, 1, 0, {0, false}, {0x18, false}, false}, {0x100, 2, 0, {0, false}, {0x18, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.orMask) + "/" + std::to_string(c.andMask));
        EXPECT_EQ(FrameAccessValue(c.orMask, c.andMask), c.frame);
        EXPECT_EQ(ShortDataAccess(c.orMask, c.andMask), c.shortData);
        EXPECT_EQ(LongDataAccess(c.orMask, c.andMask), c.longData);
        EXPECT_EQ(PacketDoorBitSet(c.orMask, c.andMask), c.doorBit);
    }
}

TEST(NodeCommandData, GoldenData) {
    const std::uint32_t card = (2u << 16) | 1013;
    // Short node data is big-endian: the user as 2 bytes (01 2C), the card as 4 (00 02 03 F5), the
    // PIN as 2 (30 39), the access code, then a zero byte.
    EXPECT_EQ(BuildShortNodeData(300, card, 12345, ShortDataAccess(0, 2)),
              (Bytes{0x01, 0x2C, 0x00, 0x02, 0x03, 0xF5, 0x30, 0x39, 0x01, 0x00}));
    // PIN only: the card goes as 0; only the PIN's low 16 bits travel.
    EXPECT_EQ(BuildShortNodeData(300, card, 0x70000 + 12345, ShortDataAccess(0, 1)),
              (Bytes{0x01, 0x2C, 0, 0, 0, 0, 0x30, 0x39, 0x02, 0x00}));
    EXPECT_EQ(BuildShortNodeClearing(300), (Bytes{0x01, 0x2C, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The 27-byte long form carries 300 as 01 2C at bytes 1-2, the card big-endian at 7-10 and the
    // PIN as 4 big-endian bytes at 11-14. The access value is at byte 15. Bytes 16-26 are the same
    // in the data and the clearing form.
    EXPECT_EQ(BuildLongNodeData(300, card, 12345, LongDataAccess(0, 2)),
              (Bytes{0x01, 0x01, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xF5, 0x00, 0x00, 0x30,
                     0x39, 0x58, 0x80, 0xFF, 0xFF, 0x63, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    Bytes pinOnly = BuildLongNodeData(300, card, 12345, LongDataAccess(0, 1));
    EXPECT_EQ(Bytes(pinOnly.begin() + 7, pinOnly.begin() + 11), (Bytes{0, 0, 0, 0})) << "card sent as 0";
    // Pair 0/1 is short code 2, so the long value is 0x18 + 2 × 64 = 0x98.
    EXPECT_EQ(pinOnly[15], 0x98);
    // Clearing keeps the user and writes 0x18, the no-rule access value, at byte 15.
    EXPECT_EQ(BuildLongNodeClearing(300),
              (Bytes{0x01, 0x01, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x18, 0x80, 0xFF, 0xFF, 0x63, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));

    // The fourth byte decides: 0x04 is accepted and 0x05 refused. A length too short to reach that
    // byte is refused whatever the bytes hold.
    const std::uint8_t accepted[] = {0x7E, 0x04, 0x05, 0x04};
    const std::uint8_t refused[] = {0x7E, 0x04, 0x05, 0x05};
    EXPECT_TRUE(IsNodeReplyAccepted(accepted, 4));
    EXPECT_FALSE(IsNodeReplyAccepted(refused, 4));
    EXPECT_FALSE(IsNodeReplyAccepted(accepted, 3)) << "a reply shorter than its checked byte";
    EXPECT_FALSE(IsNodeReplyAccepted(accepted, 0));
}

TEST(ControllerPackets, GoldenPacketsAndCrc) {
    const std::string check = "123456789";
    // "123456789" is the customary CRC check string, so the expected 0xBB3D pins down which CRC-16
    // variant Crc16 computes.
    EXPECT_EQ(CControllerClient::Crc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
              0xBB3D);
    // PackDate is (year − 2000) << 9 | month << 5 | day. For 2009-01-01 that is 9·512 + 32 + 1 =
    // 0x1221. For 2099-12-31 it is 0xC600 + 0x180 + 0x1F = 0xC79F.
    EXPECT_EQ(CControllerClient::PackDate(2009, 1, 1), 0x1221);
    EXPECT_EQ(CControllerClient::PackDate(2099, 12, 31), 0xC79F);

    CControllerClient client(0x12345678);
    client.SetCard(0x0004012C, 0x00ABCDEF);
    client.SetDoorBits(0x0D);
    // The controller id 0x12345678 goes little-endian at bytes 12-15, and bytes 2 and 3 change
    // from packet to packet as the CRC.
    const Bytes prepare = client.BuildPacket(CControllerClient::kPrepare);
    EXPECT_EQ(prepare, (Bytes{0x20, 0x10, 0x43, 0x63, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                              0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The card 0x0004012C sits little-endian at bytes 20-23 and the PIN 0xABCDEF at 29-31. The two
    // packed dates, 0x1221 and 0xC79F, follow at 32-35. Door bits 0x0D, binary 1101, spread one
    // bit per byte over 36-39 as 01 00 01 01, lowest bit first.
    const Bytes card = client.BuildPacket(CControllerClient::kWriteCard);
    EXPECT_EQ(card,
              (Bytes{0x23, 0x20, 0x18, 0xD3, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34,
                     0x12, 0x00, 0x00, 0x02, 0x00, 0x2C, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0xEF,
                     0xCD, 0xAB, 0x21, 0x12, 0x9F, 0xC7, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00}));
    // The no-doors packet keeps the card and dates. It sends 0x20 instead of 0xA0 at byte 28, no
    // PIN, and all four door bytes as 0.
    const Bytes noDoors = client.BuildPacket(CControllerClient::kCardNoDoors);
    EXPECT_EQ(noDoors,
              (Bytes{0x23, 0x20, 0x7D, 0xC5, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34,
                     0x12, 0x00, 0x00, 0x02, 0x00, 0x2C, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00,
                     0x00, 0x00, 0x21, 0x12, 0x9F, 0xC7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // The two card packets of one card differ only in byte 28, the PIN, the door bits and the CRC.
    for (std::size_t index = 0; index < card.size(); ++index) {
        // Bytes 2-3 are the CRC, 28-31 hold byte 28 and the PIN, and 36-39 are the door bytes.
        const bool mayDiffer =
            index == 2 || index == 3 || (index >= 28 && index <= 31) || (index >= 36 && index <= 39);
        if (!mayDiffer) {
            EXPECT_EQ(card[index], noDoors[index]) << "byte " << index;
        }
    }
    // A packet kind BuildPacket doesn't handle yields an empty vector rather than a partial
    // packet.
    EXPECT_TRUE(client.BuildPacket(4).empty());

    // The stored CRC at bytes 2-3 must match the packet's contents, so flipping one bit of the PIN
    // makes the check fail.
    EXPECT_TRUE(CControllerClient::CheckPacketCrc(card.data(), card.size()));
    Bytes flipped = card;
    flipped[30] ^= 0x04;
    EXPECT_FALSE(CControllerClient::CheckPacketCrc(flipped.data(), flipped.size()));
    EXPECT_EQ(flipped[2], card[2]) << "the check leaves the packet as it was";
    // Three bytes can't even hold the CRC field at bytes 2-3 and are refused. Four zero bytes are
    // accepted.
    EXPECT_FALSE(CControllerClient::CheckPacketCrc(card.data(), 3));
    const std::uint8_t fourZeros[] = {0, 0, 0, 0};
    EXPECT_TRUE(CControllerClient::CheckPacketCrc(fourZeros, 4));
}

// Lays out a raw bus record. The name starts at byte 0, the kind is at 256, the controller id is
// little-endian at 754-757 and the present flag is at 772. SetNodeType fills the node types from
// byte 774.
std::array<std::uint8_t, CBusInfo::kRecordSize> BusRecord(const std::string& name, std::uint8_t kind,
                                                          std::uint32_t controllerId, bool present) {
    std::array<std::uint8_t, CBusInfo::kRecordSize> record{};
    std::copy(name.begin(), name.end(), record.begin());
    record[256] = kind;
    for (int index = 0; index < 4; ++index)
        record[754 + static_cast<std::size_t>(index)] =
            static_cast<std::uint8_t>(controllerId >> (8 * index));
    record[772] = present ? 1 : 0;
    return record;
}

// Node n's type is a little-endian 16-bit value at 774 + 2n. Node 255 therefore ends at byte 1285,
// so the record must be at least 1286 bytes.
void SetNodeType(std::array<std::uint8_t, CBusInfo::kRecordSize>& record, unsigned node, std::int16_t type) {
    record[774 + 2 * node] = static_cast<std::uint8_t>(type & 0xFF);
    record[774 + 2 * node + 1] = static_cast<std::uint8_t>((type >> 8) & 0xFF);
}

TEST(BusInformation, FieldsTheDownloadReads) {
    // A record whose present flag is 0 gives no bus at all, whatever its other fields hold.
    EXPECT_FALSE(CBusInfo::FromRecord(3, BusRecord("Absent", 1, 0, false)).has_value());

    // "Földszint" in Windows-1250.
    auto record = BusRecord("F\xF6ldszint", 1, 0xA1B2C3D4, true);
    for (const auto& [node, type] : std::vector<std::pair<unsigned, std::int16_t>>{{0, 16},
                                                                                   {1, 2},
                                                                                   {2, 3},
                                                                                   {3, 15},
                                                                                   {4, 16},
                                                                                   {5, 21},
                                                                                   {6, 26},
                                                                                   {7, 30},
                                                                                   {8, 31},
                                                                                   {9, 33},
                                                                                   {10, 14},
                                                                                   {11, -1},
                                                                                   {200, 27},
                                                                                   {255, 16}})
        SetNodeType(record, node, type);
    // The count of 10 is nodes 1-9 (types 2, 3, 15, 16, 21, 26, 30, 31, 33) plus node 200 (27).
    // Node 10 (type 14) and node 11 (-1) have no download family.
    const auto bus = CBusInfo::FromRecord(3, record);
    ASSERT_TRUE(bus.has_value());
    EXPECT_EQ(bus->busNumber, 3);
    // The Windows-1250 name comes back as a UTF-8 string.
    EXPECT_EQ(bus->busName, "Földszint");
    EXPECT_EQ(bus->busKind, 1);
    EXPECT_EQ(bus->controllerId, 0xA1B2C3D4u);
    EXPECT_EQ(bus->NodeType(11), -1);
    EXPECT_EQ(bus->NodeType(200), 27);
    // Nodes 0 and 255 are never counted.
    EXPECT_EQ(bus->downloadableNodeCount, 10);

    // On a single-packet-controller bus the type-16 node reads back as kPacketControllerType and
    // the type-26 node as -1.
    auto single = BusRecord("Fürdő", CBusInfo::kSinglePacketControllerKind, 7, true);
    SetNodeType(single, 1, 16);
    SetNodeType(single, 2, 26);
    const auto packetBus = CBusInfo::FromRecord(9, single);
    ASSERT_TRUE(packetBus.has_value());
    EXPECT_EQ(packetBus->NodeType(1), kPacketControllerType);
    EXPECT_EQ(packetBus->NodeType(2), -1);
    EXPECT_EQ(packetBus->downloadableNodeCount, 2) << "counted from the node table as it stands";
}

TEST(DownloadFamilies, TypesFormatsAndTableSizes) {
    // The Frame types split by payload length: 16 and 33 take 16-byte payloads, 26 takes 28 bytes,
    // matching the two payload sizes built above.
    for (const int type : {16, 26, 27, 28, 29, 30, 33})
        EXPECT_EQ(DownloadFamilyOf(type), DownloadFamily::Frame) << type;
    EXPECT_EQ(DownloadFamilyOf(21), DownloadFamily::Packet);
    EXPECT_EQ(DownloadFamilyOf(31), DownloadFamily::LongData);
    for (const int type : {2, 3, 15})
        EXPECT_EQ(DownloadFamilyOf(type), DownloadFamily::ShortData) << type;
    for (const int type : {-1, 0, 1, 4, 14, 17, 24, 32, 34, 36, 37})
        EXPECT_EQ(DownloadFamilyOf(type), DownloadFamily::None) << type;
    EXPECT_EQ(FramePayloadLength(16), 16u);
    EXPECT_EQ(FramePayloadLength(33), 16u);
    EXPECT_EQ(FramePayloadLength(26), 28u);
    // Frame and Packet controllers hold 5000 users, and both data families hold 1024.
    EXPECT_EQ(UserTableSize(DownloadFamily::Frame), 5000u);
    EXPECT_EQ(UserTableSize(DownloadFamily::Packet), 5000u);
    EXPECT_EQ(UserTableSize(DownloadFamily::ShortData), 1024u);
    EXPECT_EQ(UserTableSize(DownloadFamily::LongData), 1024u);
}

} // namespace
