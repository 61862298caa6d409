#pragma once

#include <cstddef>
#include <openssl/types.h>

// One read or write attempt on a non-blocking socket, through the TLS session when there is one.
// A positive result is the byte count. Otherwise `wait` tells what to do: Readable or Writable means
// nothing was lost and the attempt may be repeated once the socket is ready; None means the stream
// has ended (result 0) or failed (result negative).
enum class IoWait { None, Readable, Writable };

int ReadSome(int socket, SSL* session, void* buffer, std::size_t capacity, IoWait& wait);
int WriteSome(int socket, SSL* session, const void* bytes, std::size_t length, IoWait& wait);

// Bytes the TLS session has already decrypted: they are there although the socket is not readable.
bool HasPendingTlsBytes(SSL* session);

// Waits for the direction the last attempt asked for; positive when ready.
int WaitFor(int socket, IoWait wait, int waitMs);

// Writes the bytes, waiting up to waitMs for the socket before each attempt (before every attempt
// but the first when `tryFirst`). `sent` counts what went out; the result says why it stopped.
enum class SendEnd { Complete, TimedOut, WaitFailed, WriteFailed };
SendEnd SendAll(int socket, SSL* session, const void* bytes, std::size_t length, int waitMs, bool tryFirst,
                std::size_t& sent);
