// The server's file store (zipped results, photos, pictures) and the controller bus commands that
// the controller download sends through the server.
#include "net/CServerConnection.h"
#include "net/NetLimits.h"
#include "net/ServerProtocol.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kNodeCommandDataArea = 256;
constexpr std::size_t kFirstDownloadPiece = std::size_t{64} << 10;

std::string TextCommand(ServerCommand command, const std::string& encodedText) {
    std::string frame(1, static_cast<char>(command));
    frame += encodedText;
    frame.push_back('\0');
    return frame;
}

} // namespace

bool CServerConnection::DownloadServerFile(const std::string& path, std::vector<std::uint8_t>& data,
                                           bool* incomplete, std::size_t* received) {
    if (incomplete != nullptr)
        *incomplete = false;
    if (received != nullptr)
        *received = 0;
    data.clear();
    std::string encodedPath;
    if (!EncodeTextArgument(path, encodedPath))
        return false;
    const std::string request = TextCommand(kCommandDownloadFile, encodedPath);
    SendData(request.data(), request.size(), false);
    std::uint8_t lengthBytes[4];
    const int lengthReceived = ReceiveData(lengthBytes, sizeof lengthBytes);
    if (lengthReceived <= 0) {
        Disconnect();
        return false;
    }
    // The rest of a length cut short would be read as the next reply: the link is out of step.
    if (lengthReceived != static_cast<int>(sizeof lengthBytes)) {
        Disconnect();
        return false;
    }
    // Length 0 is the server's word for a file that is not there (yet).
    const std::uint32_t length = ReadLe32(lengthBytes);
    if (length == 0)
        return false;
    // The bytes cannot be skipped without reading them, so a size beyond the cap ends the link.
    if (length > kMaxServerFileBytes) {
        Disconnect();
        return false;
    }
    // The buffer grows with the bytes that arrive, not with the length the server announces.
    while (data.size() < length) {
        const std::size_t filled = data.size();
        const std::size_t room =
            std::min<std::size_t>(length - filled, std::max(filled, kFirstDownloadPiece));
        data.resize(filled + room);
        const int arrived = ReceiveExact(data.data() + filled, room);
        if (received != nullptr)
            *received = filled + static_cast<std::size_t>(std::max(arrived, 0));
        if (arrived < static_cast<int>(room)) {
            if (incomplete != nullptr)
                *incomplete = true;
            data.clear();
            data.shrink_to_fit();
            return false;
        }
    }
    return true;
}

bool CServerConnection::UploadServerFile(const std::string& localPath, const std::string& remoteName) {
    std::string encodedName;
    if (!EncodeTextArgument(remoteName, encodedName))
        return false;
    std::ifstream file(localPath, std::ios::binary);
    if (!file)
        return false;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (content.empty() || file.bad() || content.size() > UINT32_MAX)
        return false;
    std::string frame = TextCommand(kCommandUploadFile, encodedName);
    AppendLe32(frame, static_cast<std::uint32_t>(content.size()));
    frame += content;
    SendData(frame.data(), frame.size(), false);
    return ReadAcknowledgement(false);
}

bool CServerConnection::DeleteServerFile(const std::string& path) {
    std::string encodedPath;
    if (!EncodeTextArgument(path, encodedPath))
        return false;
    const std::string request = TextCommand(kCommandDeleteFile, encodedPath);
    SendData(request.data(), request.size(), false);
    return ReadAcknowledgement(false);
}

bool CServerConnection::NotifyShareSettingsChanged() {
    if (!SendCommand({kCommandShareSettingsChanged})) {
        Disconnect();
        return false;
    }
    return ReadAcknowledgement(true);
}

bool CServerConnection::BusClearAll(std::uint8_t bus) {
    SendCommand({kCommandBusClearAll, bus});
    return ReadAcknowledgement(true);
}

bool CServerConnection::UnlockBus(std::uint8_t bus) {
    SendCommand({kCommandUnlockBus, bus});
    return ReadAcknowledgement(true);
}

bool CServerConnection::LockBus(std::uint8_t bus) {
    SendCommand({kCommandLockBus, bus});
    return ReadAcknowledgement(true);
}

bool CServerConnection::ReadBusInfo(std::uint8_t bus, std::array<std::uint8_t, kBusInfoSize>& record) {
    SendCommand({kCommandReadBusInfo, bus});
    std::array<std::uint8_t, kBusInfoSize> received{};
    if (ReceiveExact(received.data(), received.size()) != static_cast<int>(kBusInfoSize))
        return false;
    record = received;
    return true;
}

bool CServerConnection::SendNodeCommand(std::uint8_t bus, std::uint8_t node, std::uint8_t command,
                                        std::uint8_t length, const std::uint8_t* data) {
    // Always the whole data area: the data bytes, then zeros.
    std::array<std::uint8_t, 5 + kNodeCommandDataArea> frame{kCommandSendNodeCommand, bus, node, command,
                                                             length};
    if (data != nullptr)
        std::memcpy(frame.data() + 5, data, std::min<std::size_t>(length, kNodeCommandDataArea));
    SendData(frame.data(), frame.size(), false);
    return ReadAcknowledgement(true);
}

bool CServerConnection::SendBusFrame(std::uint8_t bus, const std::uint8_t* frame, std::uint8_t length) {
    std::string request{static_cast<char>(kCommandSendBusFrame), static_cast<char>(bus),
                        static_cast<char>(length)};
    if (frame != nullptr)
        request.append(reinterpret_cast<const char*>(frame), length);
    SendData(request.data(), request.size(), false);
    return ReadAcknowledgement(true);
}

bool CServerConnection::ReadNodeReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return ReadDeviceReply(kCommandReadNodeReply, bus, buffer, length);
}

bool CServerConnection::ReadBusFrameReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return ReadDeviceReply(kCommandReadBusFrameReply, bus, buffer, length);
}

bool CServerConnection::ReadBusPacketReply(std::uint8_t bus, std::uint8_t* buffer, int& length) {
    return ReadDeviceReply(kCommandReadBusPacketReply, bus, buffer, length);
}

// A device reply has no length field: one receive of at most the buffer's capacity. The first byte
// is preset to 0, so a failed receive reads as a reply of length 0 or less, not as the error byte.
bool CServerConnection::ReadDeviceReply(std::uint8_t command, std::uint8_t bus, std::uint8_t* buffer,
                                        int& length) {
    if (buffer == nullptr || length <= 0)
        return false;
    SendCommand({command, bus});
    buffer[0] = 0;
    length = ReceiveData(buffer, static_cast<std::size_t>(length));
    if (buffer[0] == 1) {
        Disconnect();
        return false;
    }
    return true;
}
