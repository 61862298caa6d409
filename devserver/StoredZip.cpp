#include "devserver/StoredZip.h"

#include "devserver/WireProtocol.h"

#include <cstdint>
#include <zlib.h>

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
// Version 2.0 of the format, the first with folders and deflate; readers expect no less.
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kStored = 0;
// 1 January 1980, 00:00, as a DOS date and time: the earliest the format can say.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;

void Append16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

// What the local and the central header share, from the version needed to the extra field's length.
void AppendEntryFields(std::string& out, std::string_view name, std::uint32_t crc, std::uint32_t size) {
    Append16(out, kVersion);
    Append16(out, 0); // flags
    Append16(out, kStored);
    Append16(out, kDosTime);
    Append16(out, kDosDate);
    wire::AppendU32(out, crc);
    wire::AppendU32(out, size); // compressed
    wire::AppendU32(out, size); // uncompressed
    Append16(out, static_cast<std::uint16_t>(name.size()));
    Append16(out, 0); // extra field
}

} // namespace

std::string MakeStoredZip(const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
    std::string archive;
    std::size_t total = 0;
    for (const auto& [name, content] : entries)
        total += content.size() + 2 * name.size() + 80;
    archive.reserve(total);
    std::string directory;
    for (const auto& [name, content] : entries) {
        const auto crc = static_cast<std::uint32_t>(
            crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(content.data()), content.size()));
        const auto size = static_cast<std::uint32_t>(content.size());
        const auto offset = static_cast<std::uint32_t>(archive.size());
        wire::AppendU32(archive, kLocalHeader);
        AppendEntryFields(archive, name, crc, size);
        archive += name;
        archive += content;

        wire::AppendU32(directory, kCentralHeader);
        Append16(directory, kVersion); // made by
        AppendEntryFields(directory, name, crc, size);
        Append16(directory, 0);        // comment
        Append16(directory, 0);        // disk
        Append16(directory, 0);        // internal attributes
        wire::AppendU32(directory, 0); // external attributes
        wire::AppendU32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    wire::AppendU32(archive, kEndOfDirectory);
    Append16(archive, 0); // this disk
    Append16(archive, 0); // the directory's disk
    Append16(archive, static_cast<std::uint16_t>(entries.size()));
    Append16(archive, static_cast<std::uint16_t>(entries.size()));
    wire::AppendU32(archive, static_cast<std::uint32_t>(directory.size()));
    wire::AppendU32(archive, directoryOffset);
    Append16(archive, 0); // comment
    return archive;
}
