/*
 * Implements the framed register link to one device. Open picks the serial port or TCP from the
 * settings, SendFrame writes a frame made by BuildFrame, and ReceiveFrame reads one back through
 * ReadWithTimeouts and checks its XOR and sum bytes. ReadRegister and WriteRegister each send one
 * request and then read one reply, so two calls must not overlap on one link. The only state is
 * the descriptor: it is -1 while closed and is set only once a port or socket is fully set up, so
 * a failed Open leaves the link closed. Both kinds of descriptor are non-blocking, so every wait
 * is bounded by a poll time-out.
 */
#include "app/download/CDeviceLink.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// The first byte of every frame BuildFrame makes.
constexpr std::uint8_t kFrameStart = 0x7E;
// Index in a reply frame where a register read's value begins: it comes after the start byte, the
// length, the address, the command and one more byte.
constexpr std::size_t kValueOffset = 5;
// A port just opened is given this long to settle before the first frame.
constexpr auto kSettleTime = std::chrono::milliseconds(100);

// Any other size is refused with kCannotOpen before anything is sent.
bool IsRegisterSize(int size) {
    return size == 1 || size == 2 || size == 4;
}

// Writes the whole buffer to a non-blocking descriptor. A write interrupted by a signal is
// retried, a full buffer (EAGAIN) waits up to one second for room, and a partial write moves the
// pointer on. Any other error, a zero-byte write, or no room within that second returns false.
bool WriteAll(int descriptor, const std::uint8_t* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN) {
            pollfd entry{descriptor, POLLOUT, 0};
            if (poll(&entry, 1, 1000) <= 0)
                return false;
            continue;
        }
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Finishes a non-blocking connect. The socket becomes writable when the attempt ends either way,
// so SO_ERROR is read to tell success from a refused or failed connection. A poll time-out or poll
// error also gives false.
bool WaitConnected(int descriptor, int timeoutMs) {
    pollfd entry{descriptor, POLLOUT, 0};
    if (poll(&entry, 1, timeoutMs) <= 0)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

} // namespace

CDeviceLink::~CDeviceLink() {
    Close();
}

// Opening a link that is already open reopens it: the old descriptor is closed first, so a failed
// reopen leaves the link closed.
int CDeviceLink::Open() {
    Close();
    return m_settings.useTcp ? OpenTcp() : OpenSerial();
}

// A second call does nothing, because the descriptor is already -1.
void CDeviceLink::Close() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

// Each failing step closes the new descriptor and returns its own code: kCannotOpen, kStateFailed
// or kLineSettingsFailed.
int CDeviceLink::OpenSerial() {
    const int descriptor = ::open(m_settings.serialPort.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return kCannotOpen;
    termios line{};
    if (tcgetattr(descriptor, &line) != 0) {
        ::close(descriptor);
        return kStateFailed;
    }
    // Raw mode turns off line editing, echo and character translation, so frame bytes pass through
    // unchanged. The flag lines then set 8 data bits, no parity and one stop bit, and ignore the
    // modem control lines.
    cfmakeraw(&line);
    cfsetispeed(&line, B9600);
    cfsetospeed(&line, B9600);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    // Reads never block in the driver; the time-outs are kept by the reads themselves.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (tcsetattr(descriptor, TCSANOW, &line) != 0) {
        ::close(descriptor);
        return kLineSettingsFailed;
    }
    // Drops bytes queued before the port was set up, so they cannot be taken for a reply.
    tcflush(descriptor, TCIOFLUSH);
    m_descriptor = descriptor;
    std::this_thread::sleep_for(kSettleTime);
    return kDone;
}

// The address and port must be numeric, so no name lookup is done. Only the first address returned
// is tried.
int CDeviceLink::OpenTcp() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* address = nullptr;
    const std::string port = std::to_string(m_settings.tcpPort);
    if (getaddrinfo(m_settings.ipAddress.c_str(), port.c_str(), &hints, &address) != 0 || address == nullptr)
        return kCannotOpen;
    const int descriptor = ::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    bool connected = false;
    if (descriptor >= 0) {
        // A non-blocking connect usually fails with EINPROGRESS, and WaitConnected then waits up
        // to connectTimeoutMs. Any other error fails the open.
        const int started = ::connect(descriptor, address->ai_addr, address->ai_addrlen);
        connected =
            started == 0 || (errno == EINPROGRESS && WaitConnected(descriptor, m_settings.connectTimeoutMs));
    }
    freeaddrinfo(address);
    if (!connected) {
        if (descriptor >= 0)
            ::close(descriptor);
        return kCannotOpen;
    }
    // A register read or write is one frame each way: no frame should wait for an acknowledgement.
    const int noDelay = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    m_descriptor = descriptor;
    return kDone;
}

// Example: address 1, command 0x12 and payload 00 10 02 give the length byte 3+4=7. The XOR starts
// at 0xFF and gives 0xFE; the sum 1+0x12+0+0x10+2+0xFE wraps to 0x23. The frame is 7E 07 01 12 00
// 10 02 FE 23, the payload length plus 6 bytes. kMaxPayload keeps length+4 within one byte. An
// oversized payload, or a null one with a length, gives an empty vector.
std::vector<std::uint8_t> CDeviceLink::BuildFrame(std::uint8_t address, std::uint8_t command,
                                                  const std::uint8_t* payload, std::size_t length) {
    if (length > kMaxPayload || (length > 0 && payload == nullptr))
        return {};
    std::vector<std::uint8_t> frame = {kFrameStart, static_cast<std::uint8_t>(length + 4), address, command};
    frame.insert(frame.end(), payload, payload + length);
    std::uint8_t xorByte = 0xFF;
    for (std::size_t index = 2; index < frame.size(); ++index)
        xorByte ^= frame[index];
    frame.push_back(xorByte);
    std::uint8_t sum = 0;
    for (std::size_t index = 2; index < frame.size(); ++index)
        sum = static_cast<std::uint8_t>(sum + frame[index]);
    frame.push_back(sum);
    return frame;
}

