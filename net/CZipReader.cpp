#include "net/CZipReader.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <libdeflate.h>
#include <strings.h>
#include <sys/types.h>
#include <unistd.h>
#include <unzip.h>

// Where minizip reads the archive from: a memory block or a file descriptor from a base offset.
struct CZipReader::Source {
    const unsigned char* data = nullptr;
    std::uint64_t size = 0;
    int fileDescriptor = -1;
    bool ownsDescriptor = false;
    std::uint64_t base = 0;
    std::uint64_t position = 0;
    bool failed = false;
};

struct ZipHandle {
    static constexpr int kReading = 1;
    int kind = kReading;
    CZipReader reader;
};

namespace {

thread_local unsigned t_lastResult = kZipOk;

unsigned Remember(unsigned result) {
    t_lastResult = result;
    return result;
}

using Source = CZipReader::Source;

voidpf ZCALLBACK SourceOpen(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK SourceRead(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* source = static_cast<Source*>(stream);
    if (source->data != nullptr) {
        const std::uint64_t left = source->position < source->size ? source->size - source->position : 0;
        const auto count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
        std::memcpy(buffer, source->data + source->position, count);
        source->position += count;
        return count;
    }
    const ssize_t count =
        ::pread(source->fileDescriptor, buffer, size, static_cast<off_t>(source->base + source->position));
    if (count < 0) {
        source->failed = true;
        return 0;
    }
    source->position += static_cast<std::uint64_t>(count);
    return static_cast<uLong>(count);
}

uLong ZCALLBACK SourceWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK SourceTell(voidpf, voidpf stream) {
    return static_cast<Source*>(stream)->position;
}

long ZCALLBACK SourceSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* source = static_cast<Source*>(stream);
    std::uint64_t from = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        from = source->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        from = source->size;
    if (offset > source->size || from > source->size - offset)
        return -1;
    source->position = from + offset;
    return 0;
}

int ZCALLBACK SourceClose(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK SourceError(voidpf, voidpf stream) {
    return static_cast<Source*>(stream)->failed ? 1 : 0;
}

std::time_t DosDateToTime(const tm_unz& date) {
    std::tm broken{};
    broken.tm_year = static_cast<int>(date.tm_year) - 1900;
    broken.tm_mon = static_cast<int>(date.tm_mon);
    broken.tm_mday = static_cast<int>(date.tm_mday);
    broken.tm_hour = static_cast<int>(date.tm_hour);
    broken.tm_min = static_cast<int>(date.tm_min);
    broken.tm_sec = static_cast<int>(date.tm_sec);
    broken.tm_isdst = -1;
    return std::mktime(&broken);
}

} // namespace

CZipReader::CZipReader() = default;

CZipReader::~CZipReader() {
    Close();
    libdeflate_free_decompressor(m_inflater);
}

unsigned CZipReader::OpenMemory(const void* data, std::size_t size, const std::string& password) {
    if (data == nullptr || size == 0)
        return kZipCannotOpen;
    auto* source = new Source;
    source->data = static_cast<const unsigned char*>(data);
    source->size = size;
    return OpenWith(source, password);
}

unsigned CZipReader::OpenFile(const std::string& path, const std::string& password) {
    if (m_archive != nullptr)
        return kZipNotInitialised;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return kZipCannotOpen;
    const unsigned result = OpenHandle(descriptor, password);
    if (m_source != nullptr)
        m_source->ownsDescriptor = true;
    else
        ::close(descriptor);
    return result;
}

unsigned CZipReader::OpenHandle(int fileDescriptor, const std::string& password) {
    if (m_archive != nullptr)
        return kZipNotInitialised;
    const off_t base = ::lseek(fileDescriptor, 0, SEEK_CUR);
    const off_t end = base < 0 ? -1 : ::lseek(fileDescriptor, 0, SEEK_END);
    if (base < 0 || end < 0)
        return kZipNotSeekable;
    ::lseek(fileDescriptor, base, SEEK_SET);
    auto* source = new Source;
    source->fileDescriptor = fileDescriptor;
    source->base = static_cast<std::uint64_t>(base);
    source->size = static_cast<std::uint64_t>(end - base);
    return OpenWith(source, password);
}

unsigned CZipReader::OpenWith(Source* source, const std::string& password) {
    if (m_archive != nullptr) {
        delete source;
        return kZipNotInitialised;
    }
    zlib_filefunc64_def functions{SourceOpen, SourceRead,  SourceWrite, SourceTell,
                                  SourceSeek, SourceClose, SourceError, source};
    m_archive = unzOpen2_64("", &functions);
    if (m_archive == nullptr) {
        delete source;
        return kZipCannotOpen;
    }
    m_source = source;
    m_password = password;
    const unsigned result = ReadDirectory();
    if (result != kZipOk)
        Close();
    return result;
}

namespace {

// Deflate gives at most about 1032 bytes for one byte of its data (and storing gives one): an entry
// that claims more than that of its compressed size is not one this archive can hold.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kInflateSlack = 64;

bool IsPlausibleEntry(const unz_file_info64& info, std::uint64_t archiveSize) {
    return info.compressed_size <= archiveSize &&
           info.uncompressed_size <= info.compressed_size * kMaxInflateRatio + kInflateSlack;
}

} // namespace

// Lists every entry once, so that entries are found by name and reached by index directly. Names
// are read by the length the directory gives, whatever it is. Sizes the directory declares are
// checked against what the archive's bytes can hold, so that no caller reserves memory for an entry
// that cannot exist.
unsigned CZipReader::ReadDirectory() {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(m_archive, &global) != UNZ_OK)
        return kZipCorrupt;
    int status = unzGoToFirstFile(m_archive);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            !IsPlausibleEntry(info, m_source->size))
            return kZipCorrupt;
        std::string name(info.size_filename, '\0');
        if (!name.empty() && unzGetCurrentFileInfo64(m_archive, nullptr, name.data(), name.size(), nullptr, 0,
                                                     nullptr, 0) != UNZ_OK)
            return kZipCorrupt;
        ZipEntry entry;
        entry.index = static_cast<int>(m_entries.size());
        entry.name = std::move(name);
        entry.attributes = info.external_fa;
        entry.modificationTime = DosDateToTime(info.tmu_date);
        entry.accessTime = entry.creationTime = entry.modificationTime;
        entry.compressedSize = info.compressed_size;
        entry.uncompressedSize = info.uncompressed_size;
        m_entries.push_back(entry);
        m_entryData.push_back({unzGetOffset64(m_archive), static_cast<std::uint32_t>(info.crc),
                               info.compression_method, (info.flag & 1) != 0});
        status = unzGoToNextFile(m_archive);
    }
    return status == UNZ_END_OF_LIST_OF_FILE ? kZipOk : kZipCorrupt;
}

