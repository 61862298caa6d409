#pragma once

#include "devserver/Deadline.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

// One accepted connection as a byte stream: plain TCP until the TLS handshake, then through the TLS
// session. Reads are buffered and bounded by deadlines; every reply goes out with one WriteAll so
// that the client, which takes most replies with a single receive, sees it whole.
//
// The socket is non-blocking and every wait is a poll() against a deadline, so that a peer that
// sends a byte now and then (inside a TLS record, a handshake or a login frame) cannot stretch a
// bounded wait.
class ClientChannel {
public:
    // `stallTimeoutMs` bounds each wait of a write for a peer that does not read.
    ClientChannel(int socket, int stallTimeoutMs);
    ~ClientChannel();
    ClientChannel(const ClientChannel&) = delete;
    ClientChannel& operator=(const ClientChannel&) = delete;

    // The server side of the handshake, done by `deadline`.
    bool StartTls(SSL_CTX* context, const Deadline& deadline);

    bool ReadByte(std::uint8_t& byte, const Deadline& deadline);
    bool ReadExact(void* buffer, std::size_t count, const Deadline& deadline);
    enum class TextResult { Complete, TooLong, Failed };
    // Reads up to and including the next NUL; `text` gets what came before it. A text longer than
    // `capacity` is read on to its NUL and dropped when `discardOverflow` is set (the request stays
    // framed); otherwise reading stops at once.
    TextResult ReadText(std::string& text, std::size_t capacity, bool discardOverflow,
                        const Deadline& deadline);
    // Reads and drops `count` bytes.
    bool Skip(std::size_t count, const Deadline& deadline);
    // Reads what has arrived of the next `count` bytes (at least one, at most `count`) into `out`.
    bool ReadSome(std::string& out, std::size_t count, const Deadline& deadline);

    bool WriteAll(const void* bytes, std::size_t count);
    bool WriteAll(const std::string& bytes) { return WriteAll(bytes.data(), bytes.size()); }

    // True when the peer has closed its side or the link broke. The client sends nothing while it
    // waits for a reply, so this is how a long statement learns that nobody waits for it any more.
    bool PeerHasGone() const;

    // Makes blocked reads and writes return; safe from another thread (used when the server stops).
    void Interrupt();
    void Close();

private:
    bool Fill(const Deadline& deadline);
    bool FillFromTls(char* chunk, std::size_t size, long& received, const Deadline& deadline);
    // Waits for `events` on the socket; false on time-out or error.
    bool WaitFor(short events, const Deadline& deadline) const;
    // After a TLS call that could not finish: waits for what it needs; false on an error or time-out.
    bool WaitForTls(int result, const Deadline& deadline) const;
    std::size_t Buffered() const { return m_buffer.size() - m_bufferStart; }

    mutable std::mutex m_socketMutex;
    int m_socket;
    int m_stallTimeoutMs;
    SSL* m_tls = nullptr;
    std::string m_buffer;
    std::size_t m_bufferStart = 0;
};
