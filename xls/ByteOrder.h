/*
 * Appends unsigned integers to a byte string lowest byte first, building each wider one from two
 * halves of the next narrower size. A 32-bit value can also be overwritten in place.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The workbook's numbers are little-endian whatever the machine: written byte by byte.

inline void AppendUint8(std::string& bytes, std::uint8_t value) {
    bytes += static_cast<char>(value);
}

inline void AppendUint16(std::string& bytes, std::uint16_t value) {
    AppendUint8(bytes, static_cast<std::uint8_t>(value & 0xFF));
    AppendUint8(bytes, static_cast<std::uint8_t>(value >> 8));
}

inline void AppendUint32(std::string& bytes, std::uint32_t value) {
    AppendUint16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendUint16(bytes, static_cast<std::uint16_t>(value >> 16));
}

inline void AppendUint64(std::string& bytes, std::uint64_t value) {
    AppendUint32(bytes, static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    AppendUint32(bytes, static_cast<std::uint32_t>(value >> 32));
}

// Writes over four bytes that must already exist, lowest first; it never appends. For example,
// 0x01020304 at position 0 gives the bytes 04 03 02 01.
inline void PutUint32(std::string& bytes, std::size_t position, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[position + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