unsigned CZipReader::Close() {
    CloseOpenEntry();
    if (m_archive != nullptr)
        unzClose(m_archive);
    m_archive = nullptr;
    if (m_source != nullptr && m_source->ownsDescriptor)
        ::close(m_source->fileDescriptor);
    delete m_source;
    m_source = nullptr;
    m_entries.clear();
    m_entryData.clear();
    return kZipOk;
}

void CZipReader::CloseOpenEntry() {
    if (m_openEntry >= 0)
        unzCloseCurrentFile(m_archive);
    m_openEntry = -1;
}

unsigned CZipReader::GetEntry(int index, ZipEntry& entry) const {
    if (index == -1) {
        entry = ZipEntry{};
        entry.index = EntryCount();
        return kZipOk;
    }
    if (index < 0 || index >= EntryCount())
        return kZipBadArguments;
    entry = m_entries[static_cast<std::size_t>(index)];
    return kZipOk;
}

unsigned CZipReader::FindEntry(const std::string& name, bool ignoreCase, int& index, ZipEntry& entry) {
    CloseOpenEntry();
    for (const ZipEntry& candidate : m_entries) {
        const bool same =
            ignoreCase ? strcasecmp(candidate.name.c_str(), name.c_str()) == 0 : candidate.name == name;
        if (same) {
            index = candidate.index;
            entry = candidate;
            return kZipOk;
        }
    }
    index = -1;
    entry = ZipEntry{};
    return kZipNotFound;
}

