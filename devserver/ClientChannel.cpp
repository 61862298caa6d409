/*
 * Wraps one accepted socket as a buffered byte stream, going through OpenSSL once StartTls has run
 * and through recv/send before that. Every read goes through Fill, which appends one chunk to
 * m_buffer. The readers consume from m_bufferStart, and the buffer is emptied only once all of it
 * has been taken. Reads wait against the caller's Deadline, and each write attempt waits against a
 * fresh stall deadline. m_socketMutex guards the descriptor for PeerHasGone, Interrupt and Close.
 */
#include "devserver/ClientChannel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

void MakeNonBlocking(int socket) {
    const int flags = fcntl(socket, F_GETFL, 0);
    if (flags >= 0)
        fcntl(socket, F_SETFL, flags | O_NONBLOCK);
}

} // namespace

ClientChannel::ClientChannel(int socket, int stallTimeoutMs)
    : m_socket(socket), m_stallTimeoutMs(stallTimeoutMs) {
    MakeNonBlocking(m_socket);
}

ClientChannel::~ClientChannel() {
    Close();
}

// Retries only after EINTR; a time-out or other poll error gives false. POLLNVAL counts as
// failure, while POLLHUP or POLLERR return true so that the next recv or send reports the error.
bool ClientChannel::WaitFor(short events, const Deadline& deadline) const {
    pollfd entry{m_socket, events, 0};
    for (;;) {
        const int ready = poll(&entry, 1, deadline.RemainingMs());
        if (ready > 0)
            return (entry.revents & POLLNVAL) == 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Any reason other than wanting to read or write, such as a closed session or a protocol error,
// ends the operation.
bool ClientChannel::WaitForTls(int result, const Deadline& deadline) const {
    const int reason = SSL_get_error(m_tls, result);
    if (reason == SSL_ERROR_WANT_READ)
        return WaitFor(POLLIN, deadline);
    if (reason == SSL_ERROR_WANT_WRITE)
        return WaitFor(POLLOUT, deadline);
    return false;
}

// If SSL_set_fd fails, the session stays in m_tls until Close frees it.
bool ClientChannel::StartTls(SSL_CTX* context, const Deadline& deadline) {
    m_tls = SSL_new(context);
    if (m_tls == nullptr || SSL_set_fd(m_tls, m_socket) != 1)
        return false;
    // A reply may go out in pieces while the peer reads slowly; the unsent rest stays where it is.
    SSL_set_mode(m_tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    for (;;) {
        // The OpenSSL error queue is cleared before each call so that SSL_get_error judges only
        // this call.
        ERR_clear_error();
        const int result = SSL_accept(m_tls);
        if (result == 1)
            return true;
        if (!WaitForTls(result, deadline))
            return false;
    }
}

bool ClientChannel::FillFromTls(char* chunk, std::size_t size, long& received, const Deadline& deadline) {
    for (;;) {
        ERR_clear_error();
        const int result = SSL_read(m_tls, chunk, static_cast<int>(size));
        if (result > 0) {
            received = result;
            return true;
        }
        // A record arrives in pieces: the wait for its rest counts against the same deadline.
        if (!WaitForTls(result, deadline))
            return false;
    }
}

// The buffer is reset only when fully consumed, so unread bytes never move and m_bufferStart stays
// valid. A zero-byte read, meaning the peer closed, returns false just like an error.
bool ClientChannel::Fill(const Deadline& deadline) {
    if (m_bufferStart == m_buffer.size()) {
        m_buffer.clear();
        m_bufferStart = 0;
    }
    char chunk[kReadChunk];
    long received = 0;
    if (m_tls != nullptr) {
        if (!FillFromTls(chunk, sizeof chunk, received, deadline))
            return false;
    } else {
        for (;;) {
            received = recv(m_socket, chunk, sizeof chunk, 0);
            if (received >= 0)
                break;
            if (errno == EINTR)
                continue;
            // EAGAIN on the non-blocking socket means no data yet: wait for input until the
            // deadline, then call recv again.
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(POLLIN, deadline))
                return false;
        }
    }
    if (received <= 0)
        return false;
    m_buffer.append(chunk, static_cast<std::size_t>(received));
    return true;
}

bool ClientChannel::ReadByte(std::uint8_t& byte, const Deadline& deadline) {
    return ReadExact(&byte, 1, deadline);
}

// Spans as many Fill calls as needed. On failure, the bytes read so far are already consumed and
// copied out.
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

// Takes only what is buffered or what one Fill brings, so it may return fewer than `count` bytes
// without waiting for more.
bool ClientChannel::ReadSome(std::string& out, std::size_t count, const Deadline& deadline) {
    out.clear();
    if (count == 0)
        return true;
    if (Buffered() == 0 && !Fill(deadline))
        return false;
    const std::size_t take = std::min(count, Buffered());
    out.assign(m_buffer, m_bufferStart, take);
    m_bufferStart += take;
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

// `capacity` excludes the NUL, so "abc\0" with capacity 3 is Complete. For "abcd\0", the length 4
// exceeds 3: without discardOverflow, TooLong returns at once with those bytes still unread; with
// it, reading consumes through the NUL. Across chunks, the check uses the total length so far.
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

// Each round gets a new stall deadline, so a peer that keeps taking bytes is never cut off, but
// one wait without progress longer than m_stallTimeoutMs fails. SSL_write is capped at 1<<30 bytes
// to fit its int length, and MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
bool ClientChannel::WriteAll(const void* bytes, std::size_t count) {
    const auto* data = static_cast<const char*>(bytes);
    while (count > 0) {
        // Each wait for the peer to take more is bounded; a peer that reads nothing loses its link.
        const Deadline stall = Deadline::After(m_stallTimeoutMs);
        long written = 0;
        if (m_tls != nullptr) {
            ERR_clear_error();
            const int result =
                SSL_write(m_tls, data, static_cast<int>(std::min<std::size_t>(count, 1 << 30)));
            if (result <= 0) {
                if (!WaitForTls(result, stall))
                    return false;
                continue;
            }
            written = result;
        } else {
            written = send(m_socket, data, count, MSG_NOSIGNAL);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(POLLOUT, stall))
                    return false;
                continue;
            }
        }
        if (written <= 0)
            return false;
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// A zero time-out makes this a check that does not wait. POLLRDHUP reports that the peer shut down
// its sending side even while unread data remains.
bool ClientChannel::PeerHasGone() const {
    std::lock_guard lock(m_socketMutex);
    if (m_socket < 0)
        return true;
    pollfd entry{m_socket, POLLRDHUP, 0};
    return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// shutdown without close wakes a thread blocked in poll, recv or send on this socket while the
// descriptor stays valid for it; Close releases it later.
void ClientChannel::Interrupt() {
    std::lock_guard lock(m_socketMutex);
    if (m_socket >= 0)
        shutdown(m_socket, SHUT_RDWR);
}

void ClientChannel::Close() {
    if (m_tls != nullptr) {
        // Best effort: the close notice goes out if the socket takes it at once.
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
