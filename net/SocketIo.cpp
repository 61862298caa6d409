/*
 * Moves bytes over a non-blocking socket, through the TLS session when there is one. ReadSome and
 * WriteSome each make one attempt and set `wait` from errno or from SSL_get_error. SendAll loops
 * on WriteSome, and before each retry it uses WaitFor to wait in the direction the last attempt
 * asked for.
 */
#include "net/SocketIo.h"

#include "net/TcpSocket.h"

#include <cerrno>
#include <climits>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

namespace {

// SSL_read and SSL_write take an int count. A larger request is capped at INT_MAX, and the caller
// sees a partial count.
int ClampLength(std::size_t length) {
    return length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

IoWait TlsWaitReason(SSL* session, int result) {
    switch (SSL_get_error(session, result)) {
    case SSL_ERROR_WANT_READ:
        return IoWait::Readable;
    case SSL_ERROR_WANT_WRITE:
        return IoWait::Writable;
    default:
        // Other reasons leave entries in the thread's error queue. Clearing them keeps a later
        // call's failure from being blamed on them.
        ERR_clear_error();
        return IoWait::None;
    }
}

} // namespace

int ReadSome(int socket, SSL* session, void* buffer, std::size_t capacity, IoWait& wait) {
    wait = IoWait::None;
    if (socket < 0)
        return -1;
    if (session != nullptr) {
        // SSL_get_error reads this thread's error queue, so the queue must hold nothing from
        // before this call.
        ERR_clear_error();
        const int result = SSL_read(session, buffer, ClampLength(capacity));
        if (result <= 0)
            wait = TlsWaitReason(session, result);
        return result;
    }
    for (;;) {
        const ssize_t result = ::recv(socket, buffer, capacity, 0);
        // A signal that arrives before any byte is retried, not reported.
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            wait = IoWait::Readable;
        return static_cast<int>(result);
    }
}

int WriteSome(int socket, SSL* session, const void* bytes, std::size_t length, IoWait& wait) {
    wait = IoWait::None;
    if (socket < 0)
        return -1;
    if (session != nullptr) {
        ERR_clear_error();
        const int result = SSL_write(session, bytes, ClampLength(length));
        if (result <= 0)
            wait = TlsWaitReason(session, result);
        return result;
    }
    for (;;) {
        // With MSG_NOSIGNAL, a write to a closed peer fails with EPIPE instead of raising SIGPIPE.
        const ssize_t result = ::send(socket, bytes, length, MSG_NOSIGNAL);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            wait = IoWait::Writable;
        return static_cast<int>(result);
    }
}

bool HasPendingTlsBytes(SSL* session) {
    return session != nullptr && SSL_pending(session) > 0;
}

int WaitFor(int socket, IoWait wait, int waitMs) {
    return wait == IoWait::Writable ? WaitWritable(socket, waitMs) : WaitReadable(socket, waitMs);
}

SendEnd SendAll(int socket, SSL* session, const void* bytes, std::size_t length, int waitMs, bool tryFirst,
                std::size_t& sent) {
    const auto* next = static_cast<const char*>(bytes);
    sent = 0;
    IoWait wait = IoWait::Writable;
    for (bool first = true; sent < length; first = false) {
        if (!(first && tryFirst)) {
            const int ready = WaitFor(socket, wait, waitMs);
            if (ready == 0)
                return SendEnd::TimedOut;
            if (ready < 0)
                return SendEnd::WaitFailed;
        }
        const int written = WriteSome(socket, session, next + sent, length - sent, wait);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            // A TLS write may ask to wait for readability. After progress, the next wait is for
            // writability again.
            wait = IoWait::Writable;
        } else if (wait == IoWait::None) {
            return SendEnd::WriteFailed;
        }
    }
    return SendEnd::Complete;
}
