/*
 * Reads barcode scans from a serial device set up raw and non-blocking, so every wait is a poll()
 * time-out. ReadLine opens the device when it is closed, then gathers chunks of up to 8 bytes from
 * ReadChunk until a CR or LF, ten chunks, or the line capacity. Bytes after a line end, or beyond
 * the capacity, wait in m_pending and start the next ReadLine without touching the device. A
 * hang-up or a failed read closes the device, and the next ReadLine tries to open it again.
 */
#include "guest/bonus/CSerialBarcodeReader.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t kChunkSize = 8;
constexpr int kChunkCount = 10;
// A scanner sends its line in one burst: bytes more than this apart end a chunk.
constexpr int kByteIntervalMs = 20;
// How long a chunk waits for its first byte once a line has begun: 10 ms a byte and 100 ms.
constexpr int kChunkWaitMs = 10 * static_cast<int>(kChunkSize) + 100;

// Only these eight rates are accepted. Any other makes Open fail before the device is opened.
bool SpeedOf(unsigned baudRate, speed_t& speed) {
    switch (baudRate) {
    case 1200:
        speed = B1200;
        return true;
    case 2400:
        speed = B2400;
        return true;
    case 4800:
        speed = B4800;
        return true;
    case 9600:
        speed = B9600;
        return true;
    case 19200:
        speed = B19200;
        return true;
    case 38400:
        speed = B38400;
        return true;
    case 57600:
        speed = B57600;
        return true;
    case 115200:
        speed = B115200;
        return true;
    default:
        return false;
    }
}

bool SetRawLine(int fd, speed_t speed) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    // Clears two stop bits, parity and hardware flow control, and ignores modem lines, giving 8
    // data bits, no parity, one stop bit and no handshake.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    // Reads never block: the waits are the poll's.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return cfsetispeed(&settings, speed) == 0 && cfsetospeed(&settings, speed) == 0 &&
           tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

CSerialBarcodeReader::~CSerialBarcodeReader() {
    Close();
}

void CSerialBarcodeReader::SetDevice(std::string path) {
    Close();
    m_device = std::move(path);
}

bool CSerialBarcodeReader::Open(const std::string& path, unsigned baudRate) {
    Close();
    speed_t speed = B0;
    if (path.empty() || !SpeedOf(baudRate, speed))
        return false;
    // O_NONBLOCK keeps open from waiting on modem lines, and O_NOCTTY keeps the device from
    // becoming the controlling terminal. The flush below drops bytes buffered before the open, so
    // old scans are not read as new.
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // Exclusive, as a COM port is: no second program reads the same scans.
    if (::ioctl(m_fd, TIOCEXCL) != 0 || !SetRawLine(m_fd, speed) || tcflush(m_fd, TCIOFLUSH) != 0) {
        Close();
        return false;
    }
    return true;
}

// m_pending is cleared with the descriptor, so a half-read line is never joined to what a reopened
// device sends.
void CSerialBarcodeReader::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_pending.clear();
}

// ReadLine's first read waits 0 ms, so an idle scanner returns at once. After any byte the wait
// drops to 20 ms, so a chunk ends at 8 bytes, at a pause over 20 ms, or when the device closes.
std::string CSerialBarcodeReader::ReadChunk(int firstByteWaitMs) {
    std::string chunk;
    int waitMs = firstByteWaitMs;
    while (m_fd >= 0 && chunk.size() < kChunkSize) {
        pollfd ready{m_fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, waitMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        if ((ready.revents & POLLIN) == 0) {
            // The device went away (unplugged): it is opened anew at a later poll.
            Close();
            break;
        }
        char bytes[kChunkSize];
        // Asks only for what still fits, so a chunk never exceeds 8 bytes.
        const ssize_t count = ::read(m_fd, bytes, kChunkSize - chunk.size());
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count <= 0) {
            Close();
            break;
        }
        chunk.append(bytes, static_cast<std::size_t>(count));
        waitMs = kByteIntervalMs;
    }
    return chunk;
}

std::optional<std::string> CSerialBarcodeReader::ReadLine() {
    if (m_fd < 0 && !Open(m_device, kBaudRate))
        return std::nullopt;
    // Leftover bytes go first, before the device is read, so two scans sent in one burst come out
    // on two calls.
    std::string chunk = m_pending.empty() ? ReadChunk(0) : std::exchange(m_pending, {});
    if (chunk.empty())
        return std::nullopt;
    std::string line;
    for (int read = 1;; ++read) {
        // For the chunk "AB\rCD", the line gets "AB" and "CD" is kept for the next call. A "\r\n"
        // skips both bytes.
        if (const std::size_t end = chunk.find_first_of("\r\n"); end != std::string::npos) {
            line += chunk.substr(0, end);
            // CR LF ends one line, not two.
            const std::size_t next = chunk.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
            m_pending = chunk.substr(next);
            break;
        }
        line += chunk;
        // Stops after ten chunks, or at the capacity, even without a line end; the text so far is
        // returned as the line.
        if (read >= kChunkCount || line.size() >= kLineCapacity)
            break;
        chunk = ReadChunk(kChunkWaitMs);
        if (chunk.empty())
            break;
    }
    // Text past 1023 characters goes in front of m_pending, ahead of the bytes after the line end,
    // so both stay in the order they came.
    if (line.size() > kLineCapacity) {
        m_pending.insert(0, line.substr(kLineCapacity));
        line.resize(kLineCapacity);
    }
    return line;
}
