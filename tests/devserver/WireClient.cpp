/*
 * Speaks the server's byte protocol from the test side over a TCP socket, plain or wrapped in TLS.
 * Connect opens the socket and reads the greeting, StartTls can then wrap the same descriptor, and
 * LogIn sends the credentials. After that, each request method builds one frame and reads its
 * reply through Send, Receive and ReceiveExact. Those three take the TLS path or the plain path
 * depending on whether m_tls is set. Integers on the wire are four bytes, least significant first,
 * written by U32 and read by ParseU32. ReadZipEntries unpacks an archive the server sent, such as
 * one fetched with Download.
 */
#include "tests/devserver/WireClient.h"

#include "platform/core/ProcessSetup.h"
#include "tests/support/TemporaryDirectory.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <unzip.h>

namespace {

// Four bytes, least significant first: 513 (0x201) becomes 01 02 00 00.
std::string U32(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// `option` is SO_RCVTIMEO or SO_SNDTIMEO.
void SetSocketTimeout(int socket, int option, int waitMs) {
    timeval limit{};
    // Splits milliseconds into seconds and microseconds: 2500 gives 2 s and 500000 µs. A failed
    // setsockopt is not reported, so the socket keeps its previous wait.
    limit.tv_sec = waitMs / 1000;
    limit.tv_usec = (waitMs % 1000) * 1000;
    setsockopt(socket, SOL_SOCKET, option, &limit, sizeof limit);
}

void SetReceiveTimeout(int socket, int waitMs) {
    SetSocketTimeout(socket, SO_RCVTIMEO, waitMs);
}

std::uint32_t ParseU32(const std::string& bytes) {
    // Reads the first four bytes, least significant first, so 01 02 00 00 gives 513. The caller
    // must pass at least four bytes.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

WireClient::~WireClient() {
    // SSL_shutdown sends the TLS close alert before the object is freed. SSL_free leaves the
    // descriptor open, which is why the socket is closed separately below. After Abandon both
    // handles are already cleared, so only the context is freed here.
    if (m_tls != nullptr) {
        SSL_shutdown(m_tls);
        SSL_free(m_tls);
    }
    SSL_CTX_free(m_context);
    if (m_socket >= 0)
        close(m_socket);
}

bool WireClient::Connect(const std::string& host, std::uint16_t port, const std::string& sourceAddress,
                         int waitMs) {
    // A write to a server that has closed the link must fail, not end the test.
    plat::IgnoreSigpipe();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Only an IPv4 literal is accepted for host. A name fails here, before any socket is made.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        return false;
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    // Binding before connect fixes the local address the server sees for this connection.
    if (!sourceAddress.empty()) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        if (inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr) != 1 ||
            bind(m_socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0)
            return false;
    }
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    // Set only once the TCP connection exists. This lets Linked tell a refused connection apart
    // from one that got no greeting.
    m_linked = true;
    const int on = 1;
    // Disables Nagle's algorithm, so each small request frame leaves at once instead of waiting on
    // an acknowledgement.
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The greeting is read with one receive of up to 4095 bytes. How the wait ended is kept for
    // GreetingReceived; the return value only says whether any bytes came.
    m_greetingReceived = Receive(m_greeting, 4095, waitMs);
    return !m_greeting.empty();
}

bool WireClient::StartTls(const std::string& caFile, const std::string& expectedHost, int waitMs) {
    m_context = SSL_CTX_new(TLS_client_method());
    if (m_context == nullptr || SSL_CTX_load_verify_locations(m_context, caFile.c_str(), nullptr) != 1)
        return false;
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    m_tls = SSL_new(m_context);
    SSL_set_fd(m_tls, m_socket);
    // An in6_addr is large enough to hold the parsed result of either family. Only whether parsing
    // succeeded is used.
    in6_addr ignored{};
    const bool isAddress = inet_pton(AF_INET, expectedHost.c_str(), &ignored) == 1 ||
                           inet_pton(AF_INET6, expectedHost.c_str(), &ignored) == 1;
    // An address literal is checked against the certificate's IP entries and is not sent as SNI,
    // because SNI carries host names only. A name is checked against the certificate's DNS names
    // and is also sent as SNI.
    if (isAddress) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_tls), expectedHost.c_str());
    } else {
        SSL_set1_host(m_tls, expectedHost.c_str());
        SSL_set_tlsext_host_name(m_tls, expectedHost.c_str());
    }
    // Both timeouts bound the blocking reads and writes inside SSL_connect. A silent server
    // therefore ends the handshake with EAGAIN after waitMs.
    SetReceiveTimeout(m_socket, waitMs);
    SetSocketTimeout(m_socket, SO_SNDTIMEO, waitMs);
    // Cleared so that a stale EAGAIN left by an earlier call cannot mark an ended link as a
    // time-out.
    errno = 0;
    if (SSL_connect(m_tls) == 1)
        return true;
    m_handshakeTimedOut = errno == EAGAIN || errno == EWOULDBLOCK;
    return false;
}