unsigned CZipReader::ExtractToMemory(int index, void* buffer, std::size_t size, std::size_t* written) {
    if (written != nullptr)
        *written = 0;
    if (m_archive == nullptr || buffer == nullptr || index < 0 || index >= EntryCount())
        return kZipBadArguments;
    if (m_openEntry != index && CanExtractWhole(index, size))
        return ExtractWhole(index, buffer, written);
    // A wrong password shows only as damaged data; without any there is nothing to try.
    const bool encrypted = m_entryData[static_cast<std::size_t>(index)].encrypted;
    if (encrypted && m_password.empty())
        return kZipPassword;
    if (m_openEntry != index) {
        CloseOpenEntry();
        if (unzSetOffset64(m_archive, m_entryData[static_cast<std::size_t>(index)].offset) != UNZ_OK)
            return kZipCorrupt;
        // The password is for encrypted entries only; one the library cannot apply is no help either.
        const char* password = encrypted ? m_password.c_str() : nullptr;
        if (unzOpenCurrentFilePassword(m_archive, password) != UNZ_OK)
            return encrypted ? kZipPassword : kZipCorrupt;
        m_openEntry = index;
    }
    auto* next = static_cast<char*>(buffer);
    std::size_t filled = 0;
    while (filled < size) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(size - filled, 1u << 30));
        const int count = unzReadCurrentFile(m_archive, next + filled, chunk);
        if (count < 0) {
            CloseOpenEntry();
            return encrypted ? kZipPassword : kZipFlateError;
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
        if (written != nullptr)
            *written = filled;
    }
    const bool atEnd = unzeof(m_archive) == 1;
    if (filled == size && !atEnd)
        return kZipMoreData;
    // Data that stops short of the size the directory declares is damaged, not merely short.
    if (!atEnd) {
        CloseOpenEntry();
        return kZipFlateError;
    }
    // The whole entry is out: its checksum decides whether the bytes are the archived ones.
    const int closed = unzCloseCurrentFile(m_archive);
    m_openEntry = -1;
    if (closed == UNZ_CRCERROR)
        return encrypted ? kZipPassword : kZipFlateError;
    return closed == UNZ_OK ? kZipOk : kZipFlateError;
}

// Stored and deflated entries of an archive in memory, unpacked from their start into a buffer that
// holds them. Empty entries keep minizip's road too: it never inflates them, so neither may this.
bool CZipReader::CanExtractWhole(int index, std::size_t size) const {
    const EntryData& data = m_entryData[static_cast<std::size_t>(index)];
    const std::uint64_t unpacked = m_entries[static_cast<std::size_t>(index)].uncompressedSize;
    return m_source->data != nullptr && !data.encrypted && (data.method == 0 || data.method == Z_DEFLATED) &&
           unpacked > 0 && unpacked <= size;
}

unsigned CZipReader::ExtractWhole(int index, void* buffer, std::size_t* written) {
    CloseOpenEntry();
    if (unzSetOffset64(m_archive, m_entryData[static_cast<std::size_t>(index)].offset) != UNZ_OK)
        return kZipCorrupt;
    // Opened raw, minizip checks the local header against the directory, as for any entry, and
    // tells where the data starts, but inflates nothing.
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(m_archive, &method, &level, 1) != UNZ_OK)
        return kZipCorrupt;
    const std::uint64_t start = unzGetCurrentFileZStreamPos64(m_archive);
    unzCloseCurrentFile(m_archive);
    const ZipEntry& entry = m_entries[static_cast<std::size_t>(index)];
    // Data that runs beyond the archive's bytes is cut short, as a read of it would be.
    if (start > m_source->size || entry.compressedSize > m_source->size - start)
        return kZipFlateError;
    const unsigned result = InflateWhole(m_source->data + start, entry, buffer);
    if (result == kZipOk && written != nullptr)
        *written = static_cast<std::size_t>(entry.uncompressedSize);
    return result;
}

// Exactly the declared size, and the declared checksum over it: data that gives fewer or more bytes,
// or other ones, is damaged.
unsigned CZipReader::InflateWhole(const unsigned char* packed, const ZipEntry& entry, void* buffer) {
    const auto size = static_cast<std::size_t>(entry.uncompressedSize);
    const EntryData& data = m_entryData[static_cast<std::size_t>(entry.index)];
    if (data.method == 0) {
        // A stored entry is its first bytes; its compressed size must hold them.
        if (entry.compressedSize < entry.uncompressedSize)
            return kZipFlateError;
        std::memcpy(buffer, packed, size);
    } else {
        if (m_inflater == nullptr)
            m_inflater = libdeflate_alloc_decompressor();
        if (m_inflater == nullptr)
            return kZipNoMemory;
        if (libdeflate_deflate_decompress(m_inflater, packed, static_cast<std::size_t>(entry.compressedSize),
                                          buffer, size, nullptr) != LIBDEFLATE_SUCCESS)
            return kZipFlateError;
    }
    return libdeflate_crc32(0, buffer, size) == data.crc ? kZipOk : kZipFlateError;
}

ZipHandle* ZipOpen(const void* source, std::size_t size, int kind, const std::string& password) {
    if (source == nullptr) {
        Remember(kZipBadArguments);
        return nullptr;
    }
    switch (kind) {
    case kZipKindHandle:
        return ZipOpenHandle(*static_cast<const int*>(source), password);
    case kZipKindFileName:
        return ZipOpenFile(static_cast<const char*>(source), password);
    case kZipKindMemory:
        return ZipOpenMemory(source, size, password);
    default:
        Remember(kZipBadArguments);
        return nullptr;
    }
}

