#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Result codes of the zip functions (ZipResultText gives their texts).
enum ZipResult : unsigned {
    kZipOk = 0,
    kZipCannotDuplicate = 0x100,
    kZipCannotOpen = 0x200,
    kZipNoMemory = 0x300,
    kZipWriteError = 0x400,
    kZipNotFound = 0x500,
    kZipMoreData = 0x600,
    kZipCorrupt = 0x700,
    kZipReadError = 0x800,
    kZipPassword = 0x1000,
    kZipBadArguments = 0x10000,
    kZipNotMemoryZip = 0x20000,
    kZipMemorySize = 0x30000,
    kZipPreviousError = 0x40000,
    kZipEnded = 0x50000,
    kZipSizeMismatch = 0x60000,
    kZipPartlyUnzipped = 0x70000,
    kZipMixedHandles = 0x80000,
    kZipNotInitialised = 0x1000000,
    kZipNotSeekable = 0x2000000,
    kZipChangedMind = 0x4000000,
    kZipFlateError = 0x5000000,
};

// What the source of ZipOpen, or the target of ZipExtract, is.
enum ZipKind : int {
    kZipKindHandle = 1,   // an open file descriptor (source or target points to the int)
    kZipKindFileName = 2, // a file name (a NUL-terminated text)
    kZipKindMemory = 3,   // a memory block of the given size
};

// One entry of an archive. For index -1 (the archive itself) index holds the number of entries.
struct ZipEntry {
    int index = -1;
    std::string name;
    unsigned long attributes = 0;
    std::time_t accessTime = 0;
    std::time_t creationTime = 0;
    std::time_t modificationTime = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
};

// Reads zip archives held in memory, in a named file or behind an open file descriptor, over
// minizip and zlib. Entries are unpacked into memory only: the program never writes archive
// contents to disk, so no entry name ever becomes a path. An entry of an archive in memory that is
// unpacked whole in one call, into a buffer that holds it, is inflated straight from the archive's
// bytes by libdeflate, several times faster than zlib's stream; the same checks of its sizes and
// checksum apply.
class CZipReader {
public:
    CZipReader();
    ~CZipReader();
    CZipReader(const CZipReader&) = delete;
    CZipReader& operator=(const CZipReader&) = delete;

    // The block is read in place and must outlive the reader.
    unsigned OpenMemory(const void* data, std::size_t size, const std::string& password);
    unsigned OpenFile(const std::string& path, const std::string& password);
    // The archive starts at the descriptor's current position; the descriptor stays the caller's.
    unsigned OpenHandle(int fileDescriptor, const std::string& password);
    unsigned Close();

    int EntryCount() const { return static_cast<int>(m_entries.size()); }
    unsigned GetEntry(int index, ZipEntry& entry) const;
    // Exact name unless ignoreCase; closes any entry open for unpacking first.
    unsigned FindEntry(const std::string& name, bool ignoreCase, int& index, ZipEntry& entry);
    // Unpacks into the buffer up to its size: 0 when the entry ended inside it, kZipMoreData when
    // the buffer filled first (the next call with the same index goes on where this one stopped).
    // Bytes beyond what the entry holds stay as they were. `written`, when given, receives the count
    // of bytes this call put into the buffer.
    unsigned ExtractToMemory(int index, void* buffer, std::size_t size, std::size_t* written = nullptr);

    struct Source;

private:
    // What unpacking an entry needs beyond what ZipEntry tells.
    struct EntryData {
        std::uint64_t offset = 0; // of its directory record, for unzSetOffset64
        std::uint32_t crc = 0;
        unsigned long method = 0;
        bool encrypted = false; // needs the password
    };

    unsigned OpenWith(Source* source, const std::string& password);
    unsigned ReadDirectory();
    void CloseOpenEntry();
    bool CanExtractWhole(int index, std::size_t size) const;
    unsigned ExtractWhole(int index, void* buffer, std::size_t* written);
    unsigned InflateWhole(const unsigned char* packed, const ZipEntry& entry, void* buffer);

    void* m_archive = nullptr;
    Source* m_source = nullptr;
    std::string m_password;
    std::vector<ZipEntry> m_entries;
    std::vector<EntryData> m_entryData;
    int m_openEntry = -1;
    // libdeflate's decompressor, made on the first whole-buffer unpacking.
    struct libdeflate_decompressor* m_inflater = nullptr;
};

// The handle-based interface the program codes against. Each function stores its result as the
// calling thread's last result, which ZipResultText reports for the code 1.
struct ZipHandle;

// The source by its kind: a descriptor, a file name, or a memory block of size bytes. Null for an
// unknown kind (the last result then says faulty arguments) or an archive that cannot be opened.
ZipHandle* ZipOpen(const void* source, std::size_t size, int kind, const std::string& password);
ZipHandle* ZipOpenMemory(const void* data, std::size_t size, const std::string& password);
ZipHandle* ZipOpenFile(const std::string& path, const std::string& password);
ZipHandle* ZipOpenHandle(int fileDescriptor, const std::string& password);
unsigned ZipGetEntry(ZipHandle* handle, int index, ZipEntry& entry);
unsigned ZipFindEntry(ZipHandle* handle, const std::string& name, bool ignoreCase, int& index,
                      ZipEntry& entry);
// Unpacks into a memory buffer of size bytes (kZipKindMemory). Entries are never unpacked into
// files or descriptors: those kinds are faulty arguments.
unsigned ZipExtract(ZipHandle* handle, int index, void* target, std::size_t size, int kind);
unsigned ZipExtractToMemory(ZipHandle* handle, int index, void* buffer, std::size_t size,
                            std::size_t* written = nullptr);
unsigned ZipClose(ZipHandle* handle);
// Copies the code's text into the buffer, cut to capacity - 1 and terminated; returns the length of
// the whole text (with no buffer, only the length).
std::size_t ZipResultText(unsigned code, char* buffer, std::size_t capacity);
std::string ZipResultText(unsigned code);
