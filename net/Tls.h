#pragma once

#include <openssl/types.h>
#include <string>
#include <string_view>

// TLS helpers over OpenSSL for non-blocking sockets. A client always verifies its peer: the
// certificate chain must lead to a trusted certificate (the system's store, plus the CA file when
// one is configured) and must name the host the client connected to (a DNS name, or an IP address
// when the host is given as one). Failures are reported by the results only.

// A client context with peer verification. An empty trustedCaFile means the system's store alone;
// a CA file that cannot be read gives no context, so a misconfigured trust never passes silently.
SSL_CTX* TlsCreateClientContext(const std::string& trustedCaFile);
// A server context with the certificate (and any chain after it) and private key from PEM texts.
SSL_CTX* TlsCreateServerContext(std::string_view certificatePem, std::string_view privateKeyPem);

// A new session bound to the socket; none without a context.
SSL* TlsCreateSession(SSL_CTX* context, int socket);
// Sends the closing alert (without waiting for the peer's) and frees the session.
void TlsFreeSession(SSL*& session);
// Frees the session without writing anything: for a session whose socket is already closed (the
// descriptor number may already belong to another socket).
void TlsDropSession(SSL*& session);
void TlsFreeContext(SSL_CTX*& context);
// Session first, then context.
void TlsRelease(SSL_CTX*& context, SSL*& session);

// What a client does with a peer whose certificate does not verify.
enum class TlsPeerCheck {
    Require,   // the handshake fails
    ReportOnly // the link is encrypted all the same; the caller learns that the peer is unverified
};

// Releases the old objects, creates a verifying client context and session for the host and runs
// the handshake; each wait for the socket lasts at most waitMs. On failure both objects are freed.
// `verified`, when given, tells whether the peer's certificate verified for the host.
bool TlsClientHandshake(int socket, const std::string& host, const std::string& trustedCaFile,
                        SSL_CTX*& context, SSL*& session, int waitMs,
                        TlsPeerCheck check = TlsPeerCheck::Require, bool* verified = nullptr);
// The server side of the handshake on an accepted socket; on failure the session is freed.
bool TlsServerHandshake(int socket, SSL_CTX* context, SSL*& session, int waitMs);