ZipHandle* ZipOpenMemory(const void* data, std::size_t size, const std::string& password) {
    auto* handle = new ZipHandle;
    if (Remember(handle->reader.OpenMemory(data, size, password)) != kZipOk) {
        delete handle;
        return nullptr;
    }
    return handle;
}

ZipHandle* ZipOpenFile(const std::string& path, const std::string& password) {
    auto* handle = new ZipHandle;
    if (Remember(handle->reader.OpenFile(path, password)) != kZipOk) {
        delete handle;
        return nullptr;
    }
    return handle;
}

ZipHandle* ZipOpenHandle(int fileDescriptor, const std::string& password) {
    auto* handle = new ZipHandle;
    if (Remember(handle->reader.OpenHandle(fileDescriptor, password)) != kZipOk) {
        delete handle;
        return nullptr;
    }
    return handle;
}

namespace {

unsigned CheckHandle(const ZipHandle* handle) {
    if (handle == nullptr)
        return kZipBadArguments;
    return handle->kind == ZipHandle::kReading ? kZipOk : kZipMixedHandles;
}

} // namespace

unsigned ZipGetEntry(ZipHandle* handle, int index, ZipEntry& entry) {
    if (const unsigned bad = CheckHandle(handle))
        return Remember(bad);
    return Remember(handle->reader.GetEntry(index, entry));
}

unsigned ZipFindEntry(ZipHandle* handle, const std::string& name, bool ignoreCase, int& index,
                      ZipEntry& entry) {
    if (const unsigned bad = CheckHandle(handle))
        return Remember(bad);
    return Remember(handle->reader.FindEntry(name, ignoreCase, index, entry));
}

unsigned ZipExtract(ZipHandle* handle, int index, void* target, std::size_t size, int kind) {
    if (kind != kZipKindMemory) {
        if (const unsigned bad = CheckHandle(handle))
            return Remember(bad);
        return Remember(kZipBadArguments);
    }
    return ZipExtractToMemory(handle, index, target, size);
}

unsigned ZipExtractToMemory(ZipHandle* handle, int index, void* buffer, std::size_t size,
                            std::size_t* written) {
    if (written != nullptr)
        *written = 0;
    if (const unsigned bad = CheckHandle(handle))
        return Remember(bad);
    return Remember(handle->reader.ExtractToMemory(index, buffer, size, written));
}

unsigned ZipClose(ZipHandle* handle) {
    if (const unsigned bad = CheckHandle(handle))
        return Remember(bad);
    handle->reader.Close();
    delete handle;
    return Remember(kZipOk);
}

std::string ZipResultText(unsigned code) {
    if (code == 1)
        code = t_lastResult;
    switch (code) {
    case kZipOk:
        return "Success";
    case kZipCannotDuplicate:
        return "Culdn't duplicate handle";
    case kZipCannotOpen:
        return "Couldn't create/open file";
    case kZipNoMemory:
        return "Failed to allocate memory";
    case kZipWriteError:
        return "Error writing to file";
    case kZipNotFound:
        return "File not found in the zipfile";
    case kZipMoreData:
        return "Still more data to unzip";
    case kZipCorrupt:
        return "Zipfile is corrupt or not a zipfile";
    case kZipReadError:
        return "Error reading file";
    case kZipPassword:
        return "Correct password required";
    case kZipBadArguments:
        return "Caller: faulty arguments";
    case kZipNotMemoryZip:
        return "Caller: can only get memory of a memory zipfile";
    case kZipMemorySize:
        return "Caller: not enough space allocated for memory zipfile";
    case kZipPreviousError:
        return "Caller: there was a previous error";
    case kZipEnded:
        return "Caller: additions to the zip have already been ended";
    case kZipSizeMismatch:
        return "Zip-bug: the anticipated size turned out wrong";
    case kZipPartlyUnzipped:
        return "Caller: the file had already been partially unzipped";
    case kZipMixedHandles:
        return "Caller: mixing creation and opening of zip";
    case kZipNotInitialised:
        return "Zip-bug: internal initialisation not completed";
    case kZipNotSeekable:
        return "Zip-bug: trying to seek the unseekable";
    case kZipChangedMind:
        return "Zip-bug: tried to change mind, but not allowed";
    case kZipFlateError:
        return "Zip-bug: an internal error during flation";
    default:
        return "unknown zip result code";
    }
}

std::size_t ZipResultText(unsigned code, char* buffer, std::size_t capacity) {
    const std::string text = ZipResultText(code);
    if (buffer != nullptr && capacity > 0) {
        const std::size_t copied = std::min(text.size(), capacity - 1);
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return text.size();
}