std::string WireClient::LogIn(const std::string& login, const std::string& password) {
    // The frame is the login and then the password, each ended by a NUL byte. For "op" and "pw"
    // that is the six bytes op\0pw\0.
    if (!Send(login + std::string(1, '\0') + password + std::string(1, '\0')))
        return {};
    return ReceiveOnce(256);
}

bool WireClient::Open(const std::string& host, std::uint16_t port, const std::string& caFile,
                      const std::string& login, const std::string& password,
                      const std::string& sourceAddress) {
    if (!Connect(host, port, sourceAddress))
        return false;
    // StartTls receives host as the expected name, so the server's certificate must carry that IP
    // address.
    if (GreetingOffersTls() && !StartTls(caFile, host))
        return false;
    const std::string reply = LogIn(login, password);
    // Only a reply whose first byte is '+' counts as an accepted login.
    return !reply.empty() && reply[0] == '+';
}

bool WireClient::Send(const std::string& bytes) {
    // Without partial-write mode, SSL_write writes the whole buffer or fails, so one call is
    // enough.
    if (m_tls != nullptr)
        return SSL_write(m_tls, bytes.data(), static_cast<int>(bytes.size())) ==
               static_cast<int>(bytes.size());
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE. A short send loops for the
        // remainder, and a result of 0 or an error returns false.
        const ssize_t count = send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::string WireClient::ReceiveOnce(std::size_t capacity, int waitMs) {
    std::string bytes;
    Receive(bytes, capacity, waitMs);
    return bytes;
}

WireClient::Received WireClient::Receive(std::string& bytes, std::size_t capacity, int waitMs) {
    // The buffer is sized to capacity first and then cut down to the number of bytes actually
    // read.
    bytes.assign(capacity, '\0');
    // Bytes already decrypted inside the TLS object leave nothing on the socket for poll to see,
    // so the poll is skipped when SSL_pending reports some.
    if (m_tls == nullptr || SSL_pending(m_tls) == 0) {
        pollfd entry{m_socket, POLLIN, 0};
        // A poll time-out and a poll error both report TimedOut with empty bytes.
        if (poll(&entry, 1, waitMs) <= 0) {
            bytes.clear();
            return Received::TimedOut;
        }
    }
    // What made the socket readable may be TLS housekeeping (a session ticket) and no reply: the
    // read then waits no longer than the caller would.
    SetReceiveTimeout(m_socket, waitMs);
    errno = 0;
    const long count = m_tls != nullptr ? SSL_read(m_tls, bytes.data(), static_cast<int>(capacity))
                                        : recv(m_socket, bytes.data(), capacity, 0);
    bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count > 0)
        return Received::Data;
    // A non-positive count with EAGAIN or EWOULDBLOCK (the receive timeout firing) is a time-out.
    // Anything else, including an orderly end of stream, is Closed.
    return errno == EAGAIN || errno == EWOULDBLOCK ? Received::TimedOut : Received::Closed;
}

std::optional<std::string> WireClient::ReceiveExact(std::size_t count) {
    // Pieces of a TLS record's size at most: a buffer of all that is missing, made for every piece,
    // would make the tests that watch this process's memory see the client's share too.
    constexpr std::size_t kPiece = 16 * 1024;
    // Reads until exactly count bytes have arrived. For 40000 bytes, each receive asks for at most
    // 16384, 16384 and then 7232; a shorter piece just makes the loop ask again.
    std::string bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        const std::string part = ReceiveOnce(std::min(count - bytes.size(), kPiece));
        // An empty piece (close, error or time-out) discards everything read so far.
        if (part.empty())
            return std::nullopt;
        bytes += part;
    }
    return bytes;
}

bool WireClient::ServerClosed(int waitMs) {
    pollfd entry{m_socket, POLLIN, 0};
    // If nothing becomes readable within the wait, the link is taken to be still open.
    if (poll(&entry, 1, waitMs) <= 0)
        return false;
    SetReceiveTimeout(m_socket, waitMs);
    char byte = 0;
    if (m_tls != nullptr) {
        const int count = SSL_read(m_tls, &byte, 1);
        // SSL_ERROR_WANT_READ means the readable bytes were only TLS housekeeping, so the link is
        // still open. A byte of application data also returns false, and that byte is consumed.
        return count <= 0 && SSL_get_error(m_tls, count) != SSL_ERROR_WANT_READ;
    }
    const long count = recv(m_socket, &byte, 1, 0);
    // A count of 0 is end of stream. An error other than the receive time-out also counts as
    // closed.
    return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

void WireClient::Abandon() {
    // No SSL_shutdown is sent, so the server sees the TCP connection end without a TLS close
    // alert. The context is kept for the destructor to free.
    if (m_tls != nullptr) {
        SSL_free(m_tls);
        m_tls = nullptr;
    }
    if (m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
}

std::optional<std::uint8_t> WireClient::Command(std::uint8_t command) {
    if (!Send(std::string(1, static_cast<char>(command))))
        return std::nullopt;
    const std::string reply = ReceiveOnce(1);
    if (reply.empty())
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[0]);
}

std::optional<std::uint8_t> WireClient::SlotCommand(std::uint8_t command, int slot) {
    // The slot goes out as a single byte, so only its low eight bits are sent.
    if (!Send(std::string{static_cast<char>(command), static_cast<char>(slot)}))
        return std::nullopt;
    const std::string reply = ReceiveOnce(1);
    if (reply.empty())
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[0]);
}

