/*
 * Plays the server's side of the connection protocol for scripted peers. Each Serve function reads
 * the bytes one client step sends through PeerLink and writes a set reply, so test scripts chain
 * them in the order the client speaks. ServeLegacyLink and ServeExtendedLink combine greeting,
 * login and the session step. ServeExtendedResult then serves the two-stage exchange of one
 * archive: the name is announced first and the archive is downloaded after. MakeZip and
 * MakeResultArchive build the archive bytes such scripts send, and TestWaits shortens the client's
 * time limits.
 */
#include "tests/net/ServerPeerScripts.h"

#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zip.h>

// Two reads, one per NUL-ended part, so both name and password are used up before the reply;
// reading only one would leave the password to be taken as the next command.
std::string ServeLoginFrame(PeerLink& link, bool accept) {
    std::string frame = link.ReadUntil('\0');
    frame += link.ReadUntil('\0');
    link.Send(accept ? "+OK\r\n" : "-ERR Access denied\r\n");
    return frame;
}

void ServeSessionAndLegacyTest(PeerLink& link) {
    // Without the session request (27) the function returns unanswered and serves nothing more.
    if (link.Read(1) != Bytes({27}))
        return;
    link.Send(kSessionId);
    ReadTextCommand(link, true);
    // The single byte 1 answers the extended test as unsupported, which leaves the client on the
    // legacy road.
    link.Send(Bytes({1}));
}

void ServeLegacyLink(PeerLink& link) {
    link.Send(kPlainGreeting);
    ServeLoginFrame(link);
    ServeSessionAndLegacyTest(link);
}

void ServeExtendedLink(PeerLink& link) {
    link.Send(kPlainGreeting);
    ServeLoginFrame(link);
    if (link.Read(1) != Bytes({27}))
        return;
    link.Send(kSessionId);
    // Answering the extended test with a real archive is what moves the client onto the extended
    // road.
    ServeExtendedResult(link, "xres_1_0_1.zip", MakeResultArchive({"now()"}, {{"2024-05-01 12:00:00"}}));
}

std::string ReadTextCommand(PeerLink& link, bool withSlot) {
    // Query commands carry a slot byte, so two bytes come before the text: for example 24, 0, then
    // "SELECT 1" and its NUL.
    std::string command = link.Read(withSlot ? 2 : 1);
    return command + link.ReadUntil('\0');
}

void ServeExtendedResult(PeerLink& link, const std::string& name, const std::string& archive) {
    ReadTextCommand(link, true);
    link.Send(name + '\0');
    // The archive goes out only when the client asks for ".\" plus the announced name; any other
    // request gets no reply.
    if (ReadTextCommand(link, false) == Bytes({19}) + ".\\" + name + '\0')
        link.Send(Le32(static_cast<std::uint32_t>(archive.size())) + archive);
}

void ServePings(PeerLink& link) {
    // Ends at the first byte other than 26, which is consumed without a reply.
    while (link.Read(1) == Bytes({26}))
        link.Send(Bytes({0}));
}

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The archive is written to a file in a temporary folder and read back whole, so the folder
    // must outlive the read below.
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("archive.zip");
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        throw std::runtime_error("cannot create a test archive");
    for (const auto& [name, contents] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size()));
        zipCloseFileInZip(archive);
    }
    // Closing writes the archive's central directory, so the file is read only after zipClose.
    zipClose(archive, nullptr);
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string MakeResultArchive(const std::vector<std::string>& fieldNames,
                              const std::vector<std::vector<std::string>>& rows) {
    std::string names;
    for (const std::string& name : fieldNames)
        names += name + '\0';
    std::string data;
    for (const auto& row : rows)
        for (const std::string& field : row)
            data += field + '\0';
    // Values are NUL-ended and laid out row after row: rows {{"1","a"},{"2","b"}} give
    // "1\0a\02\0b\0", with num_result_rows "2".
    return MakeZip({{"error_level", "0"},
                    {"num_result_rows", std::to_string(rows.size())},
                    {"num_fields", std::to_string(fieldNames.size())},
                    {"field_names", names},
                    {"result_rows", data}});
}

ServerConnectionWaits TestWaits(int ioMs) {
    ServerConnectionWaits waits;
    waits.connectMs = 5000;
    waits.ioMs = ioMs;
    waits.tlsHandshakeMs = 3000;
    waits.extendedResultMs = 3000;
    return waits;
}
