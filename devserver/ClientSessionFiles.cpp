// The file store of a connection (commands 18, 19, 31): files go in and out in pieces, never held
// whole, and the result archives of other connections are out of reach.

#include "devserver/ClientSession.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxPathBytes = 4096;
// The largest file a download sends (the reply carries its length in 32 bits).
constexpr std::size_t kMaxDownloadBytes = 256u << 20;
constexpr std::size_t kTransferChunk = 64 * 1024;

} // namespace

bool ClientSession::MayUse(const std::string& clientPath) const {
    const auto mapped = FileStore::MapClientPath(clientPath);
    return mapped && (!ResultArchives::IsArchivePath(*mapped) || m_archives.Owns(*mapped));
}

bool ClientSession::ServeDownload(const Deadline& deadline) {
    std::string path;
    const auto text = m_channel.ReadText(path, kMaxPathBytes, true, deadline);
    if (text == ClientChannel::TextResult::Failed)
        return false;
    const bool mayUse = text == ClientChannel::TextResult::Complete && MayUse(path);
    // A result kept in memory goes out from there, fetched once like any result.
    if (const auto mapped = FileStore::MapClientPath(path); mayUse && ResultArchives::IsArchivePath(*mapped))
        if (auto archive = m_archives.TakeFromMemory(*mapped)) {
            std::string reply;
            reply.reserve(4 + archive->size());
            wire::AppendU32(reply, static_cast<std::uint32_t>(archive->size()));
            reply += *archive;
            return m_channel.WriteAll(reply);
        }
    std::unique_ptr<FileDownload> file;
    if (mayUse)
        file = m_environment.files.OpenDownload(path, kMaxDownloadBytes);
    // Length 0 stands for "no such file (yet)"; the extended road's polling relies on it. The length
    // goes out with the first piece, in one write, since the client takes it with a single receive.
    std::string piece;
    wire::AppendU32(piece, static_cast<std::uint32_t>(file ? file->Size() : 0));
    std::string content;
    for (std::size_t sent = 0; file && sent < file->Size(); sent += content.size()) {
        // Once the length is out, a file that falls short cannot be answered any other way.
        if (!file->ReadNext(content, kTransferChunk))
            return false;
        piece += content;
        if (!m_channel.WriteAll(piece))
            return false;
        piece.clear();
    }
    if (!piece.empty() && !m_channel.WriteAll(piece))
        return false;
    // A result archive is fetched once.
    if (file && file->Size() > 0)
        if (const auto mapped = FileStore::MapClientPath(path);
            mapped && ResultArchives::IsArchivePath(*mapped))
            m_archives.Remove(*mapped);
    return true;
}

bool ClientSession::ServeUpload(const Deadline& deadline) {
    std::string name;
    const auto text = m_channel.ReadText(name, kMaxPathBytes, true, deadline);
    unsigned char sizeBytes[4] = {};
    if (text == ClientChannel::TextResult::Failed ||
        !m_channel.ReadExact(sizeBytes, sizeof sizeBytes, deadline))
        return false;
    const std::size_t size = wire::ReadU32(sizeBytes);
    if (size > m_environment.options.maxUploadBytes) {
        // Too much to take in; skipping it would cost as much, so the connection ends here.
        Reply(wire::kAckFailure);
        return false;
    }
    std::unique_ptr<FileUpload> upload;
    if (text == ClientChannel::TextResult::Complete && MayUse(name))
        upload = m_environment.files.BeginUpload(name);
    // The bytes are taken as they arrive; a refused upload still reads them, to stay framed.
    std::string piece;
    for (std::size_t left = size; left > 0; left -= piece.size()) {
        if (!m_channel.ReadSome(piece, std::min(left, kTransferChunk), deadline))
            return false;
        if (upload && !upload->Append(piece))
            upload.reset();
    }
    const bool stored = upload && upload->Commit();
    // The uploaded file replaces a result of this connection that was kept in memory.
    if (const auto mapped = FileStore::MapClientPath(name);
        stored && mapped && ResultArchives::IsArchivePath(*mapped))
        m_archives.DropFromMemory(*mapped);
    return Reply(stored ? wire::kAckSuccess : wire::kAckFailure);
}

bool ClientSession::ServeDelete(const Deadline& deadline) {
    std::string path;
    const auto text = m_channel.ReadText(path, kMaxPathBytes, true, deadline);
    if (text == ClientChannel::TextResult::Failed)
        return false;
    bool removed = false;
    if (text == ClientChannel::TextResult::Complete && MayUse(path)) {
        const auto mapped = FileStore::MapClientPath(path);
        removed = ResultArchives::IsArchivePath(*mapped) ? m_archives.Remove(*mapped)
                                                         : m_environment.files.Remove(path);
    }
    return Reply(removed ? wire::kAckSuccess : wire::kAckFailure);
}
