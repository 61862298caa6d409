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
class ClientChannel {
public:
    // `stallTimeoutMs` bounds a write to a peer that does not read and the wait for the rest of a
    // TLS record that has begun to arrive.
    ClientChannel(int socket, int stallTimeoutMs);
    ~ClientChannel();
    ClientChannel(const ClientChannel&) = delete;
    ClientChannel& operator=(const ClientChannel&) = delete;

    bool StartTls(SSL_CTX* context, int timeoutMs);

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

    bool WriteAll(const void* bytes, std::size_t count);
    bool WriteAll(const std::string& bytes) { return WriteAll(bytes.data(), bytes.size()); }

    // Makes blocked reads and writes return; safe from another thread (used when the server stops).
    void Interrupt();
    void Close();

private:
    bool Fill(const Deadline& deadline);
    bool WaitReadable(const Deadline& deadline) const;
    std::size_t Buffered() const { return m_buffer.size() - m_bufferStart; }

    std::mutex m_socketMutex;
    int m_socket;
    int m_stallTimeoutMs;
    SSL* m_tls = nullptr;
    std::string m_buffer;
    std::size_t m_bufferStart = 0;
};
