/*
 * Checks CUdpSocket on loopback: two sockets exchange datagrams in both directions, and opening,
 * resolving and hex sending refuse input they cannot use.
 */
#include "net/CUdpSocket.h"

#include <gtest/gtest.h>

namespace {

TEST(UdpSocket, DatagramsTravelBetweenLoopbackSockets) {
    CUdpSocket receiver;
    CUdpSocket sender;
    // Port 0 lets the system choose a free port, which Port then reports for ResolveAddress.
    ASSERT_TRUE(receiver.Open(0, "", 1, "127.0.0.1"));
    ASSERT_TRUE(sender.Open(0, "", 1, "127.0.0.1"));
    const UdpAddress target = CUdpSocket::ResolveAddress("127.0.0.1", receiver.Port());
    ASSERT_TRUE(target.IsValid());

    UdpAddress from;
    EXPECT_FALSE(receiver.ReceiveFrom(from, 20)); // nothing yet: the wait ends
    EXPECT_EQ(sender.SendHexTo("7E0405", target, 1000), 3);
    ASSERT_TRUE(receiver.ReceiveFrom(from, 1000));
    EXPECT_EQ(receiver.Received(), (std::vector<std::uint8_t>{0x7E, 0x04, 0x05}));
    // The sender's address answers back.
    EXPECT_EQ(receiver.SendTo("ok", 2, from, 1000), 2);
    ASSERT_TRUE(sender.ReceiveFrom(from, 1000));
    EXPECT_EQ(sender.Received(), (std::vector<std::uint8_t>{'o', 'k'}));
}

TEST(UdpSocket, RefusesWhatItCannotUse) {
    CUdpSocket socket;
    EXPECT_FALSE(socket.Open(0, "not-a-group", 1, "127.0.0.1"));
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_FALSE(socket.Open(0, "", 1, "not-an-address"));
    EXPECT_FALSE(CUdpSocket::ResolveAddress("no-such-host.invalid", 9).IsValid());
    ASSERT_TRUE(socket.Open(0, "", 1, "127.0.0.1"));
    // "abc" has odd length, so SendHexTo returns -1; port 9 only serves as a target.
    EXPECT_EQ(socket.SendHexTo("abc", CUdpSocket::ResolveAddress("127.0.0.1", 9), 100), -1);
}

} // namespace
