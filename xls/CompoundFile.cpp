/*
 * Lays one stream out as a version 3 compound document: a 512-byte header, then the stream's
 * sectors from sector 0, one directory sector, the allocation table sectors and any extension
 * sectors, in that order. PlanSectors fixes every part's sector numbers once. Header,
 * AllocationTable, DirectorySector and ExtensionSectors each turn that same layout into bytes, so
 * BuildCompoundFile only appends them in layout order. No mini stream or mini table is written.
 */
#include "xls/CompoundFile.h"

#include "xls/ByteOrder.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kSectorSize = 512;
// Each table sector holds 128 four-byte sector numbers.
constexpr std::size_t kEntriesPerTableSector = kSectorSize / 4;
// The header itself lists the first 109 table sectors; any further ones are listed in extension
// sectors.
constexpr std::size_t kHeaderTableEntries = 109;
// An extension sector holds table sector numbers and, in its last entry, the next extension sector.
constexpr std::size_t kEntriesPerExtensionSector = kEntriesPerTableSector - 1;
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::size_t kDirectoryEntrySize = 128;

constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kTableSector = 0xFFFFFFFD;
constexpr std::uint32_t kExtensionSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;
constexpr std::uint8_t kBlack = 1;

// Rounds up: 4097 bytes in 512-byte sectors need 9.
std::size_t SectorsFor(std::size_t bytes, std::size_t perSector) {
    return (bytes + perSector - 1) / perSector;
}

// Where each part of the document lies, in sector numbers: the stream first, then one directory
// sector, the allocation table and its extension.
struct SectorLayout {
    std::size_t streamSectors = 0;
    std::size_t directorySector = 0;
    std::size_t firstTableSector = 0;
    std::size_t tableSectors = 0;
    std::size_t firstExtensionSector = 0;
    std::size_t extensionSectors = 0;

    std::size_t TotalSectors() const { return firstExtensionSector + extensionSectors; }
};

// Starts from one table sector and no extension, then recomputes both from the resulting total
// until they stop changing, because more table sectors need entries of their own. For a 4096-byte
// stream: 8 stream sectors, total 8 + 1 + 1 = 10, which needs 1 table sector and no extension. The
// loop stops at once, with the directory in sector 8 and the table in sector 9.
SectorLayout PlanSectors(std::size_t streamBytes) {
    SectorLayout layout;
    layout.streamSectors = SectorsFor(streamBytes, kSectorSize);
    // The table must also describe its own sectors and those of its extension: grow until it does.
    std::size_t tableSectors = 1;
    std::size_t extensionSectors = 0;
    for (;;) {
        const std::size_t total = layout.streamSectors + 1 + tableSectors + extensionSectors;
        const std::size_t neededTable = SectorsFor(total, kEntriesPerTableSector);
        const std::size_t neededExtension =
            neededTable > kHeaderTableEntries
                ? SectorsFor(neededTable - kHeaderTableEntries, kEntriesPerExtensionSector)
                : 0;
        if (neededTable == tableSectors && neededExtension == extensionSectors)
            break;
        tableSectors = neededTable;
        extensionSectors = neededExtension;
    }
    layout.directorySector = layout.streamSectors;
    layout.firstTableSector = layout.directorySector + 1;
    layout.tableSectors = tableSectors;
    layout.firstExtensionSector = layout.firstTableSector + tableSectors;
    layout.extensionSectors = extensionSectors;
    return layout;
}

// The stream is one chain in sector order, 0 to 1 to 2 and on to end of chain, and the directory
// is a chain of its single sector. Entries past the document's last sector, up to the end of the
// last table sector, stay free.
std::vector<std::uint32_t> AllocationTable(const SectorLayout& layout) {
    std::vector<std::uint32_t> table(layout.tableSectors * kEntriesPerTableSector, kFreeSector);
    for (std::size_t i = 0; i < layout.streamSectors; ++i)
        table[i] = i + 1 < layout.streamSectors ? static_cast<std::uint32_t>(i + 1) : kEndOfChain;
    table[layout.directorySector] = kEndOfChain;
    for (std::size_t i = 0; i < layout.tableSectors; ++i)
        table[layout.firstTableSector + i] = kTableSector;
    for (std::size_t i = 0; i < layout.extensionSectors; ++i)
        table[layout.firstExtensionSector + i] = kExtensionSector;
    return table;
}

