// The device link over a pseudo-terminal (the serial road) and a loopback TCP connection, with the
// test playing the device on the other end.
#include "app/download/CDeviceLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads what the link sent, waiting up to a second for the first byte.
Bytes ReadAvailable(int descriptor, std::size_t expected) {
    // Reads until expected bytes have arrived, a one-second poll sees nothing, or the read ends or
    // fails. Every poll waits afresh, and one read can return more than expected.
    Bytes bytes;
    while (bytes.size() < expected) {
        pollfd entry{descriptor, POLLIN, 0};
        if (poll(&entry, 1, 1000) <= 0)
            break;
        std::uint8_t buffer[512];
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void WriteBytes(int descriptor, const Bytes& bytes) {
    ASSERT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

class SerialDevice : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        // openpty returns both ends. The test plays the device on m_device, and name holds the
        // path of the other end, which the link opens by path.
        ASSERT_EQ(openpty(&m_device, &m_port, name, nullptr, nullptr), 0);
        m_name = name;
    }
    void TearDown() override {
        ::close(m_port);
        ::close(m_device);
    }
    CDeviceLink::Settings PortSettings() const {
        CDeviceLink::Settings settings;
        settings.name = "test device";
        settings.serialPort = m_name;
        return settings;
    }

    int m_device = -1; // the device's end
    int m_port = -1;   // kept open so that the port stays while the link closes and opens it
    std::string m_name;
};

TEST_F(SerialDevice, RegisterReadAndWriteFrames) {
    CDeviceLink link(PortSettings());
    ASSERT_EQ(link.Open(), CDeviceLink::kDone);

    std::uint32_t value = 0;
    // The XOR starts from 0xFF and covers address, command and data, which gives 0xFE here. The
    // sum byte is the low byte of those bytes plus the XOR: 0x25 + 0xFE = 0x123, so 0x23.
    std::thread device([&] {
        // '~', 3 + 4, address 1, read, register 0x0010, size 2, XOR from 0xFF, sum.
        EXPECT_EQ(ReadAvailable(m_device, 9), (Bytes{0x7E, 0x07, 0x01, 0x12, 0x00, 0x10, 0x02, 0xFE, 0x23}));
        // The reply data is a leading 00 and then the value big-endian, so a size-2 read of 00 BE
        // EF yields 0xBEEF. Its checks work out as 0xBD and 0x7D by the same rule.
        WriteBytes(m_device, {0x7E, 0x07, 0x01, 0x12, 0x00, 0xBE, 0xEF, 0xBD, 0x7D});
    });
    EXPECT_EQ(link.ReadRegister(1, 0x0010, 2, value), CDeviceLink::kDone);
    device.join();
    EXPECT_EQ(value, 0xBEEFu);

    std::thread writer([&] {
        // The value's bytes go big-endian after address and size.
        EXPECT_EQ(ReadAvailable(m_device, 13),
                  (Bytes{0x7E, 0x0B, 0x03, 0x20, 0x12, 0x34, 0x04, 0xDE, 0xAD, 0xBE, 0xEF, 0xDC, 0x81}));
        // The device answers a write with an empty frame that carries the same command and
        // address.
        WriteBytes(m_device, CDeviceLink::BuildFrame(3, 0x20, nullptr, 0));
    });
    EXPECT_EQ(link.WriteRegister(3, 0x1234, 4, 0xDEADBEEF), CDeviceLink::kDone);
    writer.join();
}

TEST_F(SerialDevice, RefusedAndMissingReplies) {
    CDeviceLink link(PortSettings());
    ASSERT_EQ(link.Open(), CDeviceLink::kDone);
    std::vector<std::uint8_t> frame;
    // When no byte arrives at all, ReceiveFrame gives up and reports kNothingReceived rather than
    // failing its checks.
    EXPECT_EQ(link.ReceiveFrame(frame), CDeviceLink::kNothingReceived) << "the device stays quiet";

    struct Case {
        const char* what;
        Bytes bytes;
        int result;
    };
    // The cases run in order on one link, and each frame is consumed before the next is written. A
    // whole frame with a wrong check byte is refused with kChecksFailed, while a frame cut off
    // after its length counts as nothing received.
    const std::vector<Case> cases = {
        {"whole frame", {0x7E, 0x07, 0x01, 0x12, 0x00, 0xBE, 0xEF, 0xBD, 0x7D}, CDeviceLink::kDone},
        {"XOR byte", {0x7E, 0x07, 0x01, 0x12, 0x00, 0xBE, 0xEF, 0xBC, 0x7D}, CDeviceLink::kChecksFailed},
        {"sum byte", {0x7E, 0x07, 0x01, 0x12, 0x00, 0xBE, 0xEF, 0xBD, 0x7E}, CDeviceLink::kChecksFailed},
        {"only the length came", {0x7E, 0x07}, CDeviceLink::kNothingReceived},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(m_device, c.bytes);
        EXPECT_EQ(link.ReceiveFrame(frame), c.result);
        if (c.result == CDeviceLink::kDone) {
            EXPECT_EQ(frame, c.bytes);
        }
    }

    // A reply too short to hold the register's four bytes is refused, not read past.
    std::thread device([&] {
        // The request is read and dropped. The reply holds one value byte after the leading byte,
        // where the read asks for four.
        ReadAvailable(m_device, 9);
        WriteBytes(m_device, CDeviceLink::BuildFrame(1, 0x12, Bytes{0x00, 0xAA}.data(), 2));
    });
    std::uint32_t value = 7;
    EXPECT_EQ(link.ReadRegister(1, 0x0020, 4, value), CDeviceLink::kChecksFailed);
    device.join();
    // A failed read leaves the caller's value as it was.
    EXPECT_EQ(value, 7u);
}

TEST_F(SerialDevice, OpeningFailures) {
    CDeviceLink::Settings missing = PortSettings();
    missing.serialPort = "/dev/no-such-port-of-the-test";
    CDeviceLink link(missing);
    // A path that doesn't exist fails at opening, and sending on a link that never opened reports
    // the same code.
    EXPECT_EQ(link.Open(), CDeviceLink::kCannotOpen);
    EXPECT_EQ(link.SendFrame(1, 0x12, nullptr, 0), CDeviceLink::kCannotOpen) << "nothing open";

    CDeviceLink::Settings notATerminal = PortSettings();
    notATerminal.serialPort = "/dev/null";
    CDeviceLink nullLink(notATerminal);
    // /dev/null opens but isn't a terminal, so setting the port's state fails and the link is left
    // closed.
    EXPECT_EQ(nullLink.Open(), CDeviceLink::kStateFailed);
    EXPECT_FALSE(nullLink.IsOpen());
}

TEST(TcpDevice, RegisterReadOverAConnection) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
    // back for the link to connect to.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    CDeviceLink::Settings settings;
    settings.useTcp = true;
    settings.ipAddress = "127.0.0.1";
    settings.tcpPort = ntohs(address.sin_port);
    settings.readIntervalMs = 100;
    CDeviceLink link(settings);
    // Open can connect before accept runs, because the listen backlog completes the connection.
    ASSERT_EQ(link.Open(), CDeviceLink::kDone);
    const int device = accept(listener, nullptr, nullptr);
    ASSERT_GE(device, 0);

    std::thread answer([&] {
        // Over TCP the request frame is the same as on the serial road; with size 1, the XOR is
        // 0xFD and the sum 0x21.
        EXPECT_EQ(ReadAvailable(device, 9), (Bytes{0x7E, 0x07, 0x01, 0x12, 0x00, 0x10, 0x01, 0xFD, 0x21}));
        WriteBytes(device, CDeviceLink::BuildFrame(1, 0x12, Bytes{0x00, 0x5A}.data(), 2));
    });
    std::uint32_t value = 0;
    EXPECT_EQ(link.ReadRegister(1, 0x0010, 1, value), CDeviceLink::kDone);
    answer.join();
    EXPECT_EQ(value, 0x5Au);

    ::close(device);
    ::close(listener);
    // Nobody listens any more.
    EXPECT_EQ(link.Open(), CDeviceLink::kCannotOpen);
}

} // namespace