// Every failure, whether a closed link, a refused payload or a failed write, is reported as
// kCannotOpen.
int CDeviceLink::SendFrame(std::uint8_t address, std::uint8_t command, const std::uint8_t* payload,
                           std::size_t length) {
    const std::vector<std::uint8_t> frame = BuildFrame(address, command, payload, length);
    if (!IsOpen() || frame.empty() || !WriteAll(m_descriptor, frame.data(), frame.size()))
        return kCannotOpen;
    return kDone;
}

// Reads the two-byte head, then as many bytes as the length byte announces; k is how many of them
// arrived.
int CDeviceLink::ReceiveFrame(std::vector<std::uint8_t>& frame) {
    // Byte 1 may announce up to 255 bytes after the first two.
    std::vector<std::uint8_t> buffer(2 + 255, 0);
    if (!IsOpen() || ReadWithTimeouts(buffer.data(), 2) < 2)
        return kNothingReceived;
    const std::size_t k = ReadWithTimeouts(buffer.data() + 2, buffer[1]);
    if (k == 0)
        return kNothingReceived;
    // The frame's own check bytes sit at k and k + 1 when it came whole.
    std::uint8_t xorByte = 0xFF;
    for (std::size_t index = 2; index < k; ++index)
        xorByte ^= buffer[index];
    std::uint8_t sum = 0;
    // The sum runs one byte further than the XOR, because it also covers the XOR byte at index k.
    for (std::size_t index = 2; index <= k; ++index)
        sum = static_cast<std::uint8_t>(sum + buffer[index]);
    if (xorByte != buffer[k] || sum != buffer[k + 1])
        return kChecksFailed;
    // On kDone, frame holds the head plus the k bytes; on any failure, frame is left unchanged.
    frame.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(k + 2));
    return kDone;
}

// The request carries the register number high byte first, then the size. The value is built
// big-endian from size bytes starting at kValueOffset; for example, size 2 with reply bytes 01 2C
// gives 300. Send and receive failures return their own codes, and value is written only on kDone.
int CDeviceLink::ReadRegister(std::uint8_t address, std::uint16_t reg, int size, std::uint32_t& value) {
    if (!IsRegisterSize(size))
        return kCannotOpen;
    const std::uint8_t request[] = {static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg),
                                    static_cast<std::uint8_t>(size)};
    if (const int sent = SendFrame(address, kReadRegister, request, sizeof request); sent != kDone)
        return sent;
    std::vector<std::uint8_t> reply;
    if (const int received = ReceiveFrame(reply); received != kDone)
        return received;
    // The value must lie before the two check bytes.
    if (reply.size() < kValueOffset + static_cast<std::size_t>(size) + 2)
        return kChecksFailed;
    std::uint32_t read = 0;
    for (int index = 0; index < size; ++index)
        read = read << 8 | reply[kValueOffset + static_cast<std::size_t>(index)];
    value = read;
    return kDone;
}

// The value's low size bytes follow the request head, most significant first; size 2 with value
// 0x12345 sends 23 45. The reply is read and checked but its content is not examined, so the
// result is ReceiveFrame's.
int CDeviceLink::WriteRegister(std::uint8_t address, std::uint16_t reg, int size, std::uint32_t value) {
    if (!IsRegisterSize(size))
        return kCannotOpen;
    std::vector<std::uint8_t> request = {static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg),
                                         static_cast<std::uint8_t>(size)};
    for (int index = size - 1; index >= 0; --index)
        request.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
    if (const int sent = SendFrame(address, kWriteRegister, request.data(), request.size()); sent != kDone)
        return sent;
    std::vector<std::uint8_t> reply;
    return ReceiveFrame(reply);
}

// Returns how many bytes arrived, which may be fewer than count. With readIntervalMs 30, the whole
// read may take up to 120 ms. Before the first byte, poll may wait out all of the time that is
// left; after it, each further wait is at most 30 ms. A read interval of 0 leaves no time, so
// nothing is read. A poll time-out or error, end of file, or a read error ends the loop.
std::size_t CDeviceLink::ReadWithTimeouts(std::uint8_t* buffer, std::size_t count) {
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::milliseconds(m_settings.readIntervalMs);
    const auto end = Clock::now() + 4 * interval;
    std::size_t received = 0;
    while (received < count) {
        const auto now = Clock::now();
        if (now >= end)
            break;
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        // Before the first byte only the whole time-out counts; after it, also the gap between bytes.
        if (received > 0 && interval < wait)
            wait = interval;
        pollfd entry{m_descriptor, POLLIN, 0};
        // The added 1 ms lets a remaining time that the cast cut to 0 ms still poll briefly rather
        // than return at once.
        const int ready = poll(&entry, 1, static_cast<int>(wait.count()) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t got = ::read(m_descriptor, buffer + received, count - received);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            break;
        received += static_cast<std::size_t>(got);
    }
    return received;
}
