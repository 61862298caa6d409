#pragma once

#include <optional>
#include <string>

// A barcode scanner on a serial device (8 data bits, no parity, one stop bit), read line by line: a
// scan is the text up to its CR or LF. Polled by the terminal's timer: a scanner that has sent
// nothing costs the window nothing, and one that cannot be opened is tried again at the next poll.
class CSerialBarcodeReader {
public:
    static constexpr unsigned kBaudRate = 9600;
    static constexpr std::size_t kLineCapacity = 1023;

    CSerialBarcodeReader() = default;
    ~CSerialBarcodeReader();
    CSerialBarcodeReader(const CSerialBarcodeReader&) = delete;
    CSerialBarcodeReader& operator=(const CSerialBarcodeReader&) = delete;

    // The device ReadLine opens; closes the one open before.
    void SetDevice(std::string path);
    const std::string& Device() const { return m_device; }

    // Opens the device for this process alone, raw, at the baud rate. False, closed, on any failure.
    bool Open(const std::string& path, unsigned baudRate);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // The next line, without its end; nothing when no byte has come (or the device cannot be opened).
    // A line that keeps coming for ten chunks of 8 bytes, or fills the buffer, or stops for longer
    // than the read time-outs, is returned as far as it came. A lone line end gives an empty line.
    std::optional<std::string> ReadLine();

private:
    // Up to 8 bytes: the first within `firstByteWaitMs`, the rest while they follow each other closely.
    std::string ReadChunk(int firstByteWaitMs);

    std::string m_device;
    int m_fd = -1;
    // Bytes read after a line's end, the start of the next line.
    std::string m_pending;
};