// Its 76 fixed bytes and 109 four-byte table sector numbers make exactly 512 bytes, one sector, so
// sector 0 begins right after it.
std::string Header(const SectorLayout& layout) {
    std::string header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');      // class id
    AppendUint16(header, 0x003E); // minor version
    AppendUint16(header, 0x0003); // major version: 512-byte sectors
    AppendUint16(header, 0xFFFE); // little-endian
    AppendUint16(header, 9);      // sector size 2^9
    AppendUint16(header, 6);      // mini sector size 2^6
    header.append(6, '\0');
    AppendUint32(header, 0); // directory sectors: always 0 in version 3
    AppendUint32(header, static_cast<std::uint32_t>(layout.tableSectors));
    AppendUint32(header, static_cast<std::uint32_t>(layout.directorySector));
    AppendUint32(header, 0); // transaction signature
    AppendUint32(header, kMiniStreamCutoff);
    AppendUint32(header, kEndOfChain); // no mini table
    AppendUint32(header, 0);
    AppendUint32(header, layout.extensionSectors > 0 ? static_cast<std::uint32_t>(layout.firstExtensionSector)
                                                     : kEndOfChain);
    AppendUint32(header, static_cast<std::uint32_t>(layout.extensionSectors));
    for (std::size_t i = 0; i < kHeaderTableEntries; ++i)
        AppendUint32(header, i < layout.tableSectors ? static_cast<std::uint32_t>(layout.firstTableSector + i)
                                                     : kFreeSector);
    return header;
}

// The name fills the first 64 bytes, padded with zeros. The fields after it bring each entry to
// 128 bytes. Every entry is black and has no siblings.
void AppendDirectoryEntry(std::string& directory, std::u16string_view name, std::uint8_t type,
                          std::uint32_t child, std::uint32_t startSector, std::uint64_t size) {
    std::string entry;
    for (const char16_t unit : name)
        AppendUint16(entry, unit);
    entry.resize(64, '\0');
    AppendUint16(entry, static_cast<std::uint16_t>((name.size() + 1) * 2)); // with the closing NUL
    AppendUint8(entry, type);
    AppendUint8(entry, kBlack);
    AppendUint32(entry, kNoEntry); // left sibling
    AppendUint32(entry, kNoEntry); // right sibling
    AppendUint32(entry, child);
    entry.append(16, '\0'); // class id
    AppendUint32(entry, 0); // state bits
    AppendUint64(entry, 0); // creation time
    AppendUint64(entry, 0); // modification time
    AppendUint32(entry, startSector);
    AppendUint64(entry, size);
    directory += entry;
}

// The root's child is entry 1, the stream. With no mini stream, the root's start is end of chain
// and its size 0. The two entries take 256 bytes, and two unused entries fill the rest of the
// sector.
std::string DirectorySector(std::u16string_view streamName, std::size_t streamBytes) {
    std::string directory;
    AppendDirectoryEntry(directory, u"Root Entry", kRootEntry, 1, kEndOfChain, 0);
    AppendDirectoryEntry(directory, streamName, kStreamEntry, kNoEntry, 0, streamBytes);
    // Unused entries: zeros, with no siblings and no child.
    while (directory.size() < kSectorSize) {
        std::string unused(kDirectoryEntrySize, '\0');
        // Offsets 68, 72 and 76 are the left sibling, right sibling and child fields, as laid out
        // in AppendDirectoryEntry.
        PutUint32(unused, 68, kNoEntry);
        PutUint32(unused, 72, kNoEntry);
        PutUint32(unused, 76, kNoEntry);
        directory += unused;
    }
    return directory;
}

// Extension sector i lists table sectors from 109 + 127 i onward, with free entries after the last
// table sector. Its final entry is the next extension sector or end of chain.
std::string ExtensionSectors(const SectorLayout& layout) {
    std::string sectors;
    for (std::size_t i = 0; i < layout.extensionSectors; ++i) {
        for (std::size_t j = 0; j < kEntriesPerExtensionSector; ++j) {
            const std::size_t table = kHeaderTableEntries + i * kEntriesPerExtensionSector + j;
            AppendUint32(sectors, table < layout.tableSectors
                                      ? static_cast<std::uint32_t>(layout.firstTableSector + table)
                                      : kFreeSector);
        }
        AppendUint32(sectors, i + 1 < layout.extensionSectors
                                  ? static_cast<std::uint32_t>(layout.firstExtensionSector + i + 1)
                                  : kEndOfChain);
    }
    return sectors;
}

} // namespace

std::string BuildCompoundFile(std::u16string_view streamName, std::string stream) {
    // Padding comes before planning, so the directory records the padded size, at least 4096. The
    // later resize to whole sectors only adds zeros beyond that recorded size.
    if (stream.size() < kMiniStreamCutoff)
        stream.resize(kMiniStreamCutoff, '\0');
    const SectorLayout layout = PlanSectors(stream.size());
    const std::size_t streamBytes = stream.size();

    std::string document = Header(layout);
    document.reserve(kSectorSize * (1 + layout.TotalSectors()));
    stream.resize(layout.streamSectors * kSectorSize, '\0');
    document += stream;
    document += DirectorySector(streamName, streamBytes);
    // The table is written whole, tableSectors times 128 entries, so the document ends on a sector
    // boundary before the extension sectors follow.
    for (const std::uint32_t entry : AllocationTable(layout))
        AppendUint32(document, entry);
    document += ExtensionSectors(layout);
    return document;
}
