#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A link to one device over a serial port or TCP, with a small framed register protocol:
//   '~', payload length + 4, device address, command, payload, XOR check, sum check,
// where the XOR covers address to the end of the payload starting from 0xFF and the 8-bit sum covers
// address to the XOR byte. Every wait is bounded: a read ends when the bytes have come, when the
// line stays quiet for the read-interval time-out after a byte, or after four times that in all.
class CDeviceLink {
public:
    enum Result : int {
        kDone = 0,
        kCannotOpen = 1, // also: nothing is open to send on
        kTimeoutsFailed = 3,
        kStateFailed = 4,
        kLineSettingsFailed = 5,
        kNothingReceived = 6,
        kChecksFailed = 7,
    };
    static constexpr std::uint8_t kReadRegister = 0x12;
    static constexpr std::uint8_t kWriteRegister = 0x20;
    static constexpr std::size_t kMaxPayload = 251;

    struct Settings {
        std::string name;
        bool useTcp = false;
        std::string serialPort = "<n/a>";
        std::uint8_t readIntervalMs = 30;
        std::string ipAddress = "192.168.1.100";
        std::uint16_t tcpPort = 1621;
        int connectTimeoutMs = 3000;
    };

    explicit CDeviceLink(Settings settings) : m_settings(std::move(settings)) {}
    ~CDeviceLink();
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;

    const Settings& GetSettings() const { return m_settings; }
    // Closes what was open, then opens the serial port (9600 baud, 8 data bits, no parity, one stop
    // bit, raw) or the TCP connection.
    int Open();
    void Close();
    bool IsOpen() const { return m_descriptor >= 0; }

    static std::vector<std::uint8_t> BuildFrame(std::uint8_t address, std::uint8_t command,
                                                const std::uint8_t* payload, std::size_t length);
    int SendFrame(std::uint8_t address, std::uint8_t command, const std::uint8_t* payload,
                  std::size_t length);
    // The frame's bytes in `frame` on kDone.
    int ReceiveFrame(std::vector<std::uint8_t>& frame);

    // Registers of 1, 2 or 4 bytes, big-endian on the wire. The read's value comes from the reply's
    // bytes 5 on; a reply too short to hold them is refused (kChecksFailed).
    int ReadRegister(std::uint8_t address, std::uint16_t reg, int size, std::uint32_t& value);
    int WriteRegister(std::uint8_t address, std::uint16_t reg, int size, std::uint32_t value);

private:
    int OpenSerial();
    int OpenTcp();
    std::size_t ReadWithTimeouts(std::uint8_t* buffer, std::size_t count);

    Settings m_settings;
    int m_descriptor = -1;
};
