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
// contents to disk, so no entry name ever becomes a path.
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
    unsigned OpenWith(Source* source, const std::string& password);
    unsigned ReadDirectory();
    void CloseOpenEntry();

    void* m_archive = nullptr;
    Source* m_source = nullptr;
    std::string m_password;
    std::vector<ZipEntry> m_entries;
    std::vector<std::uint64_t> m_offsets;
    int m_openEntry = -1;
};

// The handle-based interface the program codes against. Each function stores its result as the
// calling thread's last result, which ZipResultText reports for the code 1.
struct ZipHandle;

ZipHandle* ZipOpenMemory(const void* data, std::size_t size, const std::string& password);
ZipHandle* ZipOpenFile(const std::string& path, const std::string& password);
ZipHandle* ZipOpenHandle(int fileDescriptor, const std::string& password);
unsigned ZipGetEntry(ZipHandle* handle, int index, ZipEntry& entry);
unsigned ZipFindEntry(ZipHandle* handle, const std::string& name, bool ignoreCase, int& index,
                      ZipEntry& entry);
unsigned ZipExtractToMemory(ZipHandle* handle, int index, void* buffer, std::size_t size,
                            std::size_t* written = nullptr);
unsigned ZipClose(ZipHandle* handle);
// Copies the code's text into the buffer, cut to capacity - 1 and terminated; returns the length of
// the whole text (with no buffer, only the length).
std::size_t ZipResultText(unsigned code, char* buffer, std::size_t capacity);
std::string ZipResultText(unsigned code);