std::optional<std::uint8_t> WireClient::Query(int slot, const std::string& statement) {
    // The frame is the request byte 15, the slot byte, the statement, and a closing NUL.
    if (!Send(std::string{15, static_cast<char>(slot)} + statement + std::string(1, '\0')))
        return std::nullopt;
    const std::string reply = ReceiveOnce(1);
    if (reply.empty())
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[0]);
}

std::optional<std::string> WireClient::FetchRowBytes(int slot) {
    if (!Send(std::string{17, static_cast<char>(slot)}))
        return std::nullopt;
    // The header is eight bytes, and its last four hold the length of the data that follows. In
    // the probe test, 01 00 00 00 03 00 00 00 announces three bytes, "42\0", so 11 bytes are
    // returned.
    const std::string header = ReceiveOnce(8);
    // A reply shorter than the full header, including an empty one, yields nothing.
    if (header.size() < 8)
        return std::nullopt;
    const auto data = ReceiveExact(ParseU32(header.substr(4)));
    if (!data)
        return std::nullopt;
    return header + *data;
}

std::string WireClient::QueryExtended(int slot, const std::string& statement) {
    if (!Send(std::string{24, static_cast<char>(slot)} + statement + std::string(1, '\0')))
        return {};
    // Reads up to 260 bytes in one receive. A first byte of 1 becomes "-NOTSUPPORTED". Otherwise
    // the result is the text up to the first NUL, or the whole reply if there is no NUL.
    const std::string reply = ReceiveOnce(260);
    if (!reply.empty() && reply[0] == 1)
        return "-NOTSUPPORTED";
    return reply.substr(0, reply.find('\0'));
}

std::optional<std::string> WireClient::Download(const std::string& path) {
    if (!Send(std::string(1, 19) + path + std::string(1, '\0')))
        return std::nullopt;
    const std::string length = ReceiveOnce(4);
    // A length reply shorter than four bytes, or a length of 0, both yield nothing.
    if (length.size() != 4 || ParseU32(length) == 0)
        return std::nullopt;
    return ReceiveExact(ParseU32(length));
}

std::optional<std::uint8_t> WireClient::Upload(const std::string& name, const std::string& bytes) {
    // The frame is the request byte 18, the name, a NUL, the size as four bytes least significant
    // first, then the content. The cast keeps only the low 32 bits of the size.
    if (!Send(std::string(1, 18) + name + std::string(1, '\0') +
              U32(static_cast<std::uint32_t>(bytes.size())) + bytes))
        return std::nullopt;
    const std::string reply = ReceiveOnce(1);
    if (reply.empty())
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[0]);
}

std::optional<std::uint8_t> WireClient::Delete(const std::string& path) {
    if (!Send(std::string(1, 31) + path + std::string(1, '\0')))
        return std::nullopt;
    const std::string reply = ReceiveOnce(1);
    if (reply.empty())
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[0]);
}

std::optional<std::map<std::string, std::string>> ReadZipEntries(const std::string& archive) {
    // unzOpen reads from a file, so the archive is first written into a temporary directory. The
    // ofstream is a temporary object, so it flushes and closes at the end of its statement, before
    // unzOpen runs.
    TemporaryDirectory folder;
    const std::string path = folder.FilePath("result.zip");
    std::ofstream(path, std::ios::binary) << archive;
    unzFile zip = unzOpen(path.c_str());
    if (zip == nullptr)
        return std::nullopt;
    std::map<std::string, std::string> entries;
    bool ok = true;
    // Walks the entries in archive order. The first failure ends the walk, and the whole archive
    // then yields nothing.
    for (int status = unzGoToFirstFile(zip); ok && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        // Entry names longer than 255 bytes are cut short to fit this buffer.
        char name[256] = {};
        unz_file_info info{};
        ok = unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
             unzOpenCurrentFile(zip) == UNZ_OK;
        if (!ok)
            break;
        // The content is sized from the entry's uncompressed size, and the read must return
        // exactly that many bytes.
        std::string content(info.uncompressed_size, '\0');
        ok = unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size())) ==
                 static_cast<int>(content.size()) &&
             unzCloseCurrentFile(zip) == UNZ_OK;
        // A later entry with the same name replaces an earlier one in the map.
        entries[name] = std::move(content);
    }
    unzClose(zip);
    if (!ok)
        return std::nullopt;
    return entries;
}
