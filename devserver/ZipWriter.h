#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ArchiveOutput;

// Writes a zip archive into an ArchiveOutput in one pass: entries stored as they are or deflated,
// whole or streamed piece by piece (the entry's header is completed once its end is known), then
// the directory. Deflating uses a compressor the calling thread keeps from entry to entry, so that
// an entry costs no set-up and release of the compressor's buffers. Every entry and the archive must
// stay under 4 GiB (no zip64); going over fails the archive.
class ZipWriter {
public:
    explicit ZipWriter(ArchiveOutput& output) : m_output(output) {}

    bool AddEntry(std::string_view name, std::string_view content, bool deflate);
    bool BeginEntry(std::string_view name, bool deflate);
    bool Write(std::string_view bytes);
    bool EndEntry();
    // Writes the directory; false when any part of the archive failed.
    bool Finish();

private:
    struct Entry {
        std::string name;
        std::uint16_t method;
        std::uint32_t crc;
        std::uint64_t packedSize;
        std::uint64_t size;
        std::uint64_t offset;
    };
    bool Emit(std::string_view bytes);
    // Hands what the compressor gives to the output; `finish` ends the entry's deflate stream.
    bool Deflate(std::string_view bytes, bool finish);

    ArchiveOutput& m_output;
    std::vector<Entry> m_entries;
    std::string m_deflated; // the compressor's output, a piece at a time
    bool m_entryOpen = false;
    bool m_ok = true;
};
