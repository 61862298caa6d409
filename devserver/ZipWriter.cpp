#include "devserver/ZipWriter.h"

#include "devserver/ArchiveOutput.h"
#include "devserver/WireProtocol.h"

#include <zlib.h>

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
// Version 2.0 of the format, the first with deflate; readers expect no less.
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// 1 January 1980, 00:00, as a DOS date and time: the earliest the format can say.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;
// Where the checksum and the two sizes lie in a local header.
constexpr std::size_t kLocalCrcOffset = 14;
constexpr std::uint64_t kMaxSize = 0xFFFFFFFFu;
// The stand-in serves a loopback link: deflating harder would cost more time than the smaller
// download saves.
constexpr int kLevel = Z_BEST_SPEED;
constexpr std::size_t kDeflateOutput = 64 * 1024;

// A raw deflate stream (no zlib header, as zip entries are), set up once per thread and reset for
// each entry.
class Deflater {
public:
    Deflater() {
        m_ready = deflateInit2(&m_stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Reset() { return m_ready && deflateReset(&m_stream) == Z_OK; }
    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

Deflater& ThreadDeflater() {
    thread_local Deflater deflater;
    return deflater;
}

void Append16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

} // namespace

bool ZipWriter::Emit(std::string_view bytes) {
    m_ok = m_ok && m_output.Append(bytes) && m_output.Size() <= kMaxSize;
    return m_ok;
}

bool ZipWriter::AddEntry(std::string_view name, std::string_view content, bool deflate) {
    return BeginEntry(name, deflate) && Write(content) && EndEntry();
}

bool ZipWriter::BeginEntry(std::string_view name, bool deflate) {
    if (m_entryOpen || name.size() > 0xFFFF || (deflate && !ThreadDeflater().Reset()))
        return m_ok = false;
    m_entries.push_back({std::string(name), deflate ? kDeflated : kStored,
                         static_cast<std::uint32_t>(crc32(0, nullptr, 0)), 0, 0, m_output.Size()});
    m_entryOpen = true;
    // The checksum and sizes are not known yet: EndEntry puts them in.
    std::string header;
    wire::AppendU32(header, kLocalHeader);
    Append16(header, kVersion);
    Append16(header, 0); // flags
    Append16(header, m_entries.back().method);
    Append16(header, kDosTime);
    Append16(header, kDosDate);
    header.append(12, '\0');
    Append16(header, static_cast<std::uint16_t>(name.size()));
    Append16(header, 0); // extra field
    header += name;
    return Emit(header);
}

bool ZipWriter::Write(std::string_view bytes) {
    if (!m_entryOpen || !m_ok)
        return m_ok = false;
    Entry& entry = m_entries.back();
    entry.crc = static_cast<std::uint32_t>(
        crc32_z(entry.crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    entry.size += bytes.size();
    if (entry.size > kMaxSize)
        return m_ok = false;
    if (entry.method == kDeflated)
        return Deflate(bytes, false);
    entry.packedSize += bytes.size();
    return Emit(bytes);
}

bool ZipWriter::Deflate(std::string_view bytes, bool finish) {
    z_stream& stream = ThreadDeflater().Stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string& out = m_deflated;
    out.resize(kDeflateOutput);
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = deflate(&stream, finish ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR)
            return m_ok = false;
        const std::size_t produced = out.size() - stream.avail_out;
        m_entries.back().packedSize += produced;
        if (produced > 0 && !Emit(std::string_view(out).substr(0, produced)))
            return false;
        // Done when the compressor has taken everything and had room to spare for what it gave.
        if (finish ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
            return true;
    }
}

bool ZipWriter::EndEntry() {
    if (!m_entryOpen)
        return m_ok = false;
    m_entryOpen = false;
    Entry& entry = m_entries.back();
    if (entry.method == kDeflated && !Deflate({}, true))
        return false;
    if (entry.packedSize > kMaxSize)
        return m_ok = false;
    std::string fields;
    wire::AppendU32(fields, entry.crc);
    wire::AppendU32(fields, static_cast<std::uint32_t>(entry.packedSize));
    wire::AppendU32(fields, static_cast<std::uint32_t>(entry.size));
    m_ok = m_ok && m_output.Patch(entry.offset + kLocalCrcOffset, fields);
    return m_ok;
}

bool ZipWriter::Finish() {
    if (m_entryOpen || m_entries.size() > 0xFFFF)
        return m_ok = false;
    const std::uint64_t directoryOffset = m_output.Size();
    std::string directory;
    for (const Entry& entry : m_entries) {
        wire::AppendU32(directory, kCentralHeader);
        Append16(directory, kVersion); // made by
        Append16(directory, kVersion); // needed
        Append16(directory, 0);        // flags
        Append16(directory, entry.method);
        Append16(directory, kDosTime);
        Append16(directory, kDosDate);
        wire::AppendU32(directory, entry.crc);
        wire::AppendU32(directory, static_cast<std::uint32_t>(entry.packedSize));
        wire::AppendU32(directory, static_cast<std::uint32_t>(entry.size));
        Append16(directory, static_cast<std::uint16_t>(entry.name.size()));
        Append16(directory, 0);        // extra field
        Append16(directory, 0);        // comment
        Append16(directory, 0);        // disk
        Append16(directory, 0);        // internal attributes
        wire::AppendU32(directory, 0); // external attributes
        wire::AppendU32(directory, static_cast<std::uint32_t>(entry.offset));
        directory += entry.name;
    }
    std::string end;
    wire::AppendU32(end, kEndOfDirectory);
    Append16(end, 0); // this disk
    Append16(end, 0); // the directory's disk
    Append16(end, static_cast<std::uint16_t>(m_entries.size()));
    Append16(end, static_cast<std::uint16_t>(m_entries.size()));
    wire::AppendU32(end, static_cast<std::uint32_t>(directory.size()));
    wire::AppendU32(end, static_cast<std::uint32_t>(directoryOffset));
    Append16(end, 0); // comment
    return Emit(directory) && Emit(end);
}
