#include "devserver/ClientChannel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

// 0 means no limit.
void SetSocketTimeout(int socket, int option, int timeoutMs) {
    timeval limit{};
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_usec = (timeoutMs % 1000) * 1000;
    setsockopt(socket, SOL_SOCKET, option, &limit, sizeof limit);
}

} // namespace

ClientChannel::ClientChannel(int socket, int stallTimeoutMs)
    : m_socket(socket), m_stallTimeoutMs(stallTimeoutMs) {
    // A peer that stops reading must not hold a reply's writer for ever.
    SetSocketTimeout(m_socket, SO_SNDTIMEO, stallTimeoutMs);
}

ClientChannel::~ClientChannel() {
    Close();
}

bool ClientChannel::StartTls(SSL_CTX* context, int timeoutMs) {
    m_tls = SSL_new(context);
    if (m_tls == nullptr || SSL_set_fd(m_tls, m_socket) != 1)
        return false;
    // The handshake runs on the blocking socket; the socket time-outs bound each of its waits.
    SetSocketTimeout(m_socket, SO_RCVTIMEO, timeoutMs);
    const bool accepted = SSL_accept(m_tls) == 1;
    SetSocketTimeout(m_socket, SO_RCVTIMEO, 0);
    return accepted;
}

bool ClientChannel::WaitReadable(const Deadline& deadline) const {
    pollfd entry{m_socket, POLLIN, 0};
    for (;;) {
        const int ready = poll(&entry, 1, deadline.RemainingMs());
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool ClientChannel::Fill(const Deadline& deadline) {
    if (m_bufferStart == m_buffer.size()) {
        m_buffer.clear();
        m_bufferStart = 0;
    }
    const bool tlsHasBytes = m_tls != nullptr && SSL_has_pending(m_tls) == 1;
    if (!tlsHasBytes && !WaitReadable(deadline))
        return false;
    char chunk[kReadChunk];
    long received = 0;
    if (m_tls != nullptr) {
        // The rest of a record may still be on its way; the socket's receive time-out bounds that wait.
        const int remaining = deadline.RemainingMs();
        SetSocketTimeout(m_socket, SO_RCVTIMEO, remaining < 0 ? m_stallTimeoutMs : std::max(remaining, 1));
        received = SSL_read(m_tls, chunk, sizeof chunk);
    } else {
        do {
            received = recv(m_socket, chunk, sizeof chunk, 0);
        } while (received < 0 && errno == EINTR);
    }
    if (received <= 0)
        return false;
    m_buffer.append(chunk, static_cast<std::size_t>(received));
    return true;
}

bool ClientChannel::ReadByte(std::uint8_t& byte, const Deadline& deadline) {
    return ReadExact(&byte, 1, deadline);
}

bool ClientChannel::ReadExact(void* buffer, std::size_t count, const Deadline& deadline) {
    auto* out = static_cast<char*>(buffer);
    while (count > 0) {
        if (Buffered() == 0 && !Fill(deadline))
            return false;
        const std::size_t take = std::min(count, Buffered());
        std::memcpy(out, m_buffer.data() + m_bufferStart, take);
        m_bufferStart += take;
        out += take;
        count -= take;
    }
    return true;
}

bool ClientChannel::Skip(std::size_t count, const Deadline& deadline) {
    while (count > 0) {
        if (Buffered() == 0 && !Fill(deadline))
            return false;
        const std::size_t take = std::min(count, Buffered());
        m_bufferStart += take;
        count -= take;
    }
    return true;
}

ClientChannel::TextResult ClientChannel::ReadText(std::string& text, std::size_t capacity,
                                                  bool discardOverflow, const Deadline& deadline) {
    text.clear();
    bool overflow = false;
    for (;;) {
        if (Buffered() == 0 && !Fill(deadline))
            return TextResult::Failed;
        const char* start = m_buffer.data() + m_bufferStart;
        const auto* nul = static_cast<const char*>(std::memchr(start, '\0', Buffered()));
        const std::size_t length = nul != nullptr ? static_cast<std::size_t>(nul - start) : Buffered();
        if (!overflow && text.size() + length > capacity) {
            overflow = true;
            text.clear();
            if (!discardOverflow)
                return TextResult::TooLong;
        }
        if (!overflow)
            text.append(start, length);
        m_bufferStart += length;
        if (nul != nullptr) {
            ++m_bufferStart;
            return overflow ? TextResult::TooLong : TextResult::Complete;
        }
    }
}

bool ClientChannel::WriteAll(const void* bytes, std::size_t count) {
    const auto* data = static_cast<const char*>(bytes);
    while (count > 0) {
        long written = 0;
        if (m_tls != nullptr) {
            written = SSL_write(m_tls, data, static_cast<int>(std::min<std::size_t>(count, 1 << 30)));
        } else {
            written = send(m_socket, data, count, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR)
                continue;
        }
        if (written <= 0)
            return false;
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

void ClientChannel::Interrupt() {
    std::lock_guard lock(m_socketMutex);
    if (m_socket >= 0)
        shutdown(m_socket, SHUT_RDWR);
}

void ClientChannel::Close() {
    if (m_tls != nullptr) {
        SSL_shutdown(m_tls);
        SSL_free(m_tls);
        m_tls = nullptr;
    }
    std::lock_guard lock(m_socketMutex);
    if (m_socket >= 0) {
        shutdown(m_socket, SHUT_RDWR);
        close(m_socket);
        m_socket = -1;
    }
}
